#pragma once

// What an object would write to a file as it stands: the bytes of its
// stored record, or nothing where it cannot be written (a text the file
// cannot encode; saving says so).

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <exception>
#include <optional>
#include <vector>

template <typename Record>
std::optional<std::vector<BYTE>> StoredRecordOf(Record& record)
{
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
        ar.Flush();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return file.GetData();
}
