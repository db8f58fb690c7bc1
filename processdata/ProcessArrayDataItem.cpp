/*
 * Saves and loads one item, formats its value and filters writes by their writer code.
 */
#include "processdata/ProcessArrayDataItem.h"

#include "platform/afx/Archive.h"

IMPLEMENT_SERIAL(CProcessArrayDataItem, CProcessDataItem, VERSIONABLE_SCHEMA | 0)

void CProcessArrayDataItem::Serialize(CArchive& ar)
{
    CProcessDataItem::Serialize(ar);
    std::int32_t version = 0;
    if (ar.IsStoring()) {
        // The loading branch must read these fields in exactly this order.
        ar << version << m_id << m_caption << m_stored << m_value << m_upLimit << m_lowLimit
           << static_cast<std::int32_t>(m_controlType) << static_cast<std::int32_t>(m_itemType);
    } else {
        ar >> version >> m_id >> m_caption >> m_stored >> m_value >> m_upLimit >> m_lowLimit >>
            m_controlType >> m_itemType;
    }
}

CString CProcessArrayDataItem::GetValue()
{
    CString text;
    // Six decimals without the unit: 2.5 becomes "2.500000".
    text.Format("%f", m_value);
    return text;
}

void CProcessArrayDataItem::SetDataByType(double value, int writerCode)
{
    // A write with another code is dropped silently: an item of control type 1 ignores code 8.
    if (writerCode == m_controlType)
        m_value = value;
}
