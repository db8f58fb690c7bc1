/*
 * Arithmetic blocks of the control logic: each Calculate gives up with false when Execute fails,
 * and otherwise combines the signed inputs into one value for Finish. Division and the switch add
 * conditions of their own, on the divisor and on the connection of the first input.
 */
#include "controllogic/SLArithmeticModules.h"

#include "controllogic/SLBasePipe.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"

#include <cmath>

bool CSLABSModule::Calculate()
{
    if (!Execute()) return false;
    return Finish(std::fabs(GetSignedSum()));
}

CSLDivisionModule::CSLDivisionModule()
{
    m_dInput.fill(1.0);
    m_dDefault.fill(1.0);
}

// An unconnected input takes its default, while a connected pipe without a valid value leaves the
// input as it was. A zero from the divisor's pipe returns false before it is stored, so the
// previous divisor is kept.
bool CSLDivisionModule::GetInputData()
{
    if (const CSLBasePipe* pipe = m_pInPipe[0]) {
        if (pipe->IsValid()) m_dInput[0] = pipe->GetValue();
    } else {
        m_dInput[0] = m_dDefault[0];
    }
    if (const CSLBasePipe* pipe = m_pInPipe[1]) {
        if (pipe->IsValid()) {
            if (pipe->GetValue() == 0.0) return false;
            m_dInput[1] = pipe->GetValue();
        }
    } else {
        m_dInput[1] = m_dDefault[1];
    }
    return true;
}

bool CSLDivisionModule::Calculate()
{
    if (!Execute()) return false;
    const double divisor = m_nSign[1] * m_dInput[1];
    m_dResult = divisor;
    // Still needed after the check in GetInputData, because a default of zero for an unconnected
    // divisor is not tested there.
    if (divisor == 0.0) {
        SetOutputInvalid();
        return false;
    }
    return Finish(m_nSign[0] * m_dInput[0] / divisor);
}

bool CSLExpModule::Calculate()
{
    if (!Execute()) return false;
    return Finish(std::exp(GetSignedSum()));
}

CSLMultiplyModule::CSLMultiplyModule()
{
    // Ones are neutral in a product: inputs 2 and 3 with the third left at 1 give 6, where a zero
    // would wipe out the result.
    m_dInput.fill(1.0);
    m_dDefault.fill(1.0);
}

bool CSLMultiplyModule::Calculate()
{
    if (!Execute()) return false;
    return Finish(m_nSign[0] * m_dInput[0] * m_dInput[1] * m_nSign[1] * m_dInput[2] * m_nSign[2]);
}

CSLReverserModule::CSLReverserModule() { m_dDefault.fill(1.0); }

bool CSLReverserModule::Calculate()
{
    if (!Execute()) return false;
    return Finish(-GetSignedSum());
}

bool CSLSqrtModule::Calculate()
{
    if (!Execute()) return false;
    // A negative sum gives a NaN, which Finish refuses.
    return Finish(std::sqrt(GetSignedSum()));
}

bool CSLSumPropModule::Calculate()
{
    if (!Execute()) return false;
    return Finish(m_dK * GetSignedSum());
}

void CSLSumPropModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dK;
    else ar >> m_dK;
}

bool CSLSwitchModule::Calculate()
{
    if (!Execute()) return false;
    // The sign applies before the comparison, and equality counts as high. With sign -1, input 5
    // and threshold 0, -5 is below 0 and the third input is passed on.
    const bool high = m_nSign[0] * m_dInput[0] >= m_dThreshold;
    return Finish(high ? m_nSign[1] * m_dInput[1] : m_nSign[2] * m_dInput[2]);
}

bool CSLSwitchModule::InitConnections()
{
    CSLBaseXGModule::InitConnections();
    if (m_pInPipe[0] == nullptr) {
        AfxMessageBox("缺少开关信号U1的输入！", MB_OK);
        m_nEnabled = 0;
        return false;
    }
    // Set again on success, so a block disabled by an earlier binding works once its switching
    // input is connected.
    m_nEnabled = 1;
    return true;
}

void CSLSwitchModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dThreshold;
    else ar >> m_dThreshold;
}
