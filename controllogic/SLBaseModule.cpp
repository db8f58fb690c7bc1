/*
 * Gives blocks a common way to publish a result or withhold it. Execute settles whether the tick
 * has usable inputs, and Finish tests the computed value; both act on the pipes in m_OutputPipes,
 * so that list must be collected before the first tick. The base versions of Calculate,
 * GetInputData and InitConnections only return false, leaving the real work to derived blocks.
 */
#include "controllogic/SLBaseModule.h"

#include "controllogic/SLBasePipe.h"
#include "controllogic/SLBlockHost.h"
#include "platform/afx/Archive.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

CSLBaseModule::CSLBaseModule(int kind) : m_nKind(kind) {}

CSLBaseModule::~CSLBaseModule() = default;

bool CSLBaseModule::Calculate() { return false; }

bool CSLBaseModule::Execute()
{
    if (m_nEnabled == 0) {
        SetOutputInvalid();
        return false;
    }
    if (GetInputData()) {
        m_bOutputValid = 1;
        return true;
    }
    m_bOutputValid = 0;
    SetOutputInvalid();
    return false;
}

bool CSLBaseModule::InitConnections() { return false; }

bool CSLBaseModule::CreateCtrlFacer() { return true; }

void CSLBaseModule::UpdateIndicator() {}

void CSLBaseModule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dOutput << static_cast<std::int32_t>(m_nEnabled);
        return;
    }
    std::int32_t enabled = 0;
    ar >> m_dOutput >> enabled;
    m_nEnabled = enabled;
}

bool CSLBaseModule::IsInputReady() { return true; }

void CSLBaseModule::SetOutputData()
{
    for (CSLBasePipe* pipe : m_OutputPipes) pipe->Put(m_dOutput);
}

bool CSLBaseModule::GetInputData() { return false; }

void CSLBaseModule::SetOutputInvalid()
{
    for (CSLBasePipe* pipe : m_OutputPipes) pipe->Invalidate();
}

void CSLBaseModule::UnbindItem() {}

// A NaN compares false with everything, so it fails here without a separate test.
bool CSLBaseModule::IsResultInRange(double result) { return result > -DBL_MAX && result < DBL_MAX; }

double CSLBaseModule::UsableStep(double step) { return std::isfinite(step) && step > 0.0 ? step : 1.0; }

bool CSLBaseModule::Finish(double result)
{
    // Kept before the test, so a rejected value can still be inspected: after 5 and then infinity,
    // the result is infinity but the output stays 5.
    m_dResult = result;
    if (!IsResultInRange(result)) {
        SetOutputInvalid();
        return false;
    }
    m_dOutput = result;
    SetOutputData();
    return true;
}

void CSLBaseModule::Disable()
{
    m_nEnabled = 0;
    // A block may be disabled before its outputs are bound; with an empty list SetOutputInvalid
    // would reach no pipe, and downstream blocks would go on reading valid values.
    CollectOutputPipes();
}

CString CSLBaseModule::GetBlockName() const { return m_pShape ? m_pShape->GetBlockName() : CString(); }

const CSLPort* CSLBaseModule::FindPort(int direction, int index) const
{
    for (const CSLPort& port : m_Ports) {
        if (port.m_nDirection == direction && port.m_nIndex == index) return &port;
    }
    return nullptr;
}

void CSLBaseModule::CollectOutputPipes()
{
    // Cleared first, so that binding again neither duplicates pipes nor keeps those of removed
    // links.
    m_OutputPipes.clear();
    for (const CSLPort& port : m_Ports) {
        if (port.m_nDirection == SL_PORT_OUTPUT) m_OutputPipes.insert(m_OutputPipes.end(), port.m_Pipes.begin(), port.m_Pipes.end());
    }
}
