/*
 * Frames a file's bytes as a single form part; ContentType and Body share one boundary, so they
 * must be sent together for the receiver to find the part.
 */
#include "workbench/experiment/MultipartFile.h"

namespace MultipartFile {

const char* const kBoundary = "-----------------------------1234567890123";

std::string ContentType()
{
    return std::string("multipart/form-data; boundary=") + kBoundary;
}

CString FileNameOf(const CString& path)
{
    CString name = path;
    name.Replace('/', '\\');
    // Without a separator ReverseFind gives -1 and Mid(0) keeps the whole name; "C:\a/b.xls" gives
    // "b.xls".
    return name.Mid(name.ReverseFind('\\') + 1);
}

std::string Body(const CString& fileName, std::string_view content)
{
    CString safeName = fileName;
    safeName.Remove('"');
    safeName.Remove('\r');
    safeName.Remove('\n');

    std::string body = std::string("--") + kBoundary + "\r\n";
    if (!safeName.IsEmpty())
        body += "Content-Disposition: form-data; name=\"fileupload\"; filename=\"" + safeName.str() + "\"\r\n";
    body += "Content-Type: application/octet-stream\r\n\r\n";
    body += content;
    body += std::string("\r\n--") + kBoundary + "--\r\n";
    return body;
}

} // namespace MultipartFile
