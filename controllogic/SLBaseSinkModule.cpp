/*
 * Passes one input value out of the diagram per tick. InitConnections picks the pipe and judges
 * the configuration; GetInputData then refreshes the value and its validity, which IsWriteAllowed
 * combines with the configuration.
 */
#include "controllogic/SLBaseSinkModule.h"

#include "controllogic/SLBasePipe.h"
#include "platform/afx/PromptService.h"

#include <cmath>

CSLBaseSinkModule::CSLBaseSinkModule() : CSLBaseModule(SL_KIND_SINK) {}

bool CSLBaseSinkModule::Calculate()
{
    // The return value is ignored: SetOutputData runs even when nothing may be written, so an
    // override has to consult IsWriteAllowed.
    GetInputData();
    SetOutputData();
    return true;
}

bool CSLBaseSinkModule::GetInputData()
{
    if (!m_bConfigured) return false;
    // Value and validity stay as they were without a link.
    if (m_pInPipe == nullptr) return true;
    if (m_pInPipe->IsValid() && std::isfinite(m_pInPipe->GetValue())) {
        m_dOutput = m_pInPipe->GetValue();
        m_bOutputValid = 1;
    } else {
        m_bOutputValid = 0;
    }
    return true;
}

bool CSLBaseSinkModule::InitConnections()
{
    m_pInPipe = nullptr;
    if (!m_Ports.empty() && m_Ports.front().HasLinks()) m_pInPipe = m_Ports.front().m_Pipes.front();
    JudgeConfiguration();
    if (!m_bConfigured) AfxMessageBox(GetMissingConfigText(), MB_OK | MB_ICONINFORMATION);
    return true;
}

void CSLBaseSinkModule::JudgeConfiguration()
{
    m_bConfigured = IsConfigured();
    m_bOutputValid = m_bConfigured ? 1 : 0;
}
