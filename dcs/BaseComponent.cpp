/*
 * Moves a value between a DCS shape and the process data item it is bound to. Only the item's ID
 * is kept, and each read or write looks the item up again, so no pointer outlives an item that
 * goes away.
 */
#include "dcs/BaseComponent.h"

#include "dcs/HaldrinState.h"
#include "platform/afx/Archive.h"
#include "processdata/ControlType.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <cstdint>

CProcessDataItem* FindBoundItem(DWORD id)
{
    CProcessHoldane* holdane = CHaldrinState::GetHoldane();
    return holdane ? holdane->GetProcessDataItemByID(id) : nullptr;
}

void CBaseComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_strCaption << m_strTag << m_dwDataItemID << m_dValue;
        return;
    }
    std::int32_t version = 0;
    CString caption;
    CString tag;
    DWORD id = 0;
    double value = 0.0;
    // Read into locals first, so a read that throws leaves the members as they were.
    ar >> version >> caption >> tag >> id >> value;
    m_strCaption = std::move(caption);
    m_strTag = std::move(tag);
    m_dwDataItemID = id;
    m_dValue = value;
}

void CBaseComponent::Unbind()
{
    m_dwDataItemID = 0;
    m_strCaption.Empty();
    m_dValue = kUnboundValue;
}

void CBaseComponent::ReadValue()
{
    CProcessDataItem* item = FindBoundItem(m_dwDataItemID);
    m_dValue = item ? item->GetData() : kUnboundValue;
}

void CBaseComponent::WriteValue()
{
    if (CProcessDataItem* item = FindBoundItem(m_dwDataItemID)) {
        item->SetDataByType(m_dValue, CONTROL_SIMULATED_DCS);
        // If the operator enters 1 and the item stays at 0, m_dValue ends as 0.
        m_dValue = item->GetData();
    }
}
