/*
 * Keeps two liquids at one shared temperature, the first in the base class's liquid phase and
 * amount, the second in members of its own. Each tick SplitFeed fills the feed moles, feed
 * compositions and feed enthalpy, and DoMassHeatTransferBalance adds them to the liquids, draws
 * the outlets and solves the temperature from the combined heat. SplitFeed must run exactly once
 * before each balance, because the balance adds whatever the feed members hold and does not clear
 * them.
 */
#include "engine/thermo/SimuMediaLLSeparatorAgent.h"

#include "engine/core/SimuStream.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSimuMediaLLSeparatorAgent, CSimuMediaAgent, 0)

CSimuMediaLLSeparatorAgent::CSimuMediaLLSeparatorAgent()
{
    SetCaption("液液分离");
}

void CSimuMediaLLSeparatorAgent::Serialize(CArchive& ar)
{
    CSimuMediaAgent::Serialize(ar);
    SerializeMaterialSeparatorEffSet(m_efficiencies, ar);
    // Both branches keep the amount ahead of the composition, since the archive is read back in
    // the order it was written.
    if (ar.IsStoring()) {
        ar << m_secondAmount;
        WriteMaterialSet(m_secondComposition, ar);
    } else {
        ar >> m_secondAmount;
        ReadMaterialSet(ar, &m_secondComposition);
    }
}

// Empties the second liquid along with the base contents; the efficiencies are configuration and
// stay.
void CSimuMediaLLSeparatorAgent::ResetSystemCoolCondition()
{
    CSimuMediaAgent::ResetSystemCoolCondition();
    m_secondAmount = 0;
    m_secondComposition.clear();
}

void CSimuMediaLLSeparatorAgent::DoSimulationOnce(double dt)
{
    SplitFeed(dt);
    DoMassHeatTransferBalance(MATERIAL_PHASE_LIQUID, dt);
}

void CSimuMediaLLSeparatorAgent::SplitFeed(double dt)
{
    m_firstFeedAmount = 0;
    m_secondFeedAmount = 0;
    m_feedEnthalpy = 0;
    m_firstFeedComposition.clear();
    m_secondFeedComposition.clear();
    for (CSimuStream* stream : InStreams()) {
        if (!stream || stream->MoleFlow() == 0)
            continue;
        const double moles = stream->GetPhaseFraction(MATERIAL_PHASE_LIQUID) * stream->MoleFlow() * dt;
        // Only liquid that enters is split.
        if (moles < kNegligibleMoles)
            continue;
        MaterialSet* liquid = stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
        // The heat is summed for the whole stream and not per liquid, because both liquids end the
        // tick at one temperature.
        m_feedEnthalpy += GetMaterialSetLiquidEnthalpy(liquid, stream->Temperature()) * moles;
        for (const auto& [material, fraction] : *liquid) {
            // A component without an entry stays in the first liquid and gets one.
            const double efficiency = UseSeparatorEfficiency(m_efficiencies, material);
            const double toSecond = fraction * moles * efficiency;
            // Taking the first share as the remainder keeps the split free of loss: 10 mol at a
            // fraction of 0.4 and an efficiency of 0.25 send 1 mol to the second liquid and 3 mol
            // to the first.
            const double toFirst = fraction * moles - toSecond;
            m_firstFeedComposition[material] += toFirst;
            m_firstFeedAmount += toFirst;
            m_secondFeedComposition[material] += toSecond;
            m_secondFeedAmount += toSecond;
        }
    }
    m_firstFeedComposition = GetNormalizedMaterialSet(m_firstFeedComposition);
    m_secondFeedComposition = GetNormalizedMaterialSet(m_secondFeedComposition);
}

void CSimuMediaLLSeparatorAgent::DoMassHeatTransferBalance(MaterialPhaseState, double dt)
{
    MaterialSet* firstComposition = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const double T = Temperature();
    // The old heat has to be taken here, before the exchanges change the compositions and amounts
    // it is computed from.
    double H = GetMaterialSetLiquidEnthalpy(&m_secondComposition, T) * m_secondAmount
        + GetMaterialSetLiquidEnthalpy(firstComposition, T) * GetTotalMole();
    CMaterialAmounts first(*firstComposition, GetTotalMole());
    CMaterialAmounts second(m_secondComposition, m_secondAmount);
    first.Exchange(m_firstFeedComposition, m_firstFeedAmount);
    second.Exchange(m_secondFeedComposition, m_secondFeedAmount);
    H += m_feedEnthalpy;

    for (CSimuStream* stream : OutStreams()) {
        if (!stream || stream->MoleFlow() == 0)
            continue;
        const double moles = stream->MoleFlow() * dt * stream->GetPhaseFraction(MATERIAL_PHASE_LIQUID);
        if (moles < kNegligibleMoles)
            continue;
        MaterialSet* leaving = stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
        // Read anew for each stream, so outlets are served in list order and a later one finds
        // only what the earlier ones left.
        const double held = first.Total();
        // What leaves is limited to what the two liquids hold.
        double taken = 0;
        // With 3 mol in the first liquid and 2 mol in the second, a request for 6 takes all 5, a
        // request for 2 comes from the first alone, and a request for 4 empties the first and asks
        // the second for 1.
        if (moles > held + second.Total())
            taken = first.TakeAll() + second.TakeAll();
        else if (moles < held)
            taken = first.Take(*leaving, moles);
        else
            taken = first.TakeAll() + second.Take(*leaving, moles - held);
        // Heat leaves with the moles really taken, not with the moles the stream asked for.
        H -= GetMaterialSetLiquidEnthalpy(leaving, stream->Temperature()) * taken;
    }

    *firstComposition = first.Composition();
    m_secondComposition = second.Composition();
    const double n = first.Total();
    m_secondAmount = second.Total();
    // The base amount counts the first liquid only, which is why the starting heat above adds the
    // second separately.
    SetAmount(n);
    // An emptied vessel keeps its last temperature and skips the external heat; returning here
    // also avoids a division by zero below.
    if (n + m_secondAmount <= 0) {
        SetAmount(0);
        m_secondAmount = 0;
        return;
    }
    SetPhaseFraction(MATERIAL_PHASE_LIQUID, 1.0);
    H += ExternalHeat();
    MaterialSet both = MixMaterialSet(*firstComposition, m_secondComposition, n, m_secondAmount);
    // When the scale does not hold the total, or no temperature fits the heat, the old temperature
    // stays.
    const double balanced = Scale().Holds(n + m_secondAmount) ? CalLiquidTbyH(&both, H / (n + m_secondAmount), T)
                                                              : kNoTemperature;
    if (balanced != kNoTemperature)
        SetTemperature(CompensationOn() ? CompensateTemperature(balanced) : balanced);
}
