/*
 * Steps one tray that holds no material between steps, so its state is rebuilt from the feeds each
 * time. The condensable gas is first condensed into the liquid, then the heat above the bubble
 * point boils part of the mixture off again. What remains goes out on m_liquidDown and what rises
 * on m_gasUp. DoSimulationOnce works at the pressure SetTrayPressure left, and SetTrayPressure in
 * turn reads the vapour flag and bubble temperature that step left, so the step comes first and
 * the pressure after it.
 */
#include "engine/models/columns/SimuDISC001Tray.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/columns/DistillationFeeds.h"
#include "engine/models/columns/InternalStream.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuDISC001Tray, CSimuColumnTray, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr double kDISC001TrayPressureLagSteps = 60.0;
constexpr int kDISC001TrayPressureLagOrder = 2;
// A tray without a bubble point marks its bubble temperature this far above
// its temperature.
constexpr double kDISC001TrayNoBubbleMargin = 20.0;

// The division by 1000 turns grams into kilograms: 50 mol at 18 g/mol give 0.9 kg.
double MassOf(const MaterialSet& composition, double moles)
{
    return GetMaterialSetMolecularWeight(&composition) * moles / 1000.0;
}

} // namespace

CSimuDISC001Tray::CSimuDISC001Tray() : CSimuColumnTray("精馏塔塔板") {}

CSimuDISC001Tray::~CSimuDISC001Tray() = default;

void CSimuDISC001Tray::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        // Fields are read back in exactly this order. The bubble temperature is not recorded,
        // since DoSimulationOnce sets it on every path.
        ar << std::int32_t{0} << m_pressure << m_temperature << m_initialTemperature << m_initialPressure
           << m_efficiency << static_cast<BYTE>(m_vapourPassed ? 1 : 0);
        WriteInternalStream(ar, m_gasUp.get());
        WriteInternalStream(ar, m_liquidDown.get());
        WriteCompensateHistory(ar, m_pressureLag, kLagStages);
        return;
    }
    std::int32_t version = 0;
    // The flag is stored as one byte, so it must be read into a BYTE and not straight into the
    // bool.
    BYTE vapourPassed = 0;
    ar >> version >> m_pressure >> m_temperature >> m_initialTemperature >> m_initialPressure >> m_efficiency >>
        vapourPassed;
    m_vapourPassed = vapourPassed != 0;
    ReadInternalStream(ar, m_gasUp.get());
    ReadInternalStream(ar, m_liquidDown.get());
    ReadCompensateHistory(ar, m_pressureLag, kLagStages);
}

void CSimuDISC001Tray::ResetSystemCoolCondition()
{
    m_pressure = m_initialPressure;
    m_temperature = m_initialTemperature;
    m_bubbleTemperature = m_initialTemperature;
    m_vapourPassed = false;
    ResetInternalStream(*m_liquidDown, m_initialTemperature, MATERIAL_PHASE_LIQUID);
    ResetInternalStream(*m_gasUp, m_initialTemperature, MATERIAL_PHASE_GAS);
    m_pressureLag.fill({});
    ClearMixPMaterialSet();
}

// Both streams leave at m_temperature, so the tray's temperature must be settled before this is
// called.
void CSimuDISC001Tray::PassFeedsThrough(double liquidMoles, MaterialSet liquid, double gasMoles, MaterialSet gas)
{
    CarryPhaseOnInternalStream(*m_liquidDown, liquidMoles, MassOf(liquid, liquidMoles), m_temperature, liquid,
                               MATERIAL_PHASE_LIQUID);
    CarryPhaseOnInternalStream(*m_gasUp, gasMoles, MassOf(gas, gasMoles), m_temperature, gas, MATERIAL_PHASE_GAS);
}

MaterialSet CSimuDISC001Tray::TrayVapour(const MaterialSet& condensable, MaterialSet equilibrium) const
{
    const double efficiency = std::clamp(m_efficiency, 0.0, 1.0);
    for (auto& [component, fraction] : equilibrium) {
        const auto fed = condensable.find(component);
        // A component the condensable gas did not bring has no entering fraction to start from, so
        // it keeps its equilibrium value.
        if (fraction == 0.0 || fed == condensable.end())
            continue;
        fraction = std::clamp(fed->second + efficiency * (fraction - fed->second), 0.0, 1.0);
    }
    return equilibrium;
}

void CSimuDISC001Tray::DoSimulationOnce(double dt)
{
    // The bubble point is sought from the temperature the last step left,
    // which the tray's record keeps (after a boiling step it is the bubble
    // point), so a tray read back from its file steps on exactly as the one
    // it was saved from.
    const double bubbleGuess = m_temperature;
    PhaseFeed liquid = GatherPhaseFeed(m_feeds, MATERIAL_PHASE_LIQUID, dt);
    PhaseFeed gas = GatherPhaseFeed(m_feeds, MATERIAL_PHASE_GAS, dt);

    // A phase with no moles keeps its earlier composition and is listed with a zero amount. The
    // temperature solves below work from this list, so it must be renewed whenever moles move
    // between the phases.
    const auto listFeeds = [&] {
        if (liquid.moles > 0.0)
            m_liquidSet = liquid.composition;
        if (gas.moles > 0.0)
            m_gasSet = gas.composition;
        ListPhaseAmounts(*this, liquid.moles, gas.moles, 0.0);
    };
    listFeeds();
    const double fed = liquid.moles + gas.moles;
    if (fed > 0.0) {
        // The feeds' mixed temperature is the one at which the listed phases hold their combined
        // enthalpy. If none is found, the tray keeps its last temperature.
        const double t = CalMixPMaterialSetTbyH(GetPhaseList(), (liquid.enthalpy + gas.enthalpy) / fed, m_temperature);
        if (t != kNoTemperature)
            m_temperature = t;
    }
    // A light gas the liquid carries rises with the gas, and neither
    // condenses: as a liquid it would set the bubble point far below
    // anything fed.
    if (RaiseWhatCannotStayLiquid(liquid, gas, m_temperature))
        listFeeds();
    const CondensableSplit split = SplitNonCondensables(gas.composition, m_nonCondensables, m_temperature, m_pressure);
    const double nonCondensable = split.nonCondensableShare * gas.moles;
    m_vapourPassed = false;

    // Without liquid, or without gas that can condense, the phases have nothing to exchange. The
    // vapour flag stays false here even when gas passes, so SetTrayPressure lets the pressure drop
    // fade.
    if (liquid.moles <= 0.0 || gas.moles <= nonCondensable) {
        PassFeedsThrough(liquid.moles, liquid.composition, gas.moles, gas.composition);
        m_bubbleTemperature = m_temperature + kDISC001TrayNoBubbleMargin;
        return;
    }

    // The condensable gas condenses into the liquid.
    const double condensed = gas.moles - nonCondensable;
    m_liquidSet = MixMaterialSet(liquid.composition, split.condensable, liquid.moles, condensed);
    const double held = liquid.moles + condensed;
    const double enthalpy = liquid.enthalpy + gas.enthalpy;
    // The non-condensable gas keeps its own heat at the mixed temperature; the rest, including
    // what the condensing gas brought, belongs to the liquid.
    const double liquidEnthalpy =
        enthalpy - GetMaterialSetGasEnthalpy(&split.nonCondensable, m_temperature) * nonCondensable;

    MaterialSet equilibrium;
    const double bubble = CalBubblePointT(&m_liquidSet, &equilibrium, m_pressure, bubbleGuess);
    if (bubble == kNoTemperature) {
        m_bubbleTemperature = m_temperature + kDISC001TrayNoBubbleMargin;
        PassFeedsThrough(liquid.moles, liquid.composition, gas.moles, gas.composition);
        // Gas beyond the non-condensable part is certain here, so vapour does pass.
        m_vapourPassed = true;
        return;
    }
    m_bubbleTemperature = bubble;
    m_gasSet = equilibrium;

    // Heat left once all the liquid stands at its bubble point; only this can boil anything off.
    const double surplus = liquidEnthalpy - GetMaterialSetLiquidEnthalpy(&m_liquidSet, bubble) * held;
    if (surplus <= 0.0) {
        // Sub-cooled: nothing boils, only the non-condensable gas rises.
        m_gasSet = split.nonCondensable;
        ListPhaseAmounts(*this, held, nonCondensable, 0.0);
        // Solved again because the condensed gas is now listed as liquid, and its heat of
        // condensation warms the tray.
        const double t = CalMixPMaterialSetTbyH(GetPhaseList(), enthalpy / fed, m_temperature);
        if (t != kNoTemperature)
            m_temperature = t;
        MaterialSet down = m_liquidSet;
        MaterialSet up = split.nonCondensable;
        CarryPhaseOnInternalStream(*m_liquidDown, held, MassOf(down, held), m_temperature, down,
                                   MATERIAL_PHASE_LIQUID);
        CarryPhaseOnInternalStream(*m_gasUp, nonCondensable, MassOf(up, nonCondensable), m_temperature, up,
                                   MATERIAL_PHASE_GAS);
        m_vapourPassed = nonCondensable > 0.0;
        return;
    }

    m_temperature = bubble;
    const double latent =
        GetMaterialSetGasEnthalpy(&equilibrium, bubble) - GetMaterialSetLiquidEnthalpy(&equilibrium, bubble);
    // A surplus of 80000 J over a latent heat of 40000 J/mol boils 2 mol, capped at the liquid
    // held. A latent heat that is not positive boils nothing.
    const double vapour = latent > 0.0 ? std::clamp(surplus / latent, 0.0, held) : 0.0;
    // No component leaves as vapour more than the liquid holds of it.
    const auto [boiled, boiledMoles] =
        TakeAtMostHeld(m_liquidSet, held, TrayVapour(split.condensable, equilibrium), vapour);
    // Mixing in a negative amount takes the vapour's components out of the liquid.
    MaterialSet stripped = MixMaterialSet(m_liquidSet, boiled, held, -boiledMoles);
    m_gasSet = MixMaterialSet(boiled, split.nonCondensable, boiledMoles, nonCondensable);
    const double down = held - boiledMoles;
    const double up = boiledMoles + nonCondensable;
    CarryPhaseOnInternalStream(*m_liquidDown, down, MassOf(stripped, down), m_temperature, stripped,
                               MATERIAL_PHASE_LIQUID);
    MaterialSet rising = m_gasSet;
    CarryPhaseOnInternalStream(*m_gasUp, up, MassOf(rising, up), m_temperature, rising, MATERIAL_PHASE_GAS);
    m_vapourPassed = true;
}

// Sets the pressure to the base plus the lagged drop, then moves a boiling tray to its new bubble
// point.
void CSimuDISC001Tray::SetTrayPressure(double base, double dP)
{
    if (!m_vapourPassed) {
        // Zero is fed through the same lag history, so the drop dies away gradually instead of
        // vanishing in one step.
        m_pressure
            = base
              + DoDynamicCompensate(0.0, kDISC001TrayPressureLagSteps, kDISC001TrayPressureLagOrder, m_pressureLag);
        return;
    }
    m_pressure
        = base + DoDynamicCompensate(dP, kDISC001TrayPressureLagSteps, kDISC001TrayPressureLagOrder, m_pressureLag);
    // A sub-cooled tray, or one marked as having no bubble point, keeps its temperature whatever
    // the pressure does.
    if (m_bubbleTemperature > m_temperature)
        return;
    MaterialSet equilibrium;
    const double bubble = CalBubblePointT(&m_liquidSet, &equilibrium, m_pressure, m_bubbleTemperature);
    if (bubble == kNoTemperature) {
        m_bubbleTemperature = m_temperature;
        return;
    }
    // The tray holds nothing between steps and rebuilds its state from its
    // feeds in the next, so standing its boiling liquid at the bubble point
    // of the new pressure makes no heat.
    m_bubbleTemperature = bubble;
    // The next step starts its bubble point search from this temperature.
    m_temperature = bubble;
}
