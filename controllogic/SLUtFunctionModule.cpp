/*
 * Evaluates a sine plus a straight line over a stored tick count.
 */
#include "controllogic/SLUtFunctionModule.h"

#include "platform/afx/Archive.h"

#include <cmath>

bool CSLUtFunctionModule::Calculate()
{
    if (!Execute()) return false;
    if (!Finish(m_dB * std::sin(m_dOmega * m_dTime + m_dPhi) + (m_dA * m_dTime + m_dK))) return false;
    // Comes after Finish, so a refused value is computed again at the same time on the next call.
    m_dTime += 1.0;
    return true;
}

bool CSLUtFunctionModule::InitConnections()
{
    CollectSourceOutputs();
    return true;
}

void CSLUtFunctionModule::Serialize(CArchive& ar)
{
    CSLBaseModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dA << m_dB << m_dPhi << m_dK << m_dOmega << m_dTime;
    else ar >> m_dA >> m_dB >> m_dPhi >> m_dK >> m_dOmega >> m_dTime;
}
