#pragma once

// CSLBlockHost: what a block's calculation module knows of the shape that
// holds it: the name by which messages name the block.

#include "platform/afx/String.h"

class CSLBlockHost {
public:
    virtual ~CSLBlockHost() = default;

    virtual CString GetBlockName() const = 0;
};
