/*
 * Keeps the page and section names and moves them through the archive. Access by a bad key or
 * index is harmless: reads give an empty text and writes do nothing. Serialize also remembers the
 * version it read, which CHaldrinStores::Load uses to tell how the rest of the file is laid out.
 */
#include "dcs/UINameManager.h"

#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CUINameManager, CObject, 1 | VERSIONABLE_SCHEMA)

namespace {

constexpr std::int32_t kNameVersion = 1;
// Pages of the older layout, all in section 1.
constexpr int kUINameOldPageCount = 10;

} // namespace

CUINameManager::CUINameManager()
{
    // Keys count from 0 and names from 1, so key 0 is "Unit1".
    for (int key = 0; key < kDCSPageCount; ++key)
        m_strUINames[static_cast<std::size_t>(key)].Format("Unit%d", key + 1);
    for (int index = 0; index < kDCSSectionCount; ++index)
        m_strSectionNames[static_cast<std::size_t>(index)].Format("Section%d", index + 1);
}

CString CUINameManager::GetUIName(int key) const
{
    return IsDCSPageKey(key) ? m_strUINames[static_cast<std::size_t>(key)] : CString();
}

void CUINameManager::SetUIName(const CString& name, int key)
{
    if (IsDCSPageKey(key))
        m_strUINames[static_cast<std::size_t>(key)] = name;
}

CString CUINameManager::GetSectionName(int index) const
{
    return index >= 0 && index < kDCSSectionCount ? m_strSectionNames[static_cast<std::size_t>(index)] : CString();
}

void CUINameManager::SetSectionName(const CString& name, int index)
{
    if (index >= 0 && index < kDCSSectionCount)
        m_strSectionNames[static_cast<std::size_t>(index)] = name;
}

void CUINameManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kNameVersion;
        for (const CString& name : m_strUINames)
            ar << name;
        for (const CString& name : m_strSectionNames)
            ar << name;
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    // Starts from the present names, not from empty ones, so a version 0 record replaces keys 0 to
    // 9 and leaves the other pages and the sections unchanged.
    auto pageNames = m_strUINames;
    auto sectionNames = m_strSectionNames;
    const int pageCount = version == 0 ? kUINameOldPageCount : kDCSPageCount;
    for (int key = 0; key < pageCount; ++key)
        ar >> pageNames[static_cast<std::size_t>(key)];
    if (version != 0) {
        for (CString& name : sectionNames)
            ar >> name;
    }
    m_strUINames = std::move(pageNames);
    m_strSectionNames = std::move(sectionNames);
    // Set last, together with the names. Storing writes version 1 but leaves this value alone, and
    // a new store reports 0 until it has loaded a record.
    m_nNameVersion = version;
}
