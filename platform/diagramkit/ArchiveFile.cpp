/*
 * Saves and loads one archive per file, with the caller's function doing the reading or writing
 * and runtime errors turned into a false result.
 */
#include "platform/diagramkit/ArchiveFile.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

bool SaveArchiveFile(const CString& path, const std::function<void(CArchive&)>& write)
{
    const std::string target = path.str();
    const std::string temporary = target + ".saving";
    try {
        {
            // The scope ends before the rename, so the archive and the file are flushed, closed
            // and destroyed by then.
            CFile file;
            if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite)) return false;
            CArchive ar(&file, CArchive::store);
            write(ar);
            // A real no load would take leaves the old file.
            if (ar.GetUnstorableReal())
                throw CArchiveException(CArchiveException::genericException, "a real no file takes");
            ar.Flush();
            file.Close();
        }
        // Both names lie in the same directory, so the rename stays within one file system.
        std::filesystem::rename(temporary, target);
        return true;
    } catch (const std::runtime_error&) {
        // Archive, encoding and file system failures alike: nothing saved.
    }
    std::error_code ignored;
    // This overload reports through the error code, so cleaning up does not throw.
    std::filesystem::remove(temporary, ignored);
    return false;
}

bool LoadArchiveFile(const CString& path, const std::function<void(CArchive&)>& read)
{
    try {
        CFile file;
        if (!file.Open(path.str(), CFile::modeRead)) return false;
        // Returns before read is called, which would find no data.
        if (file.GetLength() == 0) return true;
        CArchive ar(&file, CArchive::load);
        read(ar);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}
