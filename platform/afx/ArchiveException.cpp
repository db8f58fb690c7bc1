/*
 * Composes an archive exception's message from a fixed phrase for its cause and the thrower's
 * detail, and keeps the cause itself so handlers can branch on it.
 */
#include "platform/afx/ArchiveException.h"

namespace {

const char* CauseText(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::none: return "no error";
    case CArchiveException::genericException: return "archive error";
    case CArchiveException::readOnly: return "archive is read only";
    case CArchiveException::endOfFile: return "unexpected end of file";
    case CArchiveException::writeOnly: return "archive is write only";
    case CArchiveException::badIndex: return "bad object or class reference";
    case CArchiveException::badClass: return "unknown or unexpected class";
    case CArchiveException::badSchema: return "unsupported class schema";
    case CArchiveException::bufferFull: return "buffer full";
    }
    // Reached only by a value that is no enumerator, such as a cast integer.
    return "archive error";
}

} // namespace

// An empty detail leaves the phrase alone, with no trailing colon; badClass with detail "X" reads
// "unknown or unexpected class: X".
CArchiveException::CArchiveException(Cause cause, const std::string& detail)
    : std::runtime_error(detail.empty() ? std::string(CauseText(cause))
                                        : std::string(CauseText(cause)) + ": " + detail),
      m_cause(cause)
{
}
