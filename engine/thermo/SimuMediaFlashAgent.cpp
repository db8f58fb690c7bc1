#include "engine/thermo/SimuMediaFlashAgent.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/LiquidRange.h"
#include "engine/thermo/MixtureProperties.h"

IMPLEMENT_SERIAL(CSimuMediaFlashAgent, CSimuMediaAgent, 0)

namespace {

constexpr int kMediaFlashAgentMaxPressureSteps = 200;
constexpr int kMediaFlashAgentMaxShareHalvings = 100;
constexpr double kMediaFlashAgentShareResolution = 1e-12;

} // namespace

CSimuMediaFlashAgent::CSimuMediaFlashAgent()
{
    SetCaption("闪蒸介质");
}

void CSimuMediaFlashAgent::DoSimulationOnce(double dt)
{
    const CBankCoefficientSwap lent = LendVesselCoefficients();
    SetDynamicCompensate_OnOff(false);
    DoMassHeatTransferBalance(MATERIAL_PHASE_LIQUID_GAS, dt);

    const double liquid = GetLiqMole();
    const double gas = GetGasMole();
    // The heat the balance left, not the heat of the temperature taken from
    // it, which a component's enthalpy law may not reach.
    const FlashFeed feed{liquid + gas, BalancedHeat(),
                         MixMaterialSet(*GetPhaseComposition(MATERIAL_PHASE_LIQUID),
                                        *GetPhaseComposition(MATERIAL_PHASE_GAS), liquid, gas)};
    if (!Owner())
        return;
    // What a balance leaves of emptied contents (a residue of rounding, its
    // heat none worth the name) is nothing to split: the contents are empty,
    // and their temperature is not read from that residue's heat.
    if (feed.moles > 0 && feed.moles < kNegligibleMoles) {
        SetPhaseAmounts({0.0, 0.0, GetSolidMole()});
        CalDevicePressure(kMediaFlashAgentMaxPressureSteps, dt);
        return;
    }
    if (NeedsFlash(feed, Owner()->GetDevicePressureByPosition(Position())))
        Flash(feed, dt);
    else
        CalDevicePressure(kMediaFlashAgentMaxPressureSteps, dt);
}

bool CSimuMediaFlashAgent::NeedsFlash(const FlashFeed& feed, double P)
{
    if (feed.moles <= 0)
        return false;
    MaterialSet* x = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet* y = GetPhaseComposition(MATERIAL_PHASE_GAS);
    const double T = Temperature();
    // Subcooled liquid or superheated vapour: nothing to split. A liquid
    // whose bubble point the search puts within its resolution above T
    // stands at its bubble point (as the last split left it, its gas since
    // let out): it is split, so it fills the gas space with its vapour
    // rather than fall to the pressure without gas.
    if (GetGasMole() <= 0 && CalBubblePointT(x, y, P, T) > T + kBubbleDewPointResolution)
        return false;
    if (GetLiqMole() <= 0 && CalDewPointT(y, x, P, T) < T)
        return false;
    return true;
}

void CSimuMediaFlashAgent::Flash(const FlashFeed& feed, double dt)
{
    const double h = feed.enthalpy / feed.moles;
    double guess = Temperature();
    EquilibriumSplit split;
    const double P = SettlePressure(feed.moles, dt, split, [&](double trial) {
        EquilibriumSplit atTrial = SplitAtEnthalpy(feed.composition, h, trial, guess);
        if (atTrial.Found())
            guess = atTrial.temperature;
        return atTrial;
    });
    m_flashTemperature = split.temperature;
    // Without an equilibrium that holds the heat the contents stay as the
    // balance left them.
    if (!split.Found()) {
        CalDevicePressure(kMediaFlashAgentMaxPressureSteps, dt);
        return;
    }
    m_vaporAmount = split.vapourShare * feed.moles;
    m_liquidAmount = feed.moles - m_vaporAmount;
    *GetPhaseComposition(MATERIAL_PHASE_LIQUID) = split.liquid;
    *GetPhaseComposition(MATERIAL_PHASE_GAS) = split.vapour;
    SetPhaseAmounts({m_liquidAmount, m_vaporAmount, GetSolidMole()});
    SetTemperature(split.temperature);
    Owner()->SetDevicePressureByPosition(Position(), P);
}

double CSimuMediaFlashAgent::SettlePressure(double moles, double dt, EquilibriumSplit& split,
                                            const std::function<EquilibriumSplit(double P)>& splitAt)
{
    const double P = SolveGasPressure(kMediaFlashAgentMaxPressureSteps, dt, [&](double trial) {
        const EquilibriumSplit atTrial = splitAt(trial);
        // A trial pressure without a split keeps the gas the balance left.
        if (!atTrial.Found())
            return GasState{GetGasMole(), Temperature()};
        return GasState{atTrial.vapourShare * moles, atTrial.temperature};
    });
    split = splitAt(P);
    return P;
}

double CSimuMediaFlashAgent::HeatToBoilUpTo(double T, double dt)
{
    const CBankCoefficientSwap lent = LendVesselCoefficients();
    StreamedContents contents = ContentsAfterStreams(dt);
    const double moles = contents.liquidMoles + contents.gasMoles;
    const double warmed = contents.liquidMoles * GetMaterialSetLiquidEnthalpy(&contents.liquid, T)
        + contents.gasMoles * GetMaterialSetGasEnthalpy(&contents.gas, T) - contents.heat;
    if (!Owner() || !(moles > 0) || !(Owner()->GetGasValidVolume() > 0))
        return warmed;
    MaterialSet z = MixMaterialSet(contents.liquid, contents.gas, contents.liquidMoles, contents.gasMoles);
    // What cannot stay liquid at T stands in the gas space whatever the
    // split: a liquid holding it would boil at no pressure a vessel has.
    const PartOfPhase aside = WhatCannotStayLiquid(z, T);
    const double standing = aside.share * moles;
    const double splitting = moles - standing;
    if (standing > 0.0) {
        for (const auto& [component, fraction] : aside.composition)
            z.erase(component);
        z = GetNormalizedMaterialSet(std::move(z));
    }
    const double standingHeat = standing > 0.0 ? standing * GetMaterialSetGasEnthalpy(&aside.composition, T) : 0.0;
    // The vapour share whose vapour the gas space takes at the pressure of
    // that split, as the flash's pressure law counts it (more vapour
    // splits off at a lower pressure, which holds less).
    const auto excess = [&](const EquilibriumSplit& split) {
        return split.vapourShare * splitting + standing - GasToStandAt(split.pressure, T, dt);
    };
    EquilibriumSplit low = SplitAtVapourShare(z, T, 0.0);
    EquilibriumSplit high = SplitAtVapourShare(z, T, 1.0);
    if (!low.Found() || !high.Found())
        return warmed;
    if (excess(high) <= 0) {
        low = high;
    } else if (excess(low) < 0) {
        for (int halving = 0; halving < kMediaFlashAgentMaxShareHalvings
                              && high.vapourShare - low.vapourShare > kMediaFlashAgentShareResolution;
             ++halving) {
            EquilibriumSplit middle = SplitAtVapourShare(z, T, 0.5 * (low.vapourShare + high.vapourShare));
            (excess(middle) > 0 ? high : low) = std::move(middle);
        }
    }
    // The end with no more vapour than the gas space takes.
    return splitting * low.MolarEnthalpy() + standingHeat - contents.heat;
}
