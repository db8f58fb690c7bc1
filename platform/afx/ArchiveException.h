#pragma once

// Raised when a stored archive cannot be read (damaged or truncated) or an
// object cannot be written.

#include <stdexcept>
#include <string>

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
        bufferFull = 8,
    };

    CArchiveException(Cause cause, const std::string& detail);

    Cause m_cause;
};
