/*
 * Produces a random value between two limits on each calculation while the block is enabled.
 */
#include "controllogic/SLRandomModule.h"

#include "controllogic/SLRandomSequence.h"
#include "platform/afx/Archive.h"

#include <ctime>

bool CSLRandomModule::Calculate()
{
    if (m_nEnabled == 0) {
        SetOutputInvalid();
        return false;
    }
    // Both limits can be drawn: for 10 to 20, n = 0 gives 10 and n = 32767 gives 20.
    return Finish(m_dMin + NextSLRandom() * (m_dMax - m_dMin) / static_cast<double>(kSLRandomMax));
}

bool CSLRandomModule::InitConnections()
{
    if (m_dMin > m_dMax) return false;
    SeedSLRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    CollectSourceOutputs();
    return true;
}

void CSLRandomModule::Serialize(CArchive& ar)
{
    CSLBaseModule::Serialize(ar);
    if (ar.IsStoring()) ar << m_dMax << m_dMin;
    else ar >> m_dMax >> m_dMin;
}
