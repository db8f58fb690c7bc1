/*
 * Keeps a bounded list of paths in memory and mirrors it to QSettings, one numbered key per entry.
 * Add and Remove store the list at once; ReadList replaces what is in memory.
 */
#include "platform/ui/RecentFileList.h"

#include "platform/ui/QtText.h"

#include <QSettings>

#include <algorithm>

namespace {

const char* const kSection = "Recent File List";

QString EntryKey(int index)
{
    // Keys count from 1 while indexes count from 0: index 0 is "Recent File List/File1".
    return QStringLiteral("%1/File%2").arg(QLatin1String(kSection)).arg(index + 1);
}

} // namespace

CRecentFileList::CRecentFileList(int maxSize) : m_maxSize(maxSize) {}

void CRecentFileList::Add(const CString& path)
{
    if (path.IsEmpty())
        return;
    // Erasing an equal path first makes reuse a move to the front, not a duplicate.
    std::erase(m_paths, path);
    m_paths.insert(m_paths.begin(), path);
    if (GetSize() > m_maxSize)
        m_paths.resize(static_cast<std::size_t>(m_maxSize));
    WriteList();
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_paths.erase(m_paths.begin() + index);
    WriteList();
}

void CRecentFileList::ReadList()
{
    QSettings settings;
    m_paths.clear();
    for (int index = 0; index < m_maxSize; ++index) {
        const QString path = settings.value(EntryKey(index)).toString();
        // Gaps close up: with only File1 and File3 stored, they become entries 0 and 1.
        if (!path.isEmpty())
            m_paths.push_back(ToCString(path));
    }
}

void CRecentFileList::WriteList() const
{
    QSettings settings;
    for (int index = 0; index < m_maxSize; ++index) {
        // Keys past the end are removed, or entries dropped from the list would return at the next
        // read.
        if (index < GetSize())
            settings.setValue(EntryKey(index), ToQString(m_paths[static_cast<std::size_t>(index)]));
        else
            settings.remove(EntryKey(index));
    }
}
