/*
 * Steps the holdup at the foot of a column section and passes pure gas straight through it.
 * DoSimulationOnce opens a balance of moles and enthalpy from the present contents, adds the
 * inlets, takes off the outlets, then writes back the amount, a lagged temperature, the density
 * and the level, and puts the passing gas on m_gasUp. The phase compositions are changed in place
 * while the balance runs, so they agree with m_amount again only once the step has finished.
 * SetPoolPressure reads the gas flow and the amount a step leaves, so it belongs after the step.
 */
#include "engine/models/columns/SimuAbsorptionTowerPool.h"

#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/columns/InternalStream.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuAbsorptionTowerPool, CSimuColumnPool, 0)

namespace {

constexpr double kAbsorptionTowerPoolTemperatureLagSteps = 3.0;
constexpr double kAbsorptionTowerPoolPressureLagSteps = 60.0;
constexpr int kAbsorptionTowerPoolLagOrder = 2;
constexpr int kAbsorptionTowerPoolLagStages = 5;
// A phase missing here would start each step with zero held moles and so vanish from the new
// amount.
constexpr MaterialPhaseState kPhaseOrder[] = {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_SOLID, MATERIAL_PHASE_GAS};

// Gives both values of each stage the same number, which is a lag at rest. With zeroed stages the
// first compensated temperatures would have to climb from 0.
std::array<CompensateStage, 5> SettledStageLag(double value)
{
    std::array<CompensateStage, 5> lag;
    lag.fill({value, value});
    return lag;
}

} // namespace

CSimuAbsorptionTowerPool::CSimuAbsorptionTowerPool()
    : CSimuColumnPool("吸收塔Pool"), m_temperatureLag(SettledStageLag(equipment::kDefaultTemperature))
{
}

CSimuAbsorptionTowerPool::~CSimuAbsorptionTowerPool() = default;

void CSimuAbsorptionTowerPool::Serialize(CArchive& ar)
{
    // Goes straight to the connected-device part, so the inherited pool fields are written here
    // beside the pool's own. Reading has to follow exactly the same order.
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_radius << m_bottomHeight << m_initialTemperature << m_initialPressure << m_pressure
           << m_temperature << m_amount << m_density << m_level;
        WriteInternalStream(ar, m_gasUp.get());
        WriteCompensateHistory(ar, m_temperatureLag, kAbsorptionTowerPoolLagStages);
        WriteCompensateHistory(ar, m_pressureLag, kAbsorptionTowerPoolLagStages);
        SaveMixPMaterialSet(ar);
        return;
    }
    std::int32_t version = 0;
    // The version is read to step over it; no branch depends on its value.
    ar >> version >> m_radius >> m_bottomHeight >> m_initialTemperature >> m_initialPressure >> m_pressure >>
        m_temperature >> m_amount >> m_density >> m_level;
    ReadInternalStream(ar, m_gasUp.get());
    ReadCompensateHistory(ar, m_temperatureLag, kAbsorptionTowerPoolLagStages);
    ReadCompensateHistory(ar, m_pressureLag, kAbsorptionTowerPoolLagStages);
    LoadMixPMaterialSet(ar);
}

void CSimuAbsorptionTowerPool::TakeInlet(CSimuStream& inlet, double dt, Held& held, PassingGas& passing)
{
    for (MaterialPhaseState phase : kPhaseOrder) {
        const double amount = inlet.MoleFlow() * dt * inlet.GetPhaseFraction(phase);
        if (amount <= 0.0)
            continue;
        const MaterialSet* fed = inlet.GetPhaseComposition(phase);
        const double enthalpy = GetPhaseEnthalpy(inlet.Temperature(), phase, fed) * amount;
        // Only a fraction of exactly 1.0 bubbles through. An inlet that is 0.98 gas has that gas
        // mixed into the holdup instead.
        if (phase == MATERIAL_PHASE_GAS && inlet.GetPhaseFraction(phase) == 1.0) {
            passing.enthalpy += enthalpy;
            passing.composition = MixMaterialSet(std::move(passing.composition), *fed, passing.moles, amount);
            passing.moles += amount;
            continue;
        }
        held.enthalpy += enthalpy;
        MaterialSet& own = *GetPhaseComposition(phase);
        // The mix is weighted by the moles held so far, so the count may grow only afterwards.
        // With 6 mol held at 0.5 of a component and 2 mol fed at 0.1, it ends at (3 + 0.2) / 8 =
        // 0.4.
        own = MixMaterialSet(std::move(own), *fed, held.moles[phase], amount);
        held.moles[phase] += amount;
    }
}

// Limits the draw component by component, so the total can fall short of the request. From 10 mol
// of liquid at 0.9 A and 0.1 B, an outlet asking 4 mol at 0.5 each takes 2 of A but only 1 of B: 3
// mol are drawn and 7 mol of A remain.
void CSimuAbsorptionTowerPool::GiveOutlet(CSimuStream& outlet, double dt, Held& held)
{
    for (MaterialPhaseState phase : kPhaseOrder) {
        const double wanted = outlet.MoleFlow() * dt * outlet.GetPhaseFraction(phase);
        if (wanted <= 0.0)
            continue;
        MaterialSet& own = *GetPhaseComposition(phase);
        const MaterialSet* asked = outlet.GetPhaseComposition(phase);
        double drawn = 0.0;
        for (auto& [component, fraction] : own) {
            const auto share = asked->find(component);
            if (share == asked->end())
                continue;
            const double present = fraction * held.moles[phase];
            const double taken = std::clamp(wanted * share->second, 0.0, std::max(present, 0.0));
            fraction = present - taken; // an amount until normalised below
            drawn += taken;
        }
        held.enthalpy -= GetPhaseEnthalpy(outlet.Temperature(), phase, asked) * drawn;
        // Entries the outlet did not ask for are still fractions. They become amounts too, so the
        // whole set is on one scale when it is normalised; held.moles must still be the old count
        // here.
        for (auto& [component, fraction] : own) {
            if (!asked->contains(component))
                fraction *= held.moles[phase];
        }
        NormalizeMaterialFractions(&own);
        held.moles[phase] = std::max(0.0, held.moles[phase] - drawn);
    }
}

void CSimuAbsorptionTowerPool::DoSimulationOnce(double dt)
{
    PassingGas passing;
    double gasTemperature = m_gasUp->Temperature();
    Held held;
    held.enthalpy = GetMixPMaterialSetEnthalpy(m_temperature, GetPhaseList()) * m_amount;
    for (MaterialPhaseState phase : kPhaseOrder)
        held.moles[phase] = m_amount * GetPhaseFraction(phase);

    for (CSimuStream* inlet : m_inlets) {
        if (inlet != nullptr && inlet->MoleFlow() != 0.0)
            TakeInlet(*inlet, dt, held, passing);
    }
    for (CSimuStream* outlet : m_outlets) {
        if (outlet != nullptr && outlet->MoleFlow() != 0.0)
            GiveOutlet(*outlet, dt, held);
    }
    const double liquid = held.moles[MATERIAL_PHASE_LIQUID];
    const double gas = held.moles[MATERIAL_PHASE_GAS];
    const double solid = held.moles[MATERIAL_PHASE_SOLID];
    ListPhaseAmounts(*this, liquid, gas, solid);
    m_amount = liquid + gas + solid;

    // An amount the scale does not count as held leaves the temperature alone and is never divided
    // by. When no temperature is found, the lag is not advanced either.
    if (Scale().Holds(m_amount)) {
        const double t = CalMixPMaterialSetTbyH(GetPhaseList(), held.enthalpy / m_amount, m_temperature);
        if (t != kNoTemperature)
            m_temperature = DoDynamicCompensate(t, kAbsorptionTowerPoolTemperatureLagSteps,
                                                kAbsorptionTowerPoolLagOrder, m_temperatureLag);
    }
    // With no gas passing, the gas-up stream keeps its previous temperature, which is otherwise
    // the starting guess of the search.
    if (passing.moles > 0.0) {
        const double t = CalGasTbyH(&passing.composition, passing.enthalpy / passing.moles, gasTemperature);
        if (t != kNoTemperature)
            gasTemperature = t;
    }
    m_density = GetMixPMaterialSetDensity(GetPhaseList(), 1, m_temperature, m_pressure);
    UpdateLevel();

    CarryPhaseOnInternalStream(*m_gasUp, passing.moles,
                               GetMaterialSetMolecularWeight(&passing.composition) * passing.moles / 1000.0,
                               gasTemperature, passing.composition, MATERIAL_PHASE_GAS);
    m_gasUp->SetPhaseState(MATERIAL_PHASE_GAS);
    // The outlets carry the liquid they took when the tick began: the forks
    // behind them hand on just that.
    for (CSimuStream* outlet : m_outlets)
        if (CSimuStreamLine* line = outlet ? outlet->GetOwner() : nullptr)
            line->SetIsDissolveState(1);
}

void CSimuAbsorptionTowerPool::UpdateLevel()
{
    m_level = LevelOfMass(GetMixPMaterialSetMolecularWeight(GetPhaseList()) * m_amount / 1000.0);
}

void CSimuAbsorptionTowerPool::SetPoolPressure(double base, double dP)
{
    const bool bubbling = m_gasUp->MoleFlow() > 0.0 && m_amount > 0.0;
    m_pressure = base
                 + DoDynamicCompensate(bubbling ? dP : 0.0, kAbsorptionTowerPoolPressureLagSteps,
                                       kAbsorptionTowerPoolLagOrder, m_pressureLag);
}

void CSimuAbsorptionTowerPool::ResetSystemCoolCondition()
{
    m_pressure = m_initialPressure;
    m_temperature = m_initialTemperature;
    m_amount = 0.0;
    m_density = 1000.0;
    m_level = 0.0;
    // The temperature lag restarts at rest and the pressure lag at zero drop, so nothing from the
    // earlier run leaks into the next steps.
    m_temperatureLag = SettledStageLag(m_initialTemperature);
    m_pressureLag.fill({});
    ClearMixPMaterialSet();
    ResetInternalStream(*m_gasUp, m_initialTemperature, MATERIAL_PHASE_GAS);
}

void CSimuAbsorptionTowerPool::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, m_phaseList, m_amount);
}

void CSimuAbsorptionTowerPool::LimitOutflows(double dt)
{
    LimitOutletStreams(m_outlets, m_amount, dt);
}
