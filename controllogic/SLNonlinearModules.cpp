/*
 * Maps a tick's signed input sum to an output through a piecewise characteristic. The blocks with
 * hysteresis or backlash use m_dOutput as their memory, so a tick that picks no new value repeats
 * the earlier one. Some results go out through Finish, the others are set on m_dOutput and
 * published by SetOutputData.
 */
#include "controllogic/SLNonlinearModules.h"

#include "platform/afx/Archive.h"

bool CSLFailLagRingRelayModule::Calculate()
{
    if (!Execute()) return false;
    const double u = GetSignedSum();
    m_dResult = u;
    // With D1 1, D2 2 and M 5, a sum of 2.5 gives 5 and 0.5 gives 0, while 1.5 matches no branch
    // and the previous output stays.
    if (u >= m_dD2) m_dOutput = m_dM;
    else if (u <= -m_dD2) m_dOutput = -m_dM;
    else if (u >= -m_dD1 && u <= m_dD1) m_dOutput = 0.0;
    SetOutputData();
    return true;
}

void CSLFailLagRingRelayModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    SerializeOwn(ar);
}

// Calls CSLBaseModule directly, past the three-input part, whose fields keep the values they had
// before the read.
void CSLFailLagRingRelayModule::SerializeWithoutInputs(CArchive& ar)
{
    CSLBaseModule::Serialize(ar);
    SerializeOwn(ar);
}

void CSLFailLagRingRelayModule::SerializeOwn(CArchive& ar)
{
    if (ar.IsStoring()) ar << m_dD1 << m_dD2 << m_dM;
    else ar >> m_dD1 >> m_dD2 >> m_dM;
}

bool CSLRelayWithDeadBandModule::Calculate()
{
    if (!Execute()) return false;
    const double u = GetSignedSum();
    m_dResult = u;
    if (u >= m_dD) m_dOutput = m_dM;
    else if (u <= -m_dD) m_dOutput = -m_dM;
    else if (!m_bHolds) m_dOutput = 0.0;
    SetOutputData();
    return true;
}

void CSLRelayWithDeadBandModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dD << m_dM;
    else ar >> m_dD >> m_dM;
}

void CSLOneParameterModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dParameter;
    else ar >> m_dParameter;
}

bool CSLFailModule::Calculate()
{
    if (!Execute()) return false;
    const double u = GetSignedSum();
    m_dResult = u;
    const double d = m_dParameter;
    return Finish(u >= d ? u : u <= -d ? -u : 0.0);
}

bool CSLLimitAmplitudeModule::Calculate()
{
    if (!Execute()) return false;
    const double u = GetSignedSum();
    m_dResult = u;
    const double m = m_dParameter;
    // The upper test comes first, which matters for a negative M: with M -2, u 1 gives -2, while u
    // -3 fails that test and gives 2.
    return Finish(u >= m ? m : u <= -m ? -m : u);
}

bool CSLRelayModule::Calculate()
{
    if (!Execute()) return false;
    const double u = GetSignedSum();
    m_dResult = u;
    m_dOutput = u >= 0.0 ? m_dParameter : -m_dParameter;
    SetOutputData();
    return true;
}

bool CSLGearGapModule::Calculate()
{
    if (!Execute()) return false;
    const double u = GetSignedSum();
    // A refused sum must not reach m_dLastInput, which tells rising from falling on the next tick.
    if (!IsResultInRange(u)) {
        SetOutputInvalid();
        return false;
    }
    // With D 1 and both output and last input 0, u 3 gives 2, a fall to 2.5 keeps 2, and a fall to
    // 0.5 gives 1.5.
    double y = m_dOutput;
    if (u > m_dLastInput && u - m_dD >= y) y = u - m_dD;
    else if (u < m_dLastInput && u + m_dD <= y) y = u + m_dD;
    m_dLastInput = u;
    m_dOutput = y;
    SetOutputData();
    return true;
}

void CSLGearGapModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dD << m_dLastInput;
    else ar >> m_dD >> m_dLastInput;
}

bool CSLKVariableModule::Calculate()
{
    if (!Execute()) return false;
    const double u = GetSignedSum();
    m_dResult = u;
    if (!IsResultInRange(u)) {
        SetOutputInvalid();
        return false;
    }
    // K1 is gain and breakpoint at once: with K1 1 and K2 0.5, u 1 gives 1 but u 1.2 gives 0.6.
    m_dOutput = u >= -m_dK1 && u <= m_dK1 ? m_dK1 * u : m_dK2 * u;
    SetOutputData();
    return true;
}

void CSLKVariableModule::Serialize(CArchive& ar)
{
    CSLBaseXGModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dK1 << m_dK2;
    else ar >> m_dK1 >> m_dK2;
}
