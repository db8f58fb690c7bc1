#pragma once

// Round trips through an in-memory archive for tests.

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/Object.h"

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

// What the object's own Serialize stores, without a record of its class.
inline std::vector<BYTE> SerializedBytes(CObject& object)
{
    return StoreBytes([&](CArchive& ar) { object.Serialize(ar); });
}

// Runs read on an archive loading the given bytes (as a file's, or as
// CArchive::loadOwnRecord).
inline void LoadBytes(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read,
                      UINT mode = CArchive::load)
{
    CMemFile file(bytes);
    CArchive ar(&file, mode);
    read(ar);
}
