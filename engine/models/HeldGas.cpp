/*
 * Keeps a vessel's gas as total moles plus a composition. Add and TakeCarried load both into a
 * CMaterialAmounts, make the exchange there and write both back, so the two members have to change
 * together.
 */
#include "engine/models/HeldGas.h"

#include "engine/core/SimuStream.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MoleTally.h"
#include "platform/afx/Archive.h"

#include <cmath>

void CHeldGas::Add(const MaterialSet& composition, double moles)
{
    if (moles == 0.0 || composition.empty())
        return;
    CMaterialAmounts amounts(m_composition, m_moles);
    amounts.Exchange(composition, moles);
    m_moles = amounts.Total();
    m_composition = amounts.Composition();
}

void CHeldGas::Hold(const MaterialSet& composition, double moles)
{
    // Clearing first means a rejected input leaves nothing held. It also means the argument must
    // not be this object's own Composition(), which would be emptied before it is read.
    Clear();
    double shares = 0.0;
    for (const auto& entry : composition)
        shares += entry.second;
    if (!(moles > 0.0) || !(shares > 0.0))
        return;
    m_composition = composition;
    NormalizeMaterialFractions(&m_composition);
    m_moles = moles;
}

void CHeldGas::TakeCarried(const CSimuStream* stream)
{
    if (!stream || stream->MoleFlow() == 0.0)
        return;
    const double flow = stream->MoleFlow();
    MaterialSet carried;
    TallyMoles(carried, *stream->GetPhaseList(), std::fabs(flow));
    CMaterialAmounts amounts(m_composition, m_moles);
    // The tally was made with the flow's magnitude, so the sign only picks the direction here;
    // carried is already in moles, hence the factor of 1.
    if (flow > 0.0)
        amounts.Take(carried, 1.0);
    else
        amounts.Exchange(carried, 1.0);
    m_moles = amounts.Total();
    m_composition = amounts.Composition();
}

void CHeldGas::AddTo(MaterialSet& tally) const
{
    TallyMoles(tally, m_composition, m_moles);
}

void CHeldGas::Clear()
{
    m_moles = 0.0;
    m_composition.clear();
}

void CHeldGas::Write(CArchive& ar) const
{
    ar << m_moles;
    WriteMaterialSet(m_composition, ar);
}

void CHeldGas::Read(CArchive& ar)
{
    m_composition.clear();
    ar >> m_moles;
    ReadMaterialSet(ar, &m_composition);
}
