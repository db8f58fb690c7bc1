#pragma once

// A property bound to nothing. Only stored projects name it; it keeps its
// description and reads as an empty item.

#include "engine/core/SimuProperty.h"

class CSimuPropertyFunction : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyFunction)

public:
    CSimuPropertyFunction() = default;

    void Serialize(CArchive& ar) override;
};
