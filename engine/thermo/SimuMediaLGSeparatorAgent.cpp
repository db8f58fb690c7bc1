/*
 * Catches a share of each component in the gas that the feed streams bring in and passes it to the
 * liquid. Each tick SeparateFeedGas first works out the moles to catch, their composition and the
 * pooled feed gas temperature, and keeps them in members. TransferBetweenPhases reads those
 * members when it moves the moles, so the separation has to run before the balance. The device
 * pressure is computed last, from the contents the balance leaves.
 */
#include "engine/thermo/SimuMediaLGSeparatorAgent.h"

#include "engine/core/SimuStream.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CSimuMediaLGSeparatorAgent, CSimuMediaAgent, 0)

CSimuMediaLGSeparatorAgent::CSimuMediaLGSeparatorAgent()
{
    SetCaption("气液分离");
}

void CSimuMediaLGSeparatorAgent::Serialize(CArchive& ar)
{
    CSimuMediaAgent::Serialize(ar);
    SerializeMaterialSeparatorEffSet(m_efficiencies, ar);
}

void CSimuMediaLGSeparatorAgent::DoSimulationOnce(double dt)
{
    SeparateFeedGas(dt);
    DoMassHeatTransferBalance(MATERIAL_PHASE_LIQUID_GAS, dt);
    CalDevicePressure(100, dt);
}

void CSimuMediaLGSeparatorAgent::SeparateFeedGas(double dt)
{
    m_separatedAmount = 0;
    m_separatedComposition.clear();
    MaterialSet feedGas;
    double feedMoles = 0;
    double feedEnthalpy = 0;
    double streamTemperature = 20.0;
    for (CSimuStream* stream : InStreams()) {
        if (!stream || stream->MoleFlow() == 0)
            continue;
        streamTemperature = stream->Temperature();
        const double moles = stream->GetPhaseFraction(MATERIAL_PHASE_GAS) * dt * stream->MoleFlow();
        if (std::abs(moles) < kNegligibleMoles)
            continue;
        MaterialSet* gas = stream->GetPhaseComposition(MATERIAL_PHASE_GAS);
        feedEnthalpy += GetMaterialSetGasEnthalpy(gas, streamTemperature) * moles;
        // The mix is weighted by the moles pooled so far, so feedMoles may grow only after this
        // line.
        feedGas = MixMaterialSet(feedGas, *gas, feedMoles, moles);
        feedMoles += moles;
    }
    // The pooled gas takes the temperature that matches its mean molar enthalpy; with no feed or
    // no solution the value of the previous tick stays.
    if (feedMoles > 0) {
        const double T = CalGasTbyH(&feedGas, feedEnthalpy / feedMoles, streamTemperature);
        if (T != kNoTemperature)
            m_feedGasTemperature = T;
    }
    for (const auto& [material, fraction] : feedGas) {
        // A component without an entry is not separated and gets one.
        const double efficiency = UseSeparatorEfficiency(m_efficiencies, material);
        // These are moles until the normalisation below: 10 mol of feed gas with a fraction of 0.3
        // and an efficiency of 0.5 give 1.5 mol.
        const double separated = fraction * feedMoles * efficiency;
        m_separatedComposition[material] = separated;
        m_separatedAmount += separated;
    }
    m_separatedComposition = GetNormalizedMaterialSet(m_separatedComposition);
}

void CSimuMediaLGSeparatorAgent::TransferBetweenPhases(PhaseAmounts& amounts, double& H)
{
    if (m_separatedAmount <= 0)
        return;
    MaterialSet* liquid = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet* gas = GetPhaseComposition(MATERIAL_PHASE_GAS);
    CMaterialAmounts gasHeld(*gas, amounts[MATERIAL_PHASE_GAS]);
    CMaterialAmounts liquidHeld(*liquid, amounts[MATERIAL_PHASE_LIQUID]);
    // What the out-streams already took cannot be caught.
    const double caught = gasHeld.MoveTo(liquidHeld, m_separatedComposition, m_separatedAmount);
    *liquid = liquidHeld.Composition();
    *gas = gasHeld.Composition();
    amounts[MATERIAL_PHASE_LIQUID] = liquidHeld.Total();
    amounts[MATERIAL_PHASE_GAS] = gasHeld.Total();
    // Heat is charged for the moles really moved, which can be fewer than m_separatedAmount.
    H -= MolarLatentHeat(&m_separatedComposition, m_feedGasTemperature) * caught;
}
