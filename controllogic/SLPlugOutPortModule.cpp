/*
 * Clamps a block's value and writes it into the process data item it is bound to, and keeps the
 * block's settings in the project archive.
 */
#include "controllogic/SLPlugOutPortModule.h"

#include "controllogic/WendrelDataCenter.h"
#include "platform/afx/Archive.h"
#include "processdata/ControlType.h"
#include "processdata/ProcessDataItem.h"

#include <cmath>
#include <cstdint>

void CSLPlugOutPortModule::SetOutputData()
{
    if (m_pInPipe == nullptr) return;
    CProcessDataItem* item = FindWendrelItem(m_nItemID);
    if (item == nullptr || !IsWriteAllowed()) return;
    // In increment mode the sum is what gets clamped: an item at 95 with an input of 10 gives 105,
    // so an upper limit of 100 writes 100.
    if (m_nIncrement == 1) m_dOutput = item->GetData() + m_dOutput;
    if (m_dUpperLimit < m_dOutput) m_dOutput = m_dUpperLimit;
    if (m_dLowerLimit > m_dOutput) m_dOutput = m_dLowerLimit;
    // NaN passes both comparisons above unchanged, so this test is what keeps it out of the item.
    if (std::isfinite(m_dOutput)) item->SetDataByType(m_dOutput, CONTROL_INTERNAL);
}

void CSLPlugOutPortModule::Serialize(CArchive& ar)
{
    CSLBaseModule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_nItemID) << m_strSpare << m_strCaption << static_cast<std::int32_t>(m_nSpare)
           << static_cast<std::int32_t>(m_nIncrement) << m_dUpperLimit << m_dLowerLimit;
        return;
    }
    std::int32_t id = 0;
    std::int32_t spare = 0;
    std::int32_t increment = 0;
    ar >> id >> m_strSpare >> m_strCaption >> spare >> increment >> m_dUpperLimit >> m_dLowerLimit;
    m_nItemID = id;
    m_nSpare = spare;
    m_nIncrement = increment;
}

void CSLPlugOutPortModule::UnbindItem()
{
    m_nItemID = -1;
    m_strCaption.Empty();
}
