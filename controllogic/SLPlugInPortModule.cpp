#include "controllogic/SLPlugInPortModule.h"

#include "controllogic/WendrelDataCenter.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "processdata/ProcessDataItem.h"

#include <cstdint>

namespace {

const char* const kUnconfigured = "数据采集点未能正确配置采集的数据位号！";

} // namespace

bool CSLPlugInPortModule::Calculate()
{
    const bool done = Execute();
    if (done) SetOutputData();
    return done;
}

bool CSLPlugInPortModule::GetInputData()
{
    // Unconfigured, or its item gone with its device: no value goes on, and
    // the block shows its error state until the item is there again.
    CProcessDataItem* item = m_nItemID >= 0 ? FindWendrelItem(m_nItemID) : nullptr;
    if (item == nullptr) {
        SetOutputInvalid();
        m_bOutputValid = 0;
        return false;
    }
    m_dOutput = item->GetData();
    m_bOutputValid = 1;
    return true;
}

bool CSLPlugInPortModule::InitConnections()
{
    CollectOutputPipes();
    if (m_nItemID < 0) AfxMessageBox(kUnconfigured, MB_OK);
    return true;
}

void CSLPlugInPortModule::Serialize(CArchive& ar)
{
    CSLBaseModule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_nItemID) << m_strSpare << m_strCaption;
        return;
    }
    std::int32_t id = 0;
    ar >> id >> m_strSpare >> m_strCaption;
    m_nItemID = id;
}

void CSLPlugInPortModule::UnbindItem()
{
    m_nItemID = -1;
    m_strCaption.Empty();
}
