#pragma once

// CSLConnectionError: a block found a port it cannot place while binding its
// links (a port kind no editor makes, so a damaged diagram). It carries only
// the message text; the solver names the block when it reports it.

#include "platform/afx/String.h"

#include <stdexcept>

class CSLConnectionError : public std::runtime_error {
public:
    explicit CSLConnectionError(const char* text) : std::runtime_error(text) {}

    CString GetText() const { return CString(what()); }
};
