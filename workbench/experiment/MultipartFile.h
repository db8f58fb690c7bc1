#pragma once

// The multipart/form-data body of one file upload under the form field
// "fileupload", with the fixed boundary the platform expects.

#include "platform/afx/String.h"

#include <string>
#include <string_view>

namespace MultipartFile {

extern const char* const kBoundary;

// The value of the Content-Type header announcing the body.
std::string ContentType();

// The last part of a path, after the last "/" or "\"; empty for an empty path.
CString FileNameOf(const CString& path);

// The whole body. The file name goes into the part header with quotes, CR
// and LF removed; when nothing is left, the part header has no
// Content-Disposition line.
std::string Body(const CString& fileName, std::string_view content);

} // namespace MultipartFile
