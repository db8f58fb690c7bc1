#pragma once

// A whole archive in a file of its own: a shape or a model saved alone.

#include "platform/afx/String.h"

#include <functional>

class CArchive;

// Writes through a temporary file that replaces the target only when
// everything was written, so a failed save leaves the old file. False when
// the file cannot be written or writing throws.
bool SaveArchiveFile(const CString& path, const std::function<void(CArchive&)>& write);

// An empty file is a success with nothing read. False when the file cannot
// be opened or reading throws (a damaged or truncated file).
bool LoadArchiveFile(const CString& path, const std::function<void(CArchive&)>& read);
