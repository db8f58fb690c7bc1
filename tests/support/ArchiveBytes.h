#pragma once

// Round trips through an in-memory archive for tests.

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <functional>
#include <vector>

// The bytes that write produces when storing into a fresh archive.
inline std::vector<BYTE> StoreBytes(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Flush();
    }
    return file.GetData();
}

// Runs read on an archive loading the given bytes.
inline void LoadBytes(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    read(ar);
}
