/*
 * Advances a stirred liquid holdup with one feed and one outlet. The binding step finds the two
 * streams by the position of their points, and the simulation step, the outflow limit and the
 * material queries rely on those pointers. Mass leads: the step integrates it from the mass flows
 * and derives the level and moles from it, while the liquid set holds only mole fractions.
 * Temperature comes from an enthalpy balance solved twice, once after mixing and once after the
 * reactions. A reset only empties the vessel and raises the first-run flag; the next connected
 * step then applies the initial values.
 */
#include "engine/models/reactors/SimuReactor.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/LiquidFeed.h"
#include "engine/models/reactors/HoldupMixing.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuReactor, CSimuEquipment, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kReactorRegistration(SIMUOBJECT_REACTOR, SimuObjectKind::Device,
                                                       &CreateSimuObject<CSimuReactor>);

constexpr std::int32_t kReactorVersion = 0;
constexpr const char* kReactorCaption = "反应器";
constexpr double kReactorLagSteps = 2.0;
constexpr int kReactorLagOrder = 2;

} // namespace

CSimuReactor::CSimuReactor() : CSimuEquipment(kReactorCaption)
{
    // Every stage gets the same pair of values, so the lag starts at rest. The settings still have
    // their defaults here; Create and the first step fill it again with the values set by then.
    m_lag.fill({m_settings.initialTemperature, m_settings.initialTemperature});
}

CSimuReactor::CSimuReactor(DWORD id) : CSimuEquipment(id, kReactorCaption)
{
    m_lag.fill({m_settings.initialTemperature, m_settings.initialTemperature});
}

void CSimuReactor::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    // The properties are given the addresses of the state and settings fields, so those structs
    // must be changed in place and not moved while the properties exist.
    AddDoubleProperty(2, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(3, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(4, "液位", &m_state.level, "%");
    m_compositionProperty = AddProperty(
        std::make_unique<CSimuPropertyListComposition>(engine->GetnerateNewPropertyID(), 5, "组份", GetPhaseList()),
        "水 Water", true);
    AddDoubleProperty(6, "半径", &m_settings.radius, "m");
    AddDoubleProperty(7, "高度", &m_settings.height, "m");
    AddDoubleProperty(8, "初始压强", &m_settings.initialPressure, "Pa");
    AddDoubleProperty(9, "初始温度", &m_settings.initialTemperature, "C");
    AddDoubleProperty(10, "最大压力", &m_settings.maxPressure, "Pa");
    AddDoubleProperty(11, "离地高度", &m_settings.aboveGround, "m");
}

void CSimuReactor::CreateDefaultComponent()
{
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(SIMUOBJECT_REACTOR));
}

void CSimuReactor::Create()
{
    CSimuConnDevice::Create();
    m_lag.fill({m_settings.initialTemperature, m_settings.initialTemperature});
}

void CSimuReactor::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        // The reading branch below takes the fields back in exactly this order. The stream carries
        // no field names, so a field added or moved on one side shifts all that follow.
        ar << kReactorVersion << m_settings.aboveGround << m_state.pressure << m_state.temperature << m_state.level
           << m_settings.radius << m_settings.height << m_state.volume << m_state.mass << m_state.moles
           << m_settings.maxPressure << m_settings.initialPressure << m_settings.initialTemperature
           << m_state.molarEnthalpy << m_state.firstRun;
        WriteCompensateHistory(ar, m_lag, kLagStages);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        SaveReactions(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_settings.aboveGround >> m_state.pressure >> m_state.temperature >> m_state.level
        >> m_settings.radius >> m_settings.height >> m_state.volume >> m_state.mass >> m_state.moles
        >> m_settings.maxPressure >> m_settings.initialPressure >> m_settings.initialTemperature
        >> m_state.molarEnthalpy >> m_state.firstRun;
    ReadCompensateHistory(ar, m_lag, kLagStages);
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
    LoadReactions(ar);
    // Comes last because the species map depends on the reactions, which have just been loaded.
    RebuildSpeciesMap();
}

CSimuReactor::Role CSimuReactor::RoleOf(const CSimuConnPoint* point)
{
    // Exact comparison works because 0, 0.5 and 1 have exact binary forms. A point set even
    // slightly off these places has no role and stays unbound.
    if (!point || point->X() != 0.5 || point->Y() != 0.0)
        return kNoRole;
    if (point->Z() == 1.0)
        return kFeed;
    return point->Z() == 0.0 ? kOutlet : kNoRole;
}

bool CSimuReactor::DoInitialize()
{
    // Cleared first, so that a point which has lost its stream leaves null here and the step sees
    // the reactor as unconnected. If two points share a role, the later one in the list wins.
    m_feed = nullptr;
    m_outlet = nullptr;
    for (CSimuConnPoint* point : GetConnPointList()) {
        switch (RoleOf(point)) {
        case kFeed: m_feed = point->GetLinkStream(); break;
        case kOutlet: m_outlet = point->GetLinkStream(); break;
        case kNoRole: break;
        }
    }
    return true;
}

void CSimuReactor::DoConfigure()
{
    flow::OpenPropertyEditor(*this, this);
}

void CSimuReactor::DoParameterConfigure()
{
    EditReactionList();
}

double CSimuReactor::HoldupDensity(double t, double p) const
{
    return GetMaterialSetDensity(GetPhaseComposition(MATERIAL_PHASE_LIQUID), MATERIAL_PHASE_LIQUID, t, p);
}

double CSimuReactor::Pressure(CSimuConnPoint* point)
{
    switch (RoleOf(point)) {
    // A full vessel shows its maximum pressure to the feed, although the state's own pressure does
    // not rise.
    case kFeed: return IsFullLevel(m_state.level) ? m_settings.maxPressure : m_state.pressure;
    case kOutlet:
        // The liquid column counts from the ground: at level 50, height 3 m, 1 m above ground and
        // 1000 kg/m3 it is 2.5 m, about 24.5 kPa on top of the vessel pressure.
        return m_state.pressure +
               kGravity * HoldupDensity(m_state.temperature, m_state.pressure) *
                   (m_state.level / 100.0 * m_settings.height + m_settings.aboveGround);
    case kNoRole: break;
    }
    return kDefaultPressure;
}

bool CSimuReactor::hasMaterial(CSimuConnPoint* point)
{
    return m_outlet && point && point->GetLinkStream() == m_outlet && m_state.level > 0.0;
}

bool CSimuReactor::hasStorageSpace(CSimuConnPoint* point)
{
    return m_feed && point && point->GetLinkStream() == m_feed;
}

void CSimuReactor::DoSimulationOnce(double dt)
{
    if (!m_feed || !m_outlet) {
        // The reset raises firstRun, so later unconnected steps skip this and the reactor is reset
        // just once.
        if (!m_state.firstRun)
            CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    if (m_state.firstRun) {
        m_state.pressure = m_settings.initialPressure;
        m_state.temperature = m_settings.initialTemperature;
        m_lag.fill({m_settings.initialTemperature, m_settings.initialTemperature});
        m_state.firstRun = false;
    }
    // The reactor holds liquid only: the gas its feed brings, it lets off.
    const LiquidFeed feed = SplitLiquidFeed(m_feed, m_state.temperature);
    CountDropped(feed.gas, feed.gasMoles);
    const MaterialSet& fed = feed.liquid;
    if (fed.empty())
        return;
    const double nIn = feed.liquidMoles;
    const double nOut = m_outlet->MoleFlow();
    MaterialSet& holdup = m_liquidSet;

    // Taken before the balance changes the fractions, since the heat balance further down needs
    // the enthalpy of the old contents at the old temperature.
    m_state.molarEnthalpy = GetMaterialSetLiquidEnthalpy(&holdup, m_state.temperature);
    DoMaterialBalance(fed, *m_outlet->GetPhaseComposition(MATERIAL_PHASE_LIQUID), nIn, nOut);
    // Stream flows count as the amount moved in this step, so they enter without a factor dt.
    m_state.mass += feed.liquidMass - m_outlet->MassFlow();

    // The density of the fixed state: the level and the capacity do not
    // follow the temperature.
    const double density = HoldupDensity(kDefaultTemperature, kDefaultPressure);
    const double r = m_settings.radius;
    const double height = m_settings.height;
    m_state.volume = std::numbers::pi * r * r * height;
    // With radius 1 m, height 3 m and 1000 kg/m3 the vessel has 9.42 m3 and holds about 9425 kg; a
    // mass of 4712 kg then gives a level of 50 %.
    const double capacity = m_state.volume * density;
    // The excess is counted in moles: kg times 1000 over g/mol, so 18 kg too much of a liquid of
    // 18 g/mol counts as 1000 mol.
    if (m_state.mass > capacity) {
        // A full reactor drops what it cannot hold.
        CountDropped(holdup, 1000.0 * (m_state.mass - capacity) / GetMaterialSetMolecularWeight(&holdup));
        m_state.mass = capacity;
    } else if (m_state.mass < 0.0)
        m_state.mass = 0.0;
    // A vessel without size has no capacity to divide by and reads as empty. With a density near
    // zero the level keeps its last value.
    if (r <= 0.0 || height <= 0.0)
        m_state.level = 0.0;
    else if (std::fabs(density) >= kNegligible)
        m_state.level = 100.0 * m_state.mass / capacity;

    // DoMaterialBalance works on a copy of the moles, so this is still the amount before the step,
    // as the heat balance requires.
    const double previousMoles = m_state.moles;
    const double molecularWeight = GetMaterialSetMolecularWeight(&holdup);
    // A composition without weight cannot give moles; the step ends here and the outlet line keeps
    // what it had.
    if (std::fabs(molecularWeight) < kNegligible)
        return;
    m_state.moles = 1000.0 * m_state.mass / molecularWeight;
    if (std::fabs(m_state.moles) < kNegligible)
        return;
    SetPhaseFraction(MATERIAL_PHASE_LIQUID, 1.0);

    const CHolderScale scale(m_state.volume);
    // The discharge leaves at the enthalpy of the old contents. Example: 100 mol at 1000 J/mol, 50
    // mol fed at 4000 and 30 mol drawn leave 270000 J in 120 mol, or 2250 J/mol.
    const double H = m_state.molarEnthalpy;
    // A leftover of rounding keeps its temperature and that temperature's heat.
    if (scale.Holds(m_state.moles))
        m_state.molarEnthalpy =
            (H * previousMoles + GetMaterialSetLiquidEnthalpy(&fed, feed.temperature) * nIn - H * nOut) /
            m_state.moles;
    const double mixed = CalLiquidTbyH(&holdup, m_state.molarEnthalpy, m_state.temperature);
    // Without a usable solution the old temperature stays, and the next step derives the enthalpy
    // from it again.
    if (mixed == kNoTemperature || !std::isfinite(mixed))
        return;
    m_state.temperature = DoDynamicCompensate(mixed, kReactorLagSteps, kReactorLagOrder, m_lag);
    // The lag moved the temperature away from the balance's result, so the enthalpy is recomputed
    // to match it before the reaction heat is added.
    m_state.molarEnthalpy = GetMaterialSetLiquidEnthalpy(&holdup, m_state.temperature);
    // Kept as a total in J, because the reactions change both the fractions and the moles that the
    // molar value refers to.
    const double holdupHeat = m_state.molarEnthalpy * m_state.moles;

    // Must come before RunReactions: it sets the concentrations and clears the changes left by the
    // previous step.
    CalSpeciesConcentrations(density, molecularWeight);
    RunReactions(m_state.temperature, m_state.level / 100.0 * m_state.volume, GetPhaseList(), MATERIAL_PHASE_LIQUID,
                 m_state.pressure);
    ApplyReactionChanges();
    DoRegisterMixPCompostion(m_compositionProperty);

    // Reactions keep the mass but not the moles, so the moles are derived again: 18 kg is 1000 mol
    // at 18 g/mol but 500 mol at 36 g/mol.
    const double reactedWeight = GetMaterialSetMolecularWeight(&holdup);
    if (std::fabs(reactedWeight) >= kNegligible)
        m_state.moles = 1000.0 * m_state.mass / reactedWeight;
    if (scale.Holds(m_state.moles)) {
        // The reaction heat is spread over the new moles, and the resulting temperature is taken
        // directly, without passing through the lag.
        m_state.molarEnthalpy = (m_stepReactionHeat + holdupHeat) / m_state.moles;
        const double reacted = CalLiquidTbyH(&holdup, m_state.molarEnthalpy, m_state.temperature);
        if (reacted != kNoTemperature && std::isfinite(reacted))
            m_state.temperature = reacted;
    }
    SendToOutletLine(density);
}

void CSimuReactor::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, m_liquidSet, m_state.moles);
}

void CSimuReactor::LimitOutflows(double dt)
{
    if (m_outlet)
        LimitOutletStreams({&m_outlet, 1}, m_state.moles, dt);
}

void CSimuReactor::DoMaterialBalance(const MaterialSet& feed, const MaterialSet& discharge, double nIn, double nOut)
{
    MaterialSet& holdup = m_liquidSet;
    const double n = m_state.moles;
    // Nothing is drawn from an empty holdup, so nOut plays no part in this branch.
    if (std::fabs(n) < kNegligible) {
        // An empty reactor holds what comes in; the entries of components
        // it held before stay (their properties are bound to them) at 0.
        for (auto& [material, value] : holdup)
            value = 0.0;
        for (const auto& [material, fraction] : feed)
            holdup[material] = fraction;
        NormalizeMaterialFractions(&holdup);
        // The caller reads this value back as the enthalpy of the old contents, so it has to fit
        // the composition just taken over.
        m_state.molarEnthalpy = GetMaterialSetLiquidEnthalpy(&holdup, m_state.temperature);
        return;
    }
    double held = n;
    const CompositionFlow flows[] = {{&feed, nIn}, {&discharge, -nOut}};
    MixFlowsIntoHoldup(holdup, held, flows);
}

void CSimuReactor::CalSpeciesConcentrations(double density, double molecularWeight)
{
    MaterialSet& holdup = m_liquidSet;
    for (auto& [material, entry] : m_species) {
        // Gives mol/m3: at 1000 kg/m3, a fraction of 0.5 and 18 g/mol this is about 27800.
        entry.concentration = 1000.0 * density * holdup[material] / molecularWeight;
        entry.change = 0.0;
    }
}

void CSimuReactor::ApplyReactionChanges()
{
    // One pool serves every species, since the liquid is the only phase held; the pool points at
    // the live fractions and moles, which are changed in place.
    const SpeciesPool holdup{&m_liquidSet, &m_state.moles};
    ApplySpeciesChanges({&holdup, 1}, [&](CSimuMaterial*) { return &holdup; });
    NormalizeMaterialFractions(&m_liquidSet);
}

void CSimuReactor::SendToOutletLine(double density)
{
    CSimuConnPoint* from = m_outlet->GetFromConnPoint();
    CSimuStreamLine* line = from ? from->GetLinkStreamLine() : nullptr;
    if (!line)
        return;
    // The line keeps the contents and the temperature it took at the start
    // of the step, which the step gave out and the forks behind it handed
    // on; it takes the new ones at the next step.
    line->SetPressure(m_state.pressure + density * kGravity *
                                             (m_state.level / 100.0 * m_settings.height + m_settings.aboveGround));
    line->SetPhaseState(MATERIAL_PHASE_LIQUID);
    // Called last, once the line has its new pressure and phase to hand on.
    line->SetResultToChildObjects();
}

void CSimuReactor::ResetSystemCoolCondition()
{
    m_state.level = 0.0;
    m_state.mass = 0.0;
    m_state.moles = 0.0;
    m_state.molarEnthalpy = 0.0;
    m_state.pressure = kDefaultPressure;
    m_state.temperature = kDefaultTemperature;
    m_liquidSet.clear();
    // The composition properties are bound to the entries just cleared, so they have to go as
    // well. Without such a property the cast gives null and this is skipped.
    if (auto* composition = dynamic_cast<CSimuPropertyListComposition*>(m_compositionProperty))
        composition->ClearListCompositionProperties();
    m_state.firstRun = true;
}

CSimuReactor& CSimuReactor::CopyDeviceParameters(CSimuReactor& source)
{
    SetCaption(flow::CopiedCaption(source));
    // Assigned in place, so the properties of this reactor stay bound to the same fields and show
    // the copied values.
    m_settings = source.m_settings;
    m_state.firstRun = false;
    return *this;
}
