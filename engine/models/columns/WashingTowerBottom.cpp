/*
 * Keeps the mole and heat balance of the tower's bottom holdup over one time step. Port streams
 * and the liquid from the trays change the moles and composition of each phase while a running
 * enthalpy total gathers the heat they bring or remove. Temperature, density and level are then
 * derived from the totals in that order, each needing the one before. Gas arriving with a
 * process-gas feed stays out of this balance and is put on the stream that leads to the bottom
 * tray. The ports and geometry must be supplied by the tower before a step.
 */
#include "engine/models/columns/WashingTowerBottom.h"

#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/columns/ContentsTemperature.h"
#include "engine/models/columns/DistillationFeeds.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <numbers>

IMPLEMENT_DYNAMIC(CWashingTowerBottom, CSimuColumnPool)

namespace {

constexpr double kColdDensity = 100.0; // kg/m3, of the empty holdup
// The liquid volume alone when gas and liquid are held.
constexpr MaterialPhaseState kPhases[] = {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID};

} // namespace

// Seeds every lag stage with a default temperature, so the first step does not follow an undefined
// history.
CWashingTowerBottom::CWashingTowerBottom() : CSimuColumnPool("洗涤塔塔釜")
{
    m_density = kColdDensity;
    SetCompensateHistory(m_temperatureLag, equipment::kDefaultTemperature);
}

CWashingTowerBottom::~CWashingTowerBottom() = default;

void CWashingTowerBottom::DoSimulationOnce(double dt)
{
    // The process gas of an earlier step does not flow on.
    CSimuStream& processGas = *ProcessGasStream();
    processGas.SetMoleFlow(0.0);
    processGas.SetMassFlow(0.0);

    const double heldBefore = m_moles[0] + m_moles[1] + m_moles[2];
    // Total heat held at the start of the step: enthalpy per mole times moles. It must be taken
    // before any stream changes the moles or the composition.
    double enthalpy = GetMixPMaterialSetEnthalpy(m_temperature, GetPhaseList()) * heldBefore;
    std::vector<CSimuStream*> processGasFeeds;
    for (const Port& port : m_ports) {
        CSimuStream* stream = port.point->GetLinkStream();
        // Written as a negated comparison so that a NaN flow is skipped along with zero and
        // negative ones.
        if (stream == nullptr || !(stream->MoleFlow() > 0.0))
            continue;
        const double direction = port.point->GetStreamDirection() == 1 ? 1.0 : -1.0;
        // Applies to inward flow alone; a process-gas point that points outward draws gas from the
        // holdup like any other outlet.
        const bool processGas = port.processGas && direction > 0.0;
        if (processGas)
            processGasFeeds.push_back(stream);
        TakeStream(*stream, stream->MoleFlow() * direction * dt, processGas, enthalpy);
    }
    SendProcessGas(processGasFeeds, dt);
    // The liquid falling from the bottom tray, whatever it carries.
    for (CSimuStream* inlet : Inlets()) {
        if (inlet != nullptr)
            TakeStream(*inlet, inlet->MoleFlow() * dt, false, enthalpy);
    }
    // Removes negative amounts before the totals are formed, so the later divisions and properties
    // do not see them.
    for (double& moles : m_moles)
        moles = std::max(moles, 0.0);

    // Must precede the temperature and density calls, which both read the phase list.
    ListPhaseAmounts(*this, m_moles[MATERIAL_PHASE_LIQUID], m_moles[MATERIAL_PHASE_GAS], m_moles[MATERIAL_PHASE_SOLID]);
    const double held = m_moles[0] + m_moles[1] + m_moles[2];
    m_temperature = FollowContentsTemperature(*GetPhaseList(), enthalpy, held,
                                              CHolderScale::Cylinder(m_radius, m_bottomHeight), m_temperature,
                                              m_temperatureLag);
    m_density = GetMixPMaterialSetDensity(GetPhaseList(), kLiquidVolumeDensity, m_temperature, m_pressure);
    UpdateLevel(held);
}

// Handles each phase separately and updates the held amount at once, so a later port sees what
// earlier ones left. With 3 mol of liquid held, an outlet asking for 10 mol at a liquid fraction
// of 0.5 gets 3, not 5. Heat is counted for the limited amount, which keeps the mole and heat
// balances in step.
void CWashingTowerBottom::TakeStream(CSimuStream& stream, double amount, bool processGas, double& enthalpy)
{
    const double temperature = stream.Temperature();
    for (MaterialPhaseState phase : kPhases) {
        const double fraction = stream.GetPhaseFraction(phase);
        if (!(fraction > 0.0))
            continue;
        if (processGas && phase == MATERIAL_PHASE_GAS)
            continue; // it goes on to the bottom tray
        const MaterialSet& fed = *stream.GetPhaseComposition(phase);
        double& held = m_moles[phase];
        // An outlet takes no more of a phase than is held.
        const double moles = amount > 0.0 ? amount * fraction : -std::min(-amount * fraction, std::max(held, 0.0));
        enthalpy += GetPhaseEnthalpy(temperature, phase, &fed) * moles;
        MaterialSet& own = *GetPhaseComposition(phase);
        // Uses the amount held before this stream, so it must come before the addition below. With
        // 30 mol held and 10 mol fed, the old composition weighs three to one.
        UpdateMaterialSet(&own, MixMaterialSet(own, fed, held, moles));
        held += moles;
    }
}

void CWashingTowerBottom::SendProcessGas(const std::vector<CSimuStream*>& feeds, double dt)
{
    const PhaseFeed gas = GatherPhaseFeed(feeds, MATERIAL_PHASE_GAS, dt);
    if (!(gas.moles > 0.0))
        return;
    // One feed's gas goes up at its own temperature; several mix, with
    // their heat.
    double temperature = feeds.front()->Temperature();
    if (feeds.size() > 1) {
        // The first feed's temperature serves as the starting value and also as the result if the
        // search finds none.
        const double mixed = CalGasTbyH(&gas.composition, gas.enthalpy / gas.moles, temperature);
        if (mixed != kNoTemperature)
            temperature = mixed;
    }
    CSimuStream& stream = *ProcessGasStream();
    stream.SetMoleFlow(gas.moles);
    // Molecular weight is in grams per mole, hence the division: 100 mol at 29 g/mol give 2.9 kg.
    stream.SetMassFlow(GetMaterialSetMolecularWeight(&gas.composition) * gas.moles / 1000.0);
    stream.SetPhaseState(MATERIAL_PHASE_GAS);
    stream.SetTemperature(temperature);
    stream.SetPhaseMaterialSet(&gas.composition, 1.0, MATERIAL_PHASE_GAS);
}

// Treats the holdup as an upright cylinder. With a radius of 1.3 m the area is about 5.31 m2, so
// 5310 kg at 1000 kg/m3 stand 1 m high, which is 20 % of a 5 m bottom. A zero density, area or
// bottom height gives 0 instead of a division by zero.
void CWashingTowerBottom::UpdateLevel(double moles)
{
    const double kilograms = GetMixPMaterialSetMolecularWeight(GetPhaseList()) * moles / 1000.0;
    const double area = std::numbers::pi * m_radius * m_radius;
    m_levelHeight = m_density > 0.0 && area > 0.0 ? kilograms / m_density / area : 0.0;
    m_level = m_bottomHeight > 0.0 ? m_levelHeight / m_bottomHeight * 100.0 : 0.0;
}

// Level and elevation add up to one column of liquid: a level of 1 m in a tower standing 2 m up
// counts as 3 m. An empty holdup still adds the elevation's head.
double CWashingTowerBottom::OutletPressure(double elevation) const
{
    return m_pressure + equipment::kGravity * m_density * (m_levelHeight + elevation);
}

void CWashingTowerBottom::SetPoolPressure(double base, double dP)
{
    m_pressure = base + dP;
}

void CWashingTowerBottom::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, *GetPhaseList(), m_moles[0] + m_moles[1] + m_moles[2]);
}

// Gathers the outward ports and limits them together against the moles of the three phases, since
// they draw on the same contents.
void CWashingTowerBottom::LimitOutflows(double dt)
{
    std::vector<CSimuConnPoint*> outlets;
    for (const Port& port : m_ports)
        if (port.point->GetStreamDirection() != 1)
            outlets.push_back(port.point);
    LimitOutletLines(outlets, m_moles[0] + m_moles[1] + m_moles[2], dt);
}

// Clears the moles and the phase list together so they cannot disagree. The lag is refilled too,
// otherwise the temperature would still be pulled toward the previous run. The ports stay as they
// were bound.
void CWashingTowerBottom::ResetSystemCoolCondition()
{
    m_density = kColdDensity;
    m_levelHeight = 0.0;
    m_level = 0.0;
    m_moles = {};
    m_temperature = m_initialTemperature;
    m_pressure = m_initialPressure;
    ClearMixPMaterialSet();
    SetCompensateHistory(m_temperatureLag, m_initialTemperature);
}

// Covers the numbers alone; the phase compositions are saved and loaded separately by the tower.
// Both branches must keep the same field order.
void CWashingTowerBottom::SerializeState(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_density << m_levelHeight << m_level << m_moles[MATERIAL_PHASE_LIQUID] << m_moles[MATERIAL_PHASE_GAS]
           << m_moles[MATERIAL_PHASE_SOLID] << m_temperature << m_pressure;
        return;
    }
    ar >> m_density >> m_levelHeight >> m_level >> m_moles[MATERIAL_PHASE_LIQUID] >> m_moles[MATERIAL_PHASE_GAS] >>
        m_moles[MATERIAL_PHASE_SOLID] >> m_temperature >> m_pressure;
}

// Kept apart from SerializeState because the tower's record places the top state between the two.
// Changing kLagStages changes the record's length.
void CWashingTowerBottom::SerializeLag(CArchive& ar)
{
    if (ar.IsStoring())
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
    else
        ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
}
