/*
 * Owns the measured and the operated items in two lists and saves, loads, finds and resets them.
 * Lookup, picking and listing hand out plain pointers while the center stays the owner, so callers
 * must not delete them. Choosing an item is left to a picker installed through SetItemPicker.
 */
#include "processdata/ProcessArrayHoldane.h"

#include "platform/afx/Archive.h"
#include "processdata/ProcessArrayDataItem.h"

#include <iterator>

IMPLEMENT_SERIAL(CProcessArrayHoldane, CProcessHoldane, VERSIONABLE_SCHEMA | 0)

namespace {

// One picker serves all centers. It is held as a bare pointer, so it must outlive its use here or
// be reset to null.
CProcessArrayItemPicker* g_picker = nullptr;

} // namespace

CProcessArrayHoldane::~CProcessArrayHoldane() = default;

void CProcessArrayHoldane::SetItemPicker(CProcessArrayItemPicker* picker)
{
    g_picker = picker;
}

void CProcessArrayHoldane::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The file order is the base part, version, both counts, measured items, then operated
        // items; the loading half depends on it.
        WriteHoldanePart(ar);
        ar << std::int32_t{0} << static_cast<std::int32_t>(m_measured.size())
           << static_cast<std::int32_t>(m_operated.size());
        for (const auto& item : m_measured)
            item->Serialize(ar);
        for (const auto& item : m_operated)
            item->Serialize(ar);
        return;
    }
    const LONG ticks = ReadHoldanePart(ar);
    std::int32_t version = 0;
    std::int32_t measuredCount = 0;
    std::int32_t operatedCount = 0;
    ar >> version >> measuredCount >> operatedCount;
    // Added in 64 bits, because two counts of 2000000000 would overflow a 32-bit sum.
    ar.CheckCount(static_cast<std::int64_t>(measuredCount) + operatedCount,
                  CProcessArrayDataItem::kMinRecordSize);
    ItemList measured;
    ItemList operated;
    ReadItems(ar, measuredCount, measured);
    ReadItems(ar, operatedCount, operated);
    // Everything is read: only now does the center change.
    SetTicks(ticks);
    // Loaded items are appended: a center with 3 measured items that reads 2 more ends up with 5.
    std::move(measured.begin(), measured.end(), std::back_inserter(m_measured));
    std::move(operated.begin(), operated.end(), std::back_inserter(m_operated));
}

void CProcessArrayHoldane::ReadItems(CArchive& ar, std::int32_t count, ItemList& into)
{
    // Each count is also checked alone, since the sum can hide a negative one: -5 and 10 add up to
    // 5.
    ar.CheckCount(count, CProcessArrayDataItem::kMinRecordSize);
    for (std::int32_t i = 0; i < count; ++i) {
        auto item = std::make_unique<CProcessArrayDataItem>();
        item->Serialize(ar);
        into.push_back(std::move(item));
    }
}

CProcessDataItem* CProcessArrayHoldane::GetProcessDataItemByID(DWORD id)
{
    // Measured items are searched first, so they win if an ID occurs in both lists. An unknown ID
    // gives null.
    for (const ItemList* list : {&m_measured, &m_operated}) {
        for (const auto& item : *list) {
            if (item->GetID() == id)
                return item.get();
        }
    }
    return nullptr;
}

CProcessDataItem* CProcessArrayHoldane::Pick(ArrayPickMode mode)
{
    // Without a picker the result is null, which callers must handle as "nothing chosen".
    return g_picker ? g_picker->PickItem(*this, mode) : nullptr;
}

CProcessDataItem* CProcessArrayHoldane::DoSelectDataSourceItem()
{
    return Pick(ArrayPickMode::Source);
}

CProcessDataItem* CProcessArrayHoldane::DoSelectDataSinkItem()
{
    return Pick(ArrayPickMode::Sink);
}

void CProcessArrayHoldane::GetProcessDataItems(std::vector<CProcessDataItem*>& measured,
                                               std::vector<CProcessDataItem*>& operated)
{
    // Whatever the caller's vectors held is discarded, so they can be reused between calls.
    measured.clear();
    operated.clear();
    for (const auto& item : m_measured)
        measured.push_back(item.get());
    for (const auto& item : m_operated)
        operated.push_back(item.get());
}

void CProcessArrayHoldane::ResetSystemCoolCondition()
{
    for (const ItemList* list : {&m_measured, &m_operated}) {
        // SetData skips the control type check, so items of every writer go to 0; limits and other
        // attributes stay.
        for (const auto& item : *list)
            item->SetData(0.0);
    }
}
