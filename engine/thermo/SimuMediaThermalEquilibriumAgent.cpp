#include "engine/thermo/SimuMediaThermalEquilibriumAgent.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/LiquidRange.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CSimuMediaThermalEquilibriumAgent, CSimuMediaAgent, 0)

namespace {

constexpr int kMediaThermalEquilibriumAgentMaxPressureSteps = 100;

// A composition that asks of no component more than this share beyond what
// is held of it moves as it is.
constexpr double kMediaThermalEquilibriumAgentShortMove = 1e-9;
constexpr int kMediaThermalEquilibriumAgentMaxMoveHalvings = 100;

// Moves moles of composition e from one phase to another; when all of the
// source is to move, it moves as it is.
void MovePhase(CMaterialAmounts& from, CMaterialAmounts& to, const MaterialSet& e, double moles, double held)
{
    if (moles >= held)
        from.TakeAll(&to);
    else
        from.MoveTo(to, e, moles);
}

} // namespace

CSimuMediaThermalEquilibriumAgent::CSimuMediaThermalEquilibriumAgent()
{
    SetCaption("热相平衡介质");
}

void CSimuMediaThermalEquilibriumAgent::Serialize(CArchive& ar)
{
    CSimuMediaAgent::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t(0) << m_gasAmount << m_liquidAmount << m_vaporisedAmount << m_condensedAmount;
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_gasAmount >> m_liquidAmount >> m_vaporisedAmount >> m_condensedAmount;
}

void CSimuMediaThermalEquilibriumAgent::ResetSystemCoolCondition()
{
    CSimuMediaAgent::ResetSystemCoolCondition();
    m_gasAmount = 0;
    m_liquidAmount = 0;
    m_vaporisedAmount = 0;
    m_condensedAmount = 0;
}

void CSimuMediaThermalEquilibriumAgent::DoSimulationOnce(double dt)
{
    const CBankCoefficientSwap lent = LendVesselCoefficients();
    DoMassHeatTransferBalance(MATERIAL_PHASE_LIQUID_GAS, dt);
    Equilibrate(dt);
}

void CSimuMediaThermalEquilibriumAgent::TransferBetweenPhases(PhaseAmounts& amounts, double&)
{
    CSimuConnDevice* owner = Owner();
    if (!owner || !(amounts[MATERIAL_PHASE_LIQUID] > 0))
        return;
    MaterialSet* liquid = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const PartOfPhase rising = WhatCannotStayLiquid(*liquid, Temperature());
    if (!(rising.share > 0))
        return;
    MaterialSet* gas = GetPhaseComposition(MATERIAL_PHASE_GAS);
    CMaterialAmounts liquidHeld(*liquid, amounts[MATERIAL_PHASE_LIQUID]);
    CMaterialAmounts gasHeld(*gas, amounts[MATERIAL_PHASE_GAS]);
    liquidHeld.MoveTo(gasHeld, rising.composition, amounts[MATERIAL_PHASE_LIQUID] * rising.share);
    *liquid = liquidHeld.Composition();
    *gas = gasHeld.Composition();
    amounts[MATERIAL_PHASE_LIQUID] = liquidHeld.Total();
    amounts[MATERIAL_PHASE_GAS] = gasHeld.Total();
}

void CSimuMediaThermalEquilibriumAgent::Equilibrate(double dt)
{
    CSimuConnDevice* owner = Owner();
    if (!owner)
        return;
    m_liquidAmount = GetLiqMole();
    m_gasAmount = GetGasMole();
    // No gas, and none boiling off: nothing presses beyond the vessel's
    // pressure without gas, whatever the gas that has left pressed (the
    // device pressure of contents without gas).
    if (m_liquidAmount <= 0 && m_gasAmount <= 0) {
        CalDevicePressure(kMediaThermalEquilibriumAgentMaxPressureSteps, dt);
        return;
    }
    const double P = owner->GetDevicePressureByPosition(Position());
    const double T = Temperature();
    MaterialSet vapour;
    MaterialSet condensate;
    // Whether the liquid is above its bubble point at a pressure (a search
    // without solution counts it as not), its equilibrium vapour into
    // vapour.
    const auto liquidBoilsAt = [&](double pressure) {
        if (m_liquidAmount <= 0)
            return false;
        const double bubble = CalBubblePointT(GetPhaseComposition(MATERIAL_PHASE_LIQUID), &vapour, pressure, T);
        return bubble != kNoTemperature && T > bubble;
    };
    bool boiling = liquidBoilsAt(P);
    if (m_gasAmount > 0)
        CalDewPointT(GetPhaseComposition(MATERIAL_PHASE_GAS), &condensate, P, T);
    m_vaporisedAmount = 0;
    m_condensedAmount = 0;

    const double gasBefore = m_gasAmount;
    const auto settle = [&](MaterialSet* e) {
        return SolveGasPressure(kMediaThermalEquilibriumAgentMaxPressureSteps, dt, [&](double trial) {
            const double change = boiling ? BoilAt(trial, e) : -CondenseAt(trial, e);
            // A trial pressure without a bubble (dew) temperature changes no
            // phase: the gas stays at the contents' temperature.
            const double gasTemperature = m_equilibriumTemperature == kNoTemperature ? T : m_equilibriumTemperature;
            return GasState{gasBefore + change, gasTemperature};
        });
    };
    double settled = 0;
    if (!boiling) {
        // Not boiling at the pressure the vessel stood at, the gas space
        // stands where the gas the line leaves, less what condenses, gives
        // (with no gas at the pressure without gas). Where the liquid is
        // above its bubble point there, as when the line let out more than
        // the space held, it boils instead: the space never stands below
        // the vapour pressure of the liquid it holds.
        settled = m_gasAmount > 0 ? settle(&condensate) : owner->GetPressureUnderNoGas();
        boiling = liquidBoilsAt(settled);
        if (boiling)
            m_condensedAmount = 0;
        if (!boiling && m_gasAmount <= 0) {
            CalDevicePressure(kMediaThermalEquilibriumAgentMaxPressureSteps, dt);
            return;
        }
    }
    if (boiling)
        settled = settle(&vapour);
    MaterialSet* e = boiling ? &vapour : &condensate;
    // Without a bubble or dew temperature at the settled pressure nothing
    // changes phase: the gas space stands at the pressure of the gas it
    // holds after the line, at the contents' temperature.
    if (m_equilibriumTemperature == kNoTemperature) {
        CalDevicePressure(kMediaThermalEquilibriumAgentMaxPressureSteps, dt);
        return;
    }

    const double heat = BalancedHeat();
    const double held = boiling ? m_liquidAmount : m_gasAmount;
    const double moved = boiling ? m_vaporisedAmount : m_condensedAmount;
    MaterialSet* x = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet* y = GetPhaseComposition(MATERIAL_PHASE_GAS);
    CMaterialAmounts liquid(*x, m_liquidAmount);
    CMaterialAmounts gas(*y, m_gasAmount);
    // The search leaves fractions that sum to 1 only within its tolerance.
    const MaterialSet moving = GetNormalizedMaterialSet(*e);
    if (boiling)
        MovePhase(liquid, gas, moving, m_vaporisedAmount, m_liquidAmount);
    else
        MovePhase(gas, liquid, moving, m_condensedAmount, m_gasAmount);
    *x = liquid.Composition();
    *y = gas.Composition();
    m_liquidAmount = liquid.Total();
    m_gasAmount = gas.Total();
    owner->SetDevicePressureByPosition(Position(), settled);
    if (m_vaporisedAmount > 0 || m_condensedAmount > 0)
        SetPhaseAmounts({m_liquidAmount, m_gasAmount, GetSolidMole()});
    const double settledTemperature = SettledTemperature(T, heat, moved > 0 && moved < held);
    SetTemperature(settledTemperature);
    ResetCompensateHistory(settledTemperature);
}

double CSimuMediaThermalEquilibriumAgent::SettledTemperature(double T, double heat, bool reachedEquilibrium)
{
    // Where the phase change was cut to none or to all there was (a liquid
    // the gas held presses below its bubble point, a little gas that cannot
    // warm the liquid to its dew point), the phases do not reach the
    // equilibrium temperature: they take the one their heat gives.
    if (reachedEquilibrium)
        return m_equilibriumTemperature;
    if (m_vaporisedAmount == 0 && m_condensedAmount == 0)
        return T;
    const double total = GetTotalMole();
    const double t = Scale().Holds(total) ? CalMixPMaterialSetTbyH(GetPhaseList(), heat / total, m_equilibriumTemperature)
                               : kNoTemperature;
    return t == kNoTemperature ? m_equilibriumTemperature : t;
}

double CSimuMediaThermalEquilibriumAgent::BoilAt(double P, MaterialSet* e)
{
    MaterialSet* x = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    m_equilibriumTemperature = CalBubblePointT(x, e, P, Temperature());
    m_vaporisedAmount = 0;
    if (m_equilibriumTemperature == kNoTemperature)
        return 0;
    m_vaporisedAmount = PhaseChangeMoles(m_equilibriumTemperature, e, *x, m_liquidAmount, 1.0);
    return m_vaporisedAmount;
}

double CSimuMediaThermalEquilibriumAgent::CondenseAt(double P, MaterialSet* e)
{
    MaterialSet* y = GetPhaseComposition(MATERIAL_PHASE_GAS);
    m_equilibriumTemperature = CalDewPointT(y, e, P, Temperature());
    m_condensedAmount = 0;
    if (m_equilibriumTemperature == kNoTemperature)
        return 0;
    PartOfPhase condensing = WhatCondenses(*e, Temperature(), P);
    if (condensing.composition.size() <
        static_cast<std::size_t>(std::ranges::count_if(*e, [](const auto& entry) { return entry.second > 0.0; }))) {
        if (condensing.composition.empty()) {
            m_equilibriumTemperature = kNoTemperature;
            return 0;
        }
        *e = std::move(condensing.composition);
    }
    m_condensedAmount = PhaseChangeMoles(m_equilibriumTemperature, e, *y, m_gasAmount, -1.0);
    return m_condensedAmount;
}

double CSimuMediaThermalEquilibriumAgent::PhaseChangeMoles(double Te, MaterialSet* e, const MaterialSet& from,
                                                           double held, double direction)
{
    const double latentHeat = MolarLatentHeat(e, Te);
    if (std::abs(latentHeat) < kNoLatentHeat)
        return 0;
    const double heat =
        direction * (BalancedHeat() - GetMixPMaterialSetEnthalpy(Te, GetPhaseList()) * GetTotalMole());
    const double moles = std::clamp(heat / latentHeat, 0.0, held);
    const double shortOf = kMediaThermalEquilibriumAgentShortMove;
    if (TakeAtMostHeld(from, held, GetNormalizedMaterialSet(*e), moles).moles >= moles * (1.0 - shortOf))
        return moles;
    // A component runs out before the heat is spent: the others make it up
    // at their own heat of vaporisation, as many moles as the heat pays
    // for, and e becomes what moves.
    const auto moving = [&](double n) { return TakeSpreadOverHeld(from, held, *e, n); };
    const auto paid = [&](const TakenMoles& taken) {
        return taken.moles * MolarLatentHeat(&taken.composition, Te);
    };
    // The heat boils (condenses) all there is.
    if (paid(moving(held)) <= heat)
        return held;
    double low = 0.0;
    double high = held;
    for (int halving = 0; halving < kMediaThermalEquilibriumAgentMaxMoveHalvings && high - low > shortOf * held;
         ++halving) {
        const double middle = 0.5 * (low + high);
        (paid(moving(middle)) > heat ? high : low) = middle;
    }
    const TakenMoles taken = moving(low);
    *e = taken.composition;
    return taken.moles;
}
