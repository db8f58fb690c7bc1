#pragma once

// One object's stored record read into another of its kind: a copy that
// carries what the original would write to a file.

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

template <typename Record>
void CopyStoredRecord(Record& source, Record& target)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
        ar.Flush();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::loadOwnRecord);
    target.Serialize(ar);
}
