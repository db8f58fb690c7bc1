/*
 * Holds the step lists and changed flags by page key and stores the lists. Keys are checked on
 * access, so a wrong one never indexes the arrays.
 */
#include "dcs/StepGuideManager.h"

#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CStepGuideManager, CObject, 0 | VERSIONABLE_SCHEMA)

namespace {

constexpr std::int32_t kGuideVersion = 1;
constexpr int kStepGuideOldPageCount = 10;

} // namespace

StepGuideList* CStepGuideManager::GetStepList(int key)
{
    return IsDCSPageKey(key) ? &m_lists[static_cast<std::size_t>(key)] : nullptr;
}

void CStepGuideManager::SetChanged(int key, bool changed)
{
    if (IsDCSPageKey(key))
        m_changed[static_cast<std::size_t>(key)] = changed;
}

void CStepGuideManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kGuideVersion;
        for (const StepGuideList& list : m_lists)
            WriteStepGuideList(ar, list);
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    // Starts with empty lists, so after a version 0 record the keys 10 to 59 have no steps,
    // whatever they held before. The changed flags stay as they are.
    std::array<StepGuideList, kDCSPageCount> lists;
    const int pageCount = version == 0 ? kStepGuideOldPageCount : kDCSPageCount;
    for (int key = 0; key < pageCount; ++key)
        lists[static_cast<std::size_t>(key)] = ReadStepGuideList(ar);
    m_lists = std::move(lists);
}
