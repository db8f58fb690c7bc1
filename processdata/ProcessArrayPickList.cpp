/*
 * Flattens a center's item lists into two parallel vectors, item pointers and display rows, so
 * that a grid row leads back to its item.
 */
#include "processdata/ProcessArrayPickList.h"

#include "processdata/ProcessArrayHoldane.h"
#include "processdata/ProcessDataItem.h"

CProcessArrayPickList::CProcessArrayPickList(CProcessArrayHoldane* center, ArrayPickMode mode)
{
    if (!center)
        return;
    std::vector<CProcessDataItem*> measured;
    std::vector<CProcessDataItem*> operated;
    center->GetProcessDataItems(measured, operated);
    if (mode == ArrayPickMode::Source)
        m_items = measured;
    m_items.insert(m_items.end(), operated.begin(), operated.end());
    for (CProcessDataItem* item : m_items)
        m_rows.push_back({item->GetCaption(), item->GetUnitString()});
}

CProcessDataItem* CProcessArrayPickList::ItemAtRow(int row) const
{
    // The sign test comes first because a negative row cast to size_t would turn huge; row 1 gives
    // index 0.
    if (row < 1 || static_cast<size_t>(row) > m_items.size())
        return nullptr;
    return m_items[static_cast<size_t>(row) - 1];
}
