#pragma once

// The most recently used project files, newest first, kept in the
// application's settings (section "Recent File List", keys File1, File2...).

#include "platform/afx/String.h"

#include <vector>

class CRecentFileList {
public:
    explicit CRecentFileList(int maxSize);

    // Moves or adds the path to the front, drops what falls off the end and
    // stores the list.
    void Add(const CString& path);
    void Remove(int index);
    int GetSize() const { return static_cast<int>(m_paths.size()); }
    int GetMaxSize() const { return m_maxSize; }
    const CString& operator[](int index) const { return m_paths.at(static_cast<std::size_t>(index)); }
    const std::vector<CString>& GetPaths() const { return m_paths; }

    void ReadList();
    void WriteList() const;

private:
    int m_maxSize;
    std::vector<CString> m_paths;
};
