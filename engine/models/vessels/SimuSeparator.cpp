/*
 * Models a vessel that splits its feed into a gas space and a liquid holdup, which may also carry
 * undissolved gas and solids. A step books moles and heat, derives both temperatures from the
 * heat, solves the pressure, draws off the gas, and ends with density and level. That order
 * matters, because each stage reads what the one before left in m_state, m_gasHeat and
 * m_liquidHeat. Points get their behaviour from their position names, looked up by RoleOf for
 * single queries and through m_roles for loops, so m_roles has to be bound again when points
 * change. Without a stream at a gas outlet the vessel is held in its cold state.
 */
#include "engine/models/vessels/SimuSeparator.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(CSimuSeparator, CSimuEquipment, 0)

namespace {

using namespace equipment;

// The constructor of this static object ties the type number to the factory while the program
// loads, so nothing here calls it by name.
const CSimuObjectTypeRegistration kSeparatorRegistration(SIMUOBJECT_SEPARATOR, SimuObjectKind::Device,
                                                         &CreateSimuObject<CSimuSeparator>);

constexpr std::int32_t kSeparatorVersion = 0;
constexpr const char* kSeparatorCaption = "分离器";
// Only the liquid temperature goes through this lag; the gas temperature follows its heat at once.
constexpr double kSeparatorLiquidLagSteps = 3.0;
constexpr int kLiquidLagOrder = 2;
constexpr MaterialPhaseState kSeparatorPhases[] = {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID};

// A stream that carries something this step: its mole flow (per step, the
// step length not applied); null for none.
CSimuStream* StreamCarryingFlow(CSimuConnPoint* point)
{
    // The comparison is signed, so a negative flow counts as none, just like a missing stream or
    // one below kNegligible.
    CSimuStream* stream = point->GetLinkStream();
    return stream && stream->MoleFlow() >= kNegligible ? stream : nullptr;
}

} // namespace

CSimuSeparator::CSimuSeparator() : CSimuEquipment(kSeparatorCaption)
{
    // The lag history starts at a real temperature, so that the first lagged value is not pulled
    // towards unset entries. The reset later fills it again with the initial temperature.
    SetCompensateHistory(m_lag, kDefaultTemperature);
}

CSimuSeparator::CSimuSeparator(DWORD id) : CSimuEquipment(id, kSeparatorCaption)
{
    SetCompensateHistory(m_lag, kDefaultTemperature);
}

// The order of the names is the numbering of Role: RoleOf turns an index in this list into a Role,
// and m_roles is bound with the same list. A new role has to take the same place in both.
const std::vector<CString>& CSimuSeparator::RoleNames()
{
    static const std::vector<CString> names{kFeedName, kLiquidOutletName, kGasOutletName};
    return names;
}

CSimuSeparator::Role CSimuSeparator::RoleOf(CSimuConnPoint* point) const
{
    const CString name = PositionNameOf(m_positions, point);
    const std::vector<CString>& names = RoleNames();
    // A point whose name is not in the list yields the index one past the end, here 3, which the
    // switches below handle in their default branch.
    return static_cast<Role>(std::find(names.begin(), names.end(), name) - names.begin());
}

// Without an engine no property IDs can be made, so only the base properties exist then. The
// entries receive the addresses of fields in m_state and m_design; the reset assigns a new State
// in place, which leaves these addresses valid.
void CSimuSeparator::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    AddDoubleProperty(2, "液相温度", &m_state.liquidTemperature, "℃");
    AddDoubleProperty(3, "汽相温度", &m_state.gasTemperature, "℃");
    AddDoubleProperty(4, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(5, "液位", &m_state.level, "%");
    m_contentsProperty = AddProperty(
        std::make_unique<CSimuPropertyListComposition>(engine->GetnerateNewPropertyID(), 6, "液相组分", GetPhaseList()),
        "水 Water", true);
    m_gasProperty = AddProperty(
        std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), 7, "汽相组分", &m_gasComposition),
        "水 Water", true);
    AddDoubleProperty(8, "半径", &m_design.radius, "m");
    AddDoubleProperty(9, "高度", &m_design.height, "m");
    AddDoubleProperty(10, "初始温度", &m_design.initialTemperature, "℃");
    AddDoubleProperty(11, "初始压强", &m_design.initialPressure, "Pa");
    AddDoubleProperty(12, "设计温度", &m_design.designTemperature, "℃");
    AddDoubleProperty(13, "设计压力", &m_design.designPressure, "Pa");
    AddDoubleProperty(14, "离地高度", &m_design.aboveGround, "m");
    m_publisher.Invalidate();
}

void CSimuSeparator::CreateDefaultComponent()
{
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(SIMUOBJECT_SEPARATOR), &m_positions);
}

const CConnPointRoleRule& CSimuSeparator::PointRoleRule() const
{
    static const CConnPointRoleRule rule =
        RoleRuleOf(DefaultConnPointsOf(SIMUOBJECT_SEPARATOR), ConnPointRoleCount::Any);
    return rule;
}

// Builds the lookup from role to points that the step and the outflow limits loop over. It is not
// part of the stored record, only the positions are, so it has to be built from them.
bool CSimuSeparator::DoInitialize()
{
    m_roles.Bind(*this, m_positions, RoleNames());
    return true;
}

// The dialog works on a copy of the settings, so cancelling it leaves the separator untouched. The
// previous activity and equilibrium factors are not passed in; they are taken from what the dialog
// returns.
void CSimuSeparator::DoParameterConfigure()
{
    CSimuDeviceSettings settings;
    settings.m_bEvaporationPara = true;
    settings.m_bSeparation = true;
    settings.m_bNonCondenMaterial = true;
    settings.m_bConnPointPosition = true;
    settings.activity = m_activity;
    settings.equilPFac = m_equilPFac;
    settings.separatorEfficiencies = m_efficiencies;
    settings.connPointPositions = m_positions;
    settings.connPointPositionNames = RoleNames();
    settings.connPointRoles = PointRoleRule();
    settings.nonCondenMaterials = m_nonCondensable;
    if (!OpenDeviceSettings(*this, settings))
        return;
    m_activity = settings.activity;
    m_equilPFac = settings.equilPFac;
    m_oldActivity = settings.oldActivity;
    m_oldEquilPFac = settings.oldEquilPFac;
    m_efficiencies = settings.separatorEfficiencies;
    m_positions = settings.connPointPositions;
    m_nonCondensable = settings.nonCondenMaterials;
}

void CSimuSeparator::DoAfterModifyConnPoint()
{
    // The renaming has to come before the binding, since the binding sorts the points by the names
    // in m_positions.
    m_positions = RenameConnPointPositions(*this, m_positions, kFeedName, kLiquidOutletName);
    m_roles.Bind(*this, m_positions, RoleNames());
}

// Gas outlets are served here with a single composition and liquid outlets by GetMixPMaterialSet
// with the list by phase. A feed gets null from both.
MaterialSet* CSimuSeparator::GetMaterialSet(CSimuConnPoint* point)
{
    return point && RoleOf(point) == kGasOutlet ? &m_gasComposition : nullptr;
}

MixPMaterialSet* CSimuSeparator::GetMixPMaterialSet(CSimuConnPoint* point)
{
    return point && RoleOf(point) == kLiquidOutlet ? GetPhaseList() : nullptr;
}

int CSimuSeparator::PhaseState(CSimuConnPoint* point)
{
    if (!point)
        return MATERIAL_PHASE_LIQUID;
    switch (RoleOf(point)) {
    // The liquid outlet may deliver a mixture, so its state is worked out from the phases now in
    // the list rather than being fixed as liquid.
    case kLiquidOutlet: return GetMixPMaterialPhaseState(GetPhaseList());
    case kGasOutlet: return MATERIAL_PHASE_GAS;
    default: return MATERIAL_PHASE_LIQUID;
    }
}

// Feeds, points without a role and a null point all get the liquid temperature.
double CSimuSeparator::Temperature(CSimuConnPoint* point)
{
    return point && RoleOf(point) == kGasOutlet ? m_state.gasTemperature : m_state.liquidTemperature;
}

double CSimuSeparator::Pressure(CSimuConnPoint* point)
{
    if (!point)
        return m_state.pressure;
    switch (RoleOf(point)) {
    // A full vessel shows its feeds a blocking pressure in place of its own, which is how the
    // level acts on the feed lines.
    case kFeed: return IsFullLevel(m_state.level) ? kBlockedFeedPressure : m_state.pressure;
    // The liquid outlet adds the static head of the liquid and of the height above ground. With a
    // level of 50 %, a height of 2 m and 3 m above ground the head is 0.5 * 2 + 3 = 4 m, which at
    // 1000 kg/m3 adds about 39 kPa.
    case kLiquidOutlet:
        return m_state.pressure + m_state.liquidDensity * kGravity *
                                      (m_state.level / 100.0 * m_design.height + m_design.aboveGround);
    default: return m_state.pressure;
    }
}

bool CSimuSeparator::hasMaterial(CSimuConnPoint* point)
{
    if (!point)
        return false;
    switch (RoleOf(point)) {
    // The level decides here, not the moles, so the answer dates from the last CalLiquidLevel or
    // reset.
    case kLiquidOutlet: return std::fabs(m_state.level) >= kNegligible;
    // A gas outlet reports material even when the gas space is empty; LimitOutflows bounds what
    // its lines carry by the gas held.
    case kGasOutlet: return true;
    default: return false;
    }
}

bool CSimuSeparator::isSource(CSimuConnPoint* point)
{
    // Direction -1 marks a point that leads out and 1 a point that leads in. A null point counts
    // as both source and sink.
    return !point || point->GetStreamDirection() == -1;
}

bool CSimuSeparator::isSink(CSimuConnPoint* point)
{
    return !point || point->GetStreamDirection() == 1;
}

bool CSimuSeparator::IsNonCondensable(const CSimuMaterial* material) const
{
    // Materials are matched by ID, so two objects describing the same material agree. Null entries
    // in the list are passed over, and a null material is never non-condensable.
    return material && std::any_of(m_nonCondensable.begin(), m_nonCondensable.end(), [&](const CSimuMaterial* listed) {
               return listed && listed->GetID() == material->GetID();
           });
}

void CSimuSeparator::DoSimulationOnce(double dt)
{
    // A reset step returns early, so no feed or outlet flow is booked in it.
    if (!m_roles.HasStream(kGasOutlet)) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    if (m_state.resetPending) {
        CountedResetStep(*this, dt, [this] {
            ResetSystemCoolCondition();
            // The flag is cleared after the reset because the reset assigns a whole new State and
            // would overwrite a value set earlier.
            m_state.resetPending = false;
        });
        return;
    }
    DoMaterialHeatBalance();
    UpdateTemperatures();
    // The solver gets the gas after the feeds but before the outlets draw, together with a
    // function for what the outlets would take at a trial pressure. Taking the outflow off
    // beforehand would leave n and that function out of step.
    m_state.pressure = CalGasPressure(m_state.gasMoles, m_state.pressure, m_state.gasTemperature, dt);
    // The gas outlets draw their flows (per step) from the gas space.
    CMaterialAmounts gasSpace(m_gasComposition, m_state.gasMoles);
    // The draw comes after UpdateTemperatures, because m_gasHeat still includes the leaving gas
    // and has to be divided by the same moles. No heat is deducted here: the next step works
    // m_gasHeat out anew from the remaining moles and the temperature.
    for (CSimuConnPoint* point : m_roles.Points(kGasOutlet))
        if (CSimuStream* stream = StreamCarryingFlow(point))
            gasSpace.Take(*stream->GetPhaseComposition(MATERIAL_PHASE_GAS), stream->MoleFlow());
    m_state.gasMoles = gasSpace.Total();
    // When the outlets empty the gas space, the last composition stays in place instead of being
    // replaced by one made from nothing.
    if (m_state.gasMoles > 0.0)
        UpdateMaterialSet(&m_gasComposition, gasSpace.Composition());
    // Density needs the new temperature and pressure, and the level needs the new density, so
    // these two calls cannot move up or change places.
    m_state.liquidDensity = GetMixPMaterialSetDensity(GetPhaseList(), 1, m_state.liquidTemperature, m_state.pressure);
    CalLiquidLevel();
    MarkLiquidOutletsDissolved();
    PublishCompositions();
}

// The three holdup amounts are summed against the phase list and the gas space against its own
// composition, so carried gas is counted with the liquid and not a second time with the gas.
void CSimuSeparator::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, m_phaseList, m_state.liquidMoles + m_state.carriedGasMoles + m_state.solidMoles);
    TallyMoles(tally, m_gasComposition, m_state.gasMoles);
}

// Liquid outlets share the whole holdup, carried gas and solids included, while gas outlets may
// draw only on the gas space. The split matches the one DoMaterialHeatBalance and DoSimulationOnce
// use when they draw.
void CSimuSeparator::LimitOutflows(double dt)
{
    LimitOutletLines(m_roles.Points(kLiquidOutlet),
                     m_state.liquidMoles + m_state.carriedGasMoles + m_state.solidMoles, dt);
    LimitOutletLines(m_roles.Points(kGasOutlet), m_state.gasMoles, dt);
}

// Adds the feeds to the holdups, takes out the liquid outflow and leaves the heat totals for
// UpdateTemperatures. Gas outflow is left to DoSimulationOnce.
void CSimuSeparator::DoMaterialHeatBalance()
{
    const double bodyMoles = m_state.liquidMoles + m_state.carriedGasMoles + m_state.solidMoles;
    // Both heats are taken from the old moles, compositions and temperatures, so they have to be
    // computed before any of these is overwritten below.
    m_gasHeat = GetMaterialSetGasEnthalpy(&m_gasComposition, m_state.gasTemperature) * m_state.gasMoles;
    m_liquidHeat = GetMixPMaterialSetEnthalpy(m_state.liquidTemperature, GetPhaseList()) * bodyMoles;
    // The liquid holdup by phase (liquid, carried gas, solid) and the gas
    // space, in moles per component.
    std::array<CMaterialAmounts, 3> body{
        CMaterialAmounts(*GetPhaseComposition(MATERIAL_PHASE_LIQUID), m_state.liquidMoles),
        CMaterialAmounts(*GetPhaseComposition(MATERIAL_PHASE_GAS), m_state.carriedGasMoles),
        CMaterialAmounts(*GetPhaseComposition(MATERIAL_PHASE_SOLID), m_state.solidMoles)};
    CMaterialAmounts gasSpace(m_gasComposition, m_state.gasMoles);

    for (CSimuConnPoint* point : m_roles.Points(kFeed)) {
        CSimuStream* stream = StreamCarryingFlow(point);
        if (!stream)
            continue;
        const double F = stream->MoleFlow();
        const double T = stream->Temperature();
        if (const double a = F * stream->GetPhaseFraction(MATERIAL_PHASE_GAS); a > 0.0) {
            // Each component's separated share to the gas space, the rest
            // to the liquid holdup.
            MaterialSet separated;
            MaterialSet carried;
            MaterialSet condensed;
            for (const auto& [material, fraction] : *stream->GetPhaseComposition(MATERIAL_PHASE_GAS)) {
                const auto entry = m_efficiencies.find(material);
                // A component without an efficiency entry counts as 0 and goes wholly to the
                // liquid holdup, and entries outside 0 to 1 are clamped so that no share turns
                // negative. With F = 10 and a gas fraction of 0.4, a is 4; a component at 0.5 of
                // that gas brings 2 mol, and at an efficiency of 0.9 it sends 1.8 mol to the gas
                // space and 0.2 mol to the holdup.
                const double e = entry == m_efficiencies.end() ? 0.0 : std::clamp(entry->second, 0.0, 1.0);
                const double moles = a * fraction;
                if (e > 0.0)
                    separated[material] += moles * e;
                // What is not separated stays gas in the holdup if it is non-condensable and is
                // booked as liquid otherwise.
                if (e < 1.0)
                    (IsNonCondensable(material) ? carried : condensed)[material] += moles * (1.0 - e);
            }
            // Turns a set of moles into a normalized composition and a total, then books both
            // moles and heat, at the feed's temperature and in the phase the material ends up in.
            // Condensed gas therefore enters with its liquid enthalpy.
            const auto add = [&](CMaterialAmounts& into, const MaterialSet& moles, MaterialPhaseState phase,
                                 double& heat) {
                double total = 0.0;
                for (const auto& entry : moles)
                    total += entry.second;
                // An empty set stops here, before it would be normalized by a zero total. Written
                // this way the test also rejects a total that is not a number.
                if (!(total > 0.0))
                    return;
                const MaterialSet composition = GetNormalizedMaterialSet(moles);
                into.Exchange(composition, total);
                heat += GetPhaseEnthalpy(T, phase, &composition) * total;
            };
            add(gasSpace, separated, MATERIAL_PHASE_GAS, m_gasHeat);
            add(body[MATERIAL_PHASE_GAS], carried, MATERIAL_PHASE_GAS, m_liquidHeat);
            add(body[MATERIAL_PHASE_LIQUID], condensed, MATERIAL_PHASE_LIQUID, m_liquidHeat);
        }
        // Liquid and solid feed skip the efficiencies and go straight to the holdup of their own
        // phase.
        for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_SOLID}) {
            const double a = F * stream->GetPhaseFraction(phase);
            if (!(a > 0.0))
                continue;
            const MaterialSet& fed = *stream->GetPhaseComposition(phase);
            body[phase].Exchange(fed, a);
            m_liquidHeat += GetPhaseEnthalpy(T, phase, &fed) * a;
        }
    }
    // The liquid outlets take the liquid holdup, carried gas included.
    for (CSimuConnPoint* point : m_roles.Points(kLiquidOutlet)) {
        CSimuStream* stream = StreamCarryingFlow(point);
        if (!stream)
            continue;
        for (MaterialPhaseState phase : kSeparatorPhases) {
            const double a = stream->MoleFlow() * stream->GetPhaseFraction(phase);
            if (!(a > 0.0))
                continue;
            const MaterialSet& drawn = *stream->GetPhaseComposition(phase);
            // The heat is reduced by the amount Take returns rather than by the amount asked for,
            // which keeps heat and moles in step.
            m_liquidHeat -= GetPhaseEnthalpy(stream->Temperature(), phase, &drawn) * body[phase].Take(drawn, a);
        }
    }

    m_state.liquidMoles = body[MATERIAL_PHASE_LIQUID].Total();
    m_state.carriedGasMoles = body[MATERIAL_PHASE_GAS].Total();
    m_state.solidMoles = body[MATERIAL_PHASE_SOLID].Total();
    m_state.gasMoles = gasSpace.Total();
    // The stored compositions are replaced only now, since the amounts above were built from the
    // old ones. The phase amounts are listed afterwards, so that the list other methods read
    // agrees with the new totals.
    for (MaterialPhaseState phase : kSeparatorPhases)
        UpdateMaterialSet(GetPhaseComposition(phase), body[phase].Composition());
    ListPhaseAmounts(*this, m_state.liquidMoles, m_state.carriedGasMoles, m_state.solidMoles);
    UpdateMaterialSet(&m_gasComposition, gasSpace.Composition());
}

// Finds each temperature from the heat per mole left by DoMaterialHeatBalance, so it must run
// before the moles change again.
void CSimuSeparator::UpdateTemperatures()
{
    const double bodyMoles = m_state.liquidMoles + m_state.carriedGasMoles + m_state.solidMoles;
    const CHolderScale scale = CHolderScale::Cylinder(m_design.radius, m_design.height);
    // A holdup too small for the vessel's scale keeps its temperature. This also avoids dividing
    // the heat by zero moles.
    if (scale.Holds(bodyMoles)) {
        const double T = CalMixPMaterialSetTbyH(GetPhaseList(), m_liquidHeat / bodyMoles, m_state.liquidTemperature);
        // A failed solution is dropped before it reaches the lag, because a bad value in m_lag
        // would affect later steps too.
        if (T != kNoTemperature && std::isfinite(T))
            m_state.liquidTemperature = DoDynamicCompensate(T, kSeparatorLiquidLagSteps, kLiquidLagOrder, m_lag);
    }
    if (scale.Holds(m_state.gasMoles)) {
        const double T = CalGasTbyH(&m_gasComposition, m_gasHeat / m_state.gasMoles, m_state.gasTemperature);
        if (T != kNoTemperature && std::isfinite(T))
            m_state.gasTemperature = T;
    }
}

double CSimuSeparator::CalGasPressure(double n, double P0, double T, double dt)
{
    const double volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.height;
    // A vessel without volume has no gas space to solve for and shows its initial pressure.
    if (!(volume > 0.0))
        return m_design.initialPressure;
    return SolveGasSpacePressure(n, P0, T, volume, m_design.initialPressure,
                                 [this, dt](double P) { return GetGasOutMolesAtPressure(P, dt); });
}

// m_state.pressure still holds the old pressure while the solver tries values of P, because
// DoSimulationOnce assigns the result only after the solver returns. The outlet flows are thus
// judged against the pressure they were computed at.
double CSimuSeparator::GetGasOutMolesAtPressure(double P, double dt)
{
    return GasOutMolesAtPressure(m_state.pressure, P, m_roles.Points(kGasOutlet), dt);
}

void CSimuSeparator::CalLiquidLevel()
{
    const double area = std::numbers::pi * m_design.radius * m_design.radius;
    // Division by 1000 turns grams into kilograms. For 100000 mol at 18 g/mol the mass is 1800 kg;
    // at 1000 kg/m3 that is 1.8 m3, which in a vessel of 1 m radius stands about 0.57 m high, or
    // about 19 % of a 3 m height.
    const double mass = GetMixPMaterialSetMolecularWeight(GetPhaseList()) *
                        (m_state.liquidMoles + m_state.carriedGasMoles + m_state.solidMoles) / 1000.0;
    // Both levels are zeroed first, so a missing density, area or height leaves an empty level
    // instead of a stale one or a division by zero.
    m_state.levelHeight = 0.0;
    m_state.level = 0.0;
    if (!(m_state.liquidDensity > 0.0) || !(area > 0.0) || !(m_design.height > 0.0))
        return;
    m_state.levelHeight = mass / m_state.liquidDensity / area;
    // The percentage is not capped, so a holdup larger than the cylinder gives more than 100.
    m_state.level = m_state.levelHeight / m_design.height * 100.0;
}

void CSimuSeparator::MarkLiquidOutletsDissolved()
{
    for (CSimuConnPoint* point : m_roles.Points(kLiquidOutlet)) {
        // Streams without flow are marked as well, unlike in the balance, which skips them.
        CSimuStream* stream = point->GetLinkStream();
        if (!stream)
            continue;
        if (CSimuStreamLine* line = stream->GetOwner())
            line->SetIsDissolveState(1);
    }
}

void CSimuSeparator::PublishCompositions()
{
    m_publisher.Publish(*this, m_contentsProperty, m_gasProperty, &m_gasComposition);
}

// Puts the vessel back to its initial temperature and pressure with no contents. The new State is
// assigned first, because the lines after it replace some of its defaults with design values.
void CSimuSeparator::ResetSystemCoolCondition()
{
    const double T0 = m_design.initialTemperature;
    m_state = State{};
    m_state.pressure = m_design.initialPressure;
    m_state.liquidTemperature = T0;
    m_state.gasTemperature = T0;
    // Without this the liquid temperature would drift from its value before the reset, as the lag
    // remembers earlier steps.
    SetCompensateHistory(m_lag, T0);
    ClearMixPMaterialSet();
    m_gasComposition.clear();
    // The publisher is invalidated before publishing, so that the cleared compositions are not
    // measured against what it published earlier.
    m_publisher.Invalidate();
    PublishCompositions();
}

// Contents and running state are left alone, and no reset is made here.
CSimuSeparator& CSimuSeparator::CopyDeviceParameters(CSimuSeparator& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_design.radius = source.m_design.radius;
    m_design.height = source.m_design.height;
    m_design.aboveGround = source.m_design.aboveGround;
    m_design.initialTemperature = source.m_design.initialTemperature;
    m_design.initialPressure = source.m_design.initialPressure;
    m_design.designPressure = source.m_design.designPressure;
    return *this;
}

void CSimuSeparator::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        // The order of writing is the file format: the reading half below has to follow it field
        // by field. The pending-reset flag is stored, so a vessel saved while running goes on from
        // its contents after loading.
        ar << kSeparatorVersion << m_state.resetPending << m_design.radius << m_design.height
           << m_design.initialPressure << m_design.initialTemperature << m_design.designTemperature
           << m_design.designPressure << m_design.aboveGround << m_state.liquidDensity << m_state.levelHeight
           << m_state.level << m_state.pressure << m_state.liquidTemperature << m_state.gasTemperature;
        StoreMaterialSet(ar, &m_efficiencies);
        WriteMaterialList(ar, &m_nonCondensable);
        ar << m_state.liquidMoles << m_state.carriedGasMoles << m_state.solidMoles << m_state.gasMoles;
        WriteMaterialSet(m_gasComposition, ar);
        SaveMixPMaterialSet(ar);
        // The lag history is part of the record, so the liquid temperature continues smoothly
        // after loading. The two heats are not stored, since each balance computes them afresh.
        WriteCompensateHistory(ar, m_lag, kLagStages);
        SaveConnPointPositionSet(m_positions, ar);
        WriteActivitySet(ar, m_activity);
        WriteActivitySet(ar, m_oldActivity);
        WriteEquilPFacSet(ar, m_equilPFac);
        WriteEquilPFacSet(ar, m_oldEquilPFac);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0; // every stored version reads alike
    ar >> version >> m_state.resetPending >> m_design.radius >> m_design.height >> m_design.initialPressure
        >> m_design.initialTemperature >> m_design.designTemperature >> m_design.designPressure
        >> m_design.aboveGround >> m_state.liquidDensity >> m_state.levelHeight >> m_state.level >> m_state.pressure
        >> m_state.liquidTemperature >> m_state.gasTemperature;
    ReadMaterialSet(ar, &m_efficiencies);
    ReadMaterialList(&m_nonCondensable, ar);
    ar >> m_state.liquidMoles >> m_state.carriedGasMoles >> m_state.solidMoles >> m_state.gasMoles;
    ReadMaterialSet(ar, &m_gasComposition);
    LoadMixPMaterialSet(ar);
    ReadCompensateHistory(ar, m_lag, kLagStages);
    LoadConnPointPositionSet(m_positions, ar);
    ReadActivitySet(&m_activity, ar);
    ReadActivitySet(&m_oldActivity, ar);
    ReadEquilPFacSet(ar, &m_equilPFac);
    ReadEquilPFacSet(ar, &m_oldEquilPFac);
    // The properties come last, so they are bound when the fields they show already hold the
    // loaded values.
    LoadPropertiesAndBindToData(ar);
}
