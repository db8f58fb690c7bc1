/*
 * Steps a lying cylindrical tank that a baffle divides into a left and a right chamber under one
 * shared gas space. Each step settles the gas space first, because its pressure enters the liquid
 * densities of both chambers. The left chamber then splits its feed into a heavy and a light
 * phase, serves its outlets and hands whatever rises above the baffle top to the right chamber, so
 * the left must run before the right. Amounts, temperatures and levels live in one state record
 * beside the composition sets, and moles and composition must be updated together. The point
 * queries answer connected lines from that state, and a reset or a load restores it as a whole.
 */
#include "engine/models/vessels/SimuLLSeparatorTank.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/HorizontalLevel.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "engine/thermo/ThermoLookup.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(CSimuLLSeparatorTank, CSimuEquipment, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kLLSeparatorTankRegistration(SIMUOBJECT_LL_SEPARATOR_TANK, SimuObjectKind::Device,
                                                               &CreateSimuObject<CSimuLLSeparatorTank>);

// Written as the first value of the stored record.
constexpr std::int32_t kLLSeparatorTankVersion = 0;
constexpr const char* kLLSeparatorTankCaption = "分离罐（液液）";
constexpr UINT kNitrogenMaterialId = 12;
constexpr double kLLSeparatorTankLagSteps = 3.0;
constexpr int kLLSeparatorTankLagOrder = 2;
// Below this volume CalGasPressure answers the maximum pressure instead of solving for one.
constexpr double kLLSeparatorTankLeastGasVolume = 0.001; // m3
// Added to the right chamber's density before dividing by it, so a zero density still gives a
// finite volume; beside 1000 kg/m3 it changes the result by about one part in 1e8.
constexpr double kLevelDensityGuard = 0.00001;

// The stream at the point when it carries something this step (its mole
// flow, per step); null otherwise.
CSimuStream* StreamWithFlow(CSimuConnPoint* point)
{
    CSimuStream* stream = point->GetLinkStream();
    return stream && stream->MoleFlow() > 0.0 ? stream : nullptr;
}

// What a phase of the stream carries this step, in moles.
double PhaseMoles(const CSimuStream& stream, MaterialPhaseState phase)
{
    return stream.MoleFlow() * stream.GetPhaseFraction(phase);
}

// One liquid phase held as amounts per component, with its composition and
// total written back afterwards.
struct HeldPhase {
    // Holds references to the caller's composition and moles but works on a copy of the amounts.
    // Until WriteBack runs, the referenced fields keep their old values, so code that needs
    // current totals must call it first.
    HeldPhase(MaterialSet& composition, double& moles) : composition(composition), moles(moles), amounts(composition, moles)
    {
    }
    // May be called more than once: CalLeftChamber does so after the outlets have drawn and again
    // after the overflow has left.
    void WriteBack()
    {
        moles = amounts.Total();
        UpdateMaterialSet(&composition, amounts.Composition());
    }
    MaterialSet& composition;
    double& moles;
    CMaterialAmounts amounts;
};

// A component the composition does not list counts as 0 moles.
double MolesOf(const MaterialSet& composition, double total, CSimuMaterial* material)
{
    const auto entry = composition.find(material);
    return entry == composition.end() ? 0.0 : entry->second * total;
}

// Takes moles of the composition from first and what first lacks of each
// component from second, into taken.
void TakeInTurn(CMaterialAmounts& first, CMaterialAmounts& second, const MaterialSet& composition, double moles,
                CMaterialAmounts& taken)
{
    // Example: 10 mol of half A, half B are asked for and first holds 3 A and 8 B. First gives 3 A
    // and 5 B, the shortfall is 2 A, and second is asked for those 2 mol alone.
    CMaterialAmounts fromFirst;
    first.MoveTo(fromFirst, composition, moles);
    const MaterialSet got = fromFirst.Composition();
    const double gotTotal = fromFirst.Total();
    MaterialSet rest;
    double restTotal = 0.0;
    for (const auto& [material, fraction] : composition) {
        const double missing = std::max(0.0, fraction * moles) - MolesOf(got, gotTotal, material);
        if (missing > 0.0) {
            rest[material] = missing;
            restTotal += missing;
        }
    }
    // The shortfall was worked out from copies, so emptying the intermediate amounts here loses
    // nothing. With no shortfall second is left untouched, and no empty set gets normalized.
    fromFirst.TakeAll(&taken);
    if (restTotal > 0.0)
        second.MoveTo(taken, GetNormalizedMaterialSet(rest), restTotal);
}

// Moves the solids a stream carries into (sign 1) or out of (sign -1) a
// solid holdup; the moles moved.
double ExchangeSolids(CMaterialAmounts& solids, const CSimuStream& stream, int sign)
{
    // The negated comparison turns away a NaN as well as zero and negative amounts.
    const double moles = PhaseMoles(stream, MATERIAL_PHASE_SOLID);
    if (!(moles > 0.0))
        return 0.0;
    return std::fabs(solids.Exchange(*stream.GetPhaseComposition(MATERIAL_PHASE_SOLID), sign * moles));
}

bool IsTemperature(double T)
{
    // Tells a temperature found from the enthalpy from the solver's no-answer value or a
    // non-finite result; on a failure the callers keep the temperature they had.
    return T != kNoTemperature && std::isfinite(T);
}

} // namespace

// What rose above the baffle top this step, on its way to the right chamber.
struct CSimuLLSeparatorTank::Overflow {
    // Liquid and solids travel apart because the right chamber keeps them in separate amounts and
    // only the liquid brings heat along. CalRightChamber empties both.
    CMaterialAmounts liquid;
    CMaterialAmounts solids;
};

// Both lag histories start filled with the initial temperature, so the first lagged result does
// not lean towards some unrelated value. A reset fills them the same way.
CSimuLLSeparatorTank::CSimuLLSeparatorTank() : CSimuEquipment(kLLSeparatorTankCaption)
{
    SetCompensateHistory(m_leftLag, m_design.initialTemperature);
    SetCompensateHistory(m_rightLag, m_design.initialTemperature);
}

CSimuLLSeparatorTank::CSimuLLSeparatorTank(DWORD id) : CSimuEquipment(id, kLLSeparatorTankCaption)
{
    SetCompensateHistory(m_leftLag, m_design.initialTemperature);
    SetCompensateHistory(m_rightLag, m_design.initialTemperature);
}

// The order is binding: RoleOf casts an index in this list to Role, and the role binding is made
// from the same list. A name inserted or moved here must be matched in the enum.
const std::vector<CString>& CSimuLLSeparatorTank::RoleNames()
{
    static const std::vector<CString> names{kLeftInletName, kRightInletName, kLeftOutletName, kRightOutletName,
                                            kGasOutletName};
    return names;
}

// A point whose name is not listed gives the index one past the last name, 5, which is no listed
// role, so the switches fall to their default branch.
CSimuLLSeparatorTank::Role CSimuLLSeparatorTank::RoleOf(CSimuConnPoint* point) const
{
    const CString name = PositionNameOf(m_positions, point);
    const std::vector<CString>& names = RoleNames();
    return static_cast<Role>(std::find(names.begin(), names.end(), name) - names.begin());
}

// The baffle height the calculation uses: at most the diameter, at least the margin. With radius 1
// m, a set height of 2.5 m counts as 2 m. ChamberLevel divides by this value, so the lower bound
// matters.
double CSimuLLSeparatorTank::UsedBaffleHeight() const
{
    return std::max(kBaffleMargin, std::min(m_design.baffleHeight, 2.0 * m_design.radius));
}

// The inner max keeps the upper bound from dropping below the lower one, which std::clamp
// requires. In a tank shorter than twice the margin the baffle stands at the margin.
double CSimuLLSeparatorTank::UsedBafflePosition() const
{
    return std::clamp(m_design.bafflePosition, kBaffleMargin, std::max(kBaffleMargin, m_design.length - kBaffleMargin));
}

// The right solids have no mole count of their own: they are the solid share of rightMoles, which
// counts liquid and solids together. The phase list and rightMoles must therefore always change
// together, and this must be read before the list is cleared.
double CSimuLLSeparatorTank::RightSolidMoles() const
{
    return GetPhaseFraction(MATERIAL_PHASE_SOLID) * m_state.rightMoles;
}

// The properties are given the addresses of the fields they show, so a step's results need no
// copying into them. The numbers are bind indexes and need not follow the order of adding: 14 and
// 15 come between 9 and 10.
void CSimuLLSeparatorTank::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    AddDoubleProperty(2, "左侧物料温度", &m_state.leftTemperature, "℃");
    AddDoubleProperty(3, "右侧物料温度", &m_state.rightTemperature, "℃");
    AddDoubleProperty(4, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(5, "左侧液位", &m_state.leftHeavyLevel, "%");
    AddDoubleProperty(6, "右侧液位", &m_state.rightLevel, "%");
    m_rightProperty = AddProperty(
        std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), 7, "右侧组分浓度", &m_right),
        "水 Water", true);
    AddDoubleProperty(8, "卧罐半径", &m_design.radius, "m");
    AddDoubleProperty(9, "卧罐长度", &m_design.length, "m");
    AddDoubleProperty(14, "挡板高度", &m_design.baffleHeight, "m");
    AddDoubleProperty(15, "挡板位置", &m_design.bafflePosition, "m");
    AddDoubleProperty(10, "初始温度", &m_design.initialTemperature, "℃");
    AddDoubleProperty(11, "初始压力", &m_design.initialPressure, "Pa");
    AddDoubleProperty(12, "最大压力", &m_state.maximumPressure, "Pa");
    AddDoubleProperty(13, "离地高度", &m_design.aboveGround, "m");
    // A count of 0 makes the next PublishRightComposition register the layout whatever its size.
    m_publishedComponents = 0;
}

void CSimuLLSeparatorTank::CreateDefaultComponent()
{
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(SIMUOBJECT_LL_SEPARATOR_TANK), &m_positions);
}

const CConnPointRoleRule& CSimuLLSeparatorTank::PointRoleRule() const
{
    static const CConnPointRoleRule rule =
        RoleRuleOf(DefaultConnPointsOf(SIMUOBJECT_LL_SEPARATOR_TANK), ConnPointRoleCount::Any);
    return rule;
}

// The step walks the points through this binding, while the point queries look names up in
// m_positions. A change of positions reaches the step only once the roles are bound again.
bool CSimuLLSeparatorTank::DoInitialize()
{
    m_roles.Bind(*this, m_positions, RoleNames());
    return true;
}

void CSimuLLSeparatorTank::DoConfigure()
{
    CSimuEquipment::DoConfigure();
    Design& d = m_design;
    // Brings the entered values within the tank once the base dialog has closed. With length 3 m a
    // position of 4 m is stored as 3 m; the calculation still holds it one margin short of the end
    // through UsedBafflePosition.
    d.bafflePosition = d.length < d.bafflePosition ? d.length : std::max(d.bafflePosition, kBaffleMargin);
    d.baffleHeight = 2.0 * d.radius < d.baffleHeight ? 2.0 * d.radius : std::max(d.baffleHeight, kBaffleMargin);
}

void CSimuLLSeparatorTank::DoParameterConfigure()
{
    // The dialog edits copies, so leaving it without OK changes nothing in the tank. On OK only
    // the efficiencies and the positions are taken back, and the contents stay as they are.
    CSimuDeviceSettings settings;
    settings.m_bSeparation = true;
    settings.m_bConnPointPosition = true;
    settings.separatorEfficiencies = m_efficiencies;
    settings.connPointPositions = m_positions;
    settings.connPointPositionNames = RoleNames();
    settings.connPointRoles = PointRoleRule();
    if (!OpenDeviceSettings(*this, settings))
        return;
    m_efficiencies = settings.separatorEfficiencies;
    m_positions = settings.connPointPositions;
}

void CSimuLLSeparatorTank::DoAfterModifyConnPoint()
{
    // Points added on the diagram get the left chamber's inlet or outlet name; the roles are then
    // bound again so that the next step sees them.
    m_positions = RenameConnPointPositions(*this, m_positions, kLeftInletName, kLeftOutletName);
    m_roles.Bind(*this, m_positions, RoleNames());
}

MaterialSet* CSimuLLSeparatorTank::GetMaterialSet(CSimuConnPoint* point)
{
    if (!point)
        return nullptr;
    switch (RoleOf(point)) {
    // The left outlet has a composition of its own, not m_heavy, because once the heavy phase has
    // run out it delivers what was actually drawn. Inlets and unlisted points get no set.
    case kLeftOutlet: return &m_leftOutlet;
    case kRightOutlet: return &m_right;
    case kGasOutlet: return &m_gas;
    default: return nullptr;
    }
}

int CSimuLLSeparatorTank::PhaseState(CSimuConnPoint* point)
{
    return point && RoleOf(point) == kGasOutlet ? MATERIAL_PHASE_GAS : MATERIAL_PHASE_LIQUID;
}

// Inlets, unlisted points and a null point answer the initial temperature, not that of a chamber.
double CSimuLLSeparatorTank::Temperature(CSimuConnPoint* point)
{
    if (!point)
        return m_design.initialTemperature;
    switch (RoleOf(point)) {
    case kLeftOutlet: return m_state.leftTemperature;
    case kRightOutlet: return m_state.rightTemperature;
    case kGasOutlet: return m_state.gasTemperature;
    default: return m_design.initialTemperature;
    }
}

// Levels are percentages of the baffle height, so hb * level / 100 is a depth in m. With hb 1 m,
// total 80 % and heavy 30 %, a light layer of 0.5 m at 800 kg/m3 and a heavy one of 0.3 m at 1000
// kg/m3 add 700 kg/m2 times gravity. The height above ground counts as a water column, for the
// liquid outlets alone.
double CSimuLLSeparatorTank::Pressure(CSimuConnPoint* point)
{
    const State& s = m_state;
    const double hb = UsedBaffleHeight();
    const double ground = 1000.0 * kGravity * m_design.aboveGround;
    switch (point ? RoleOf(point) : kNoRole) {
    case kLeftOutlet:
        return s.pressure + s.lightDensity * kGravity * hb * (s.leftTotalLevel - s.leftHeavyLevel) / 100.0 +
               s.leftHeavyLevel * hb * s.heavyDensity * kGravity / 100.0 + ground;
    case kRightOutlet: return s.pressure + s.rightDensity * kGravity * hb * s.rightLevel / 100.0 + ground;
    default: return s.pressure;
    }
}

bool CSimuLLSeparatorTank::hasMaterial(CSimuConnPoint* point)
{
    switch (point ? RoleOf(point) : kNoRole) {
    case kLeftOutlet: return m_state.leftHeavyLevel > 0.0;
    case kRightOutlet: return m_state.rightLevel > 0.0;
    case kGasOutlet: return true;
    default: return false;
    }
}

// A null point counts both as a source and as a sink, while an unlisted one is neither.
bool CSimuLLSeparatorTank::isSource(CSimuConnPoint* point)
{
    if (!point)
        return true;
    const Role role = RoleOf(point);
    return role == kLeftOutlet || role == kRightOutlet || role == kGasOutlet;
}

bool CSimuLLSeparatorTank::isSink(CSimuConnPoint* point)
{
    if (!point)
        return true;
    const Role role = RoleOf(point);
    return role == kLeftInlet || role == kRightInlet;
}

void CSimuLLSeparatorTank::DoSimulationOnce(double dt)
{
    // With no stream on either chamber's inlets the tank is not stepped at all: it goes back to
    // its cool condition.
    if (!m_roles.HasStream(kLeftInlet) && !m_roles.HasStream(kRightInlet)) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    // The flag is cleared after the reset and not before, because the reset replaces the whole
    // State, this flag included.
    if (m_state.resetPending) {
        CountedReset([this] {
            ResetSystemCoolCondition();
            m_state.resetPending = false;
        });
    }
    // The order carries data: the chambers use the pressure found here, and the right chamber
    // takes the overflow at the left temperature of this same step.
    CalGasSpace(dt);
    Overflow overflow = CalLeftChamber();
    CalRightChamber(overflow);
    PublishRightComposition();
}

void CSimuLLSeparatorTank::AddHeldMoles(MaterialSet& tally)
{
    const State& s = m_state;
    TallyMoles(tally, m_heavy, s.heavyMoles);
    TallyMoles(tally, m_light, s.lightMoles);
    TallyMoles(tally, m_leftSolid, s.leftSolidMoles);
    // rightMoles includes the solids, so they are subtracted from the liquid and tallied with
    // their own composition; otherwise they would count twice. m_leftOutlet is left out because it
    // describes a delivery and holds nothing.
    const double rightSolids = RightSolidMoles();
    TallyMoles(tally, m_right, s.rightMoles - rightSolids);
    TallyMoles(tally, *GetPhaseComposition(MATERIAL_PHASE_SOLID), rightSolids);
    TallyMoles(tally, m_gas, s.gasMoles);
}

void CSimuLLSeparatorTank::LimitOutflows(double dt)
{
    const State& s = m_state;
    // The total drawn from the left is capped by the heavy phase while there is any, and by the
    // light phase after that.
    LimitOutletLines(m_roles.Points(kLeftOutlet), s.heavyMoles > 0.0 ? s.heavyMoles : s.lightMoles, dt);
    // Each component too: the left outlets carry what they delivered last,
    // which may be a phase the chamber no longer holds.
    MaterialSet left;
    // These entries are moles per component, summed over both liquid phases and the solids, not
    // fractions.
    TallyMoles(left, m_heavy, s.heavyMoles);
    TallyMoles(left, m_light, s.lightMoles);
    TallyMoles(left, m_leftSolid, s.leftSolidMoles);
    std::vector<CSimuStream*> leftOutlets;
    for (CSimuConnPoint* point : m_roles.Points(kLeftOutlet))
        leftOutlets.push_back(point->GetLinkStream());
    LimitOutletStreamsToHeld(leftOutlets, left, dt);
    // The right outlets carry the chamber's liquid; its solids stay.
    LimitOutletLines(m_roles.Points(kRightOutlet), s.rightMoles - RightSolidMoles(), dt);
    LimitOutletLines(m_roles.Points(kGasOutlet), s.gasMoles, dt);
}

// Gas from the inlets of both chambers enters the one gas space. Temperature comes from the summed
// enthalpy, then pressure, and only then does the outlets' draw leave. The solver allows for that
// draw itself, so taking it out earlier would count it twice.
void CSimuLLSeparatorTank::CalGasSpace(double dt)
{
    State& s = m_state;
    CMaterialAmounts gas(m_gas, s.gasMoles);
    double H = GetMaterialSetGasEnthalpy(&m_gas, s.gasTemperature) * s.gasMoles;
    for (Role inlet : {kLeftInlet, kRightInlet})
        for (CSimuConnPoint* point : m_roles.Points(inlet))
            if (CSimuStream* stream = StreamWithFlow(point)) {
                const double g = PhaseMoles(*stream, MATERIAL_PHASE_GAS);
                if (!(g > 0.0))
                    continue;
                const MaterialSet& fed = *stream->GetPhaseComposition(MATERIAL_PHASE_GAS);
                H += GetMaterialSetGasEnthalpy(&fed, stream->Temperature()) * gas.Exchange(fed, g);
            }
    s.gasMoles = gas.Total();
    UpdateMaterialSet(&m_gas, gas.Composition());
    // H / gasMoles is formed only once the amount is accepted for a tank of this size; otherwise,
    // or when no temperature is found, the former one stays.
    if (CHolderScale::Cylinder(m_design.radius, m_design.length).Holds(s.gasMoles)) {
        const double T = CalGasTbyH(&m_gas, H / s.gasMoles, s.gasTemperature);
        if (IsTemperature(T))
            s.gasTemperature = T;
    }
    // The inner max keeps the upper bound at 0 or above, as std::clamp requires. After a reset
    // from 101325 Pa the ceiling is 202650 Pa.
    s.pressure = std::clamp(CalGasPressure(s.gasMoles, s.pressure, s.gasTemperature, dt), 0.0,
                            std::max(0.0, s.maximumPressure));
    // Removing the gas leaves gasTemperature as it is; only the moles and the composition change.
    for (CSimuConnPoint* point : m_roles.Points(kGasOutlet))
        if (CSimuStream* stream = StreamWithFlow(point))
            gas.Take(*stream->GetPhaseComposition(MATERIAL_PHASE_GAS), stream->MoleFlow());
    s.gasMoles = gas.Total();
    UpdateMaterialSet(&m_gas, gas.Composition());
}

double CSimuLLSeparatorTank::CalGasPressure(double n, double P0, double T, double dt)
{
    // The gas is given the whole cylinder, the same volume the reset fills with nitrogen, so an
    // untouched tank stays at its initial pressure. The two expressions must stay alike.
    const double volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.length;
    if (!(volume >= kLLSeparatorTankLeastGasVolume))
        return m_state.maximumPressure;
    // The solver tries pressures and asks through this function how many moles the gas outlets
    // would draw in dt at each, so the result already reflects this step's outflow.
    return SolveGasSpacePressure(n, P0, T, volume, 0.0, [this, dt](double P) {
        return GasOutMolesAtPressure(m_state.pressure, P, m_roles.Points(kGasOutlet), dt);
    });
}

// Stretches the chamber's liquid over the full length, which leaves its height unchanged, and
// reads the height from the whole cylinder. With r 1 m, L 4 m, a 2 m chamber and 3.14 m3, the
// stretched 6.28 m3 is half the cylinder, so the height is 1 m; under a 1.25 m baffle that is 80
// %. The result can exceed 100, hence the clamps at the callers.
double CSimuLLSeparatorTank::ChamberLevel(double volume, double chamberLength) const
{
    const double r = m_design.radius;
    const double L = m_design.length;
    if (!(r > 0.0) || !(L > 0.0) || !(chamberLength > 0.0) || !(volume > 0.0))
        return 0.0;
    return CalHorizontalLevelRatio(volume * L / chamberLength, r, L) * 2.0 * r / UsedBaffleHeight() * 100.0;
}

// Both liquid phases share one temperature and one enthalpy sum H; the solids move with the
// streams but add no heat to it. The phases' fields are current only after WriteBack, which
// everything from the outlet composition on relies on.
CSimuLLSeparatorTank::Overflow CSimuLLSeparatorTank::CalLeftChamber()
{
    State& s = m_state;
    const double T = s.leftTemperature;
    HeldPhase heavy(m_heavy, s.heavyMoles);
    HeldPhase light(m_light, s.lightMoles);
    CMaterialAmounts solids(m_leftSolid, s.leftSolidMoles);
    double H = GetMaterialSetLiquidEnthalpy(&m_light, T) * s.lightMoles +
               GetMaterialSetLiquidEnthalpy(&m_heavy, T) * s.heavyMoles;

    // The feeds' liquid splits by the efficiencies as it comes in.
    for (CSimuConnPoint* point : m_roles.Points(kLeftInlet)) {
        CSimuStream* stream = StreamWithFlow(point);
        if (!stream)
            continue;
        // Done before the liquid test, so a stream that carries solids without liquid still
        // delivers them.
        ExchangeSolids(solids, *stream, 1);
        const double l = PhaseMoles(*stream, MATERIAL_PHASE_LIQUID);
        if (!(l > 0.0))
            continue;
        const MaterialSet& fed = *stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
        H += GetMaterialSetLiquidEnthalpy(&fed, stream->Temperature()) * l;
        for (const auto& [material, fraction] : fed) {
            const auto entry = m_efficiencies.find(material);
            // The efficiency is the share of a component that goes to the light phase; a component
            // without one goes wholly to the heavy phase. With 0.9, a fraction of 0.5 and 10 mol
            // of liquid, 4.5 mol turn light and 0.5 mol heavy.
            const double e = entry == m_efficiencies.end() ? 0.0 : std::clamp(entry->second, 0.0, 1.0);
            const MaterialSet one{{material, 1.0}};
            heavy.amounts.Exchange(one, (1.0 - e) * fraction * l);
            if (e > 0.0)
                light.amounts.Exchange(one, e * fraction * l);
        }
    }
    // The outlets draw the heavy phase first, then the light one.
    CMaterialAmounts drawn;
    for (CSimuConnPoint* point : m_roles.Points(kLeftOutlet)) {
        CSimuStream* stream = StreamWithFlow(point);
        if (!stream)
            continue;
        ExchangeSolids(solids, *stream, -1);
        const double l = PhaseMoles(*stream, MATERIAL_PHASE_LIQUID);
        if (!(l > 0.0))
            continue;
        const MaterialSet& taken = *stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
        // Kept apart for each stream, because the heat is charged at that stream's temperature;
        // the amounts are then gathered in drawn.
        CMaterialAmounts step;
        TakeInTurn(heavy.amounts, light.amounts, taken, l, step);
        // The heat of what was taken, which may hold less of a component
        // than the stream names.
        const MaterialSet stepped = step.Composition();
        H -= GetMaterialSetLiquidEnthalpy(&stepped, stream->Temperature()) * step.Total();
        step.TakeAll(&drawn);
    }
    s.leftSolidMoles = solids.Total();
    UpdateMaterialSet(&m_leftSolid, solids.Composition());
    const double drawnMoles = drawn.Total();
    heavy.WriteBack();
    light.WriteBack();
    // While heavy liquid remains, or when nothing was drawn, the outlet delivers the heavy
    // composition; otherwise it delivers the mix just drawn. The write-backs above must come
    // first, since this reads the new heavy moles and composition.
    UpdateMaterialSet(&m_leftOutlet, s.heavyMoles > 0.0 || !(drawnMoles > 0.0) ? m_heavy : drawn.Composition());

    Overflow overflow;
    const double n = s.heavyMoles + s.lightMoles;
    // A practically empty chamber drifts through the lag to the initial temperature and takes
    // default densities, which also avoids dividing H by a vanishing n.
    if (!(n > kNegligible)) {
        s.leftTemperature = DoDynamicCompensate(m_design.initialTemperature, kLLSeparatorTankLagSteps,
                                                kLLSeparatorTankLagOrder, m_leftLag);
        s.leftHeavyLevel = s.leftTotalLevel = 0.0;
        s.heavyDensity = s.lightDensity = 1000.0;
        return overflow;
    }
    // A scratch sum that only yields the mixture's composition; the two phases keep their own
    // amounts.
    CMaterialAmounts whole;
    whole.Exchange(m_heavy, s.heavyMoles);
    whole.Exchange(m_light, s.lightMoles);
    const MaterialSet mixture = whole.Composition();
    // When no temperature is found or the amount is too small for this tank, both the temperature
    // and its lag history stay untouched.
    if (const double Tn = CalLiquidTbyH(&mixture, H / n, s.leftTemperature);
        IsTemperature(Tn) && CHolderScale::Cylinder(m_design.radius, m_design.length).Holds(n))
        s.leftTemperature = DoDynamicCompensate(Tn, kLLSeparatorTankLagSteps, kLLSeparatorTankLagOrder, m_leftLag);

    // Volumes, levels and what rises above the baffle top.
    const double P = s.pressure;
    s.heavyDensity = GetMaterialSetDensity(&m_heavy, MATERIAL_PHASE_LIQUID, s.leftTemperature, P);
    s.lightDensity = GetMaterialSetDensity(&m_light, MATERIAL_PHASE_LIQUID, s.leftTemperature, P);
    const double MA = GetMaterialSetMolecularWeight(&m_heavy);
    const double MB = GetMaterialSetMolecularWeight(&m_light);
    // Molecular weight times moles is in grams, hence the 1000. 55500 mol at 18 g/mol are 999 kg,
    // or 0.999 m3 at 1000 kg/m3. A density of 0 gives no volume instead of a division by zero.
    const double VA = s.heavyDensity > 0.0 ? MA * s.heavyMoles / 1000.0 / s.heavyDensity : 0.0;
    const double VB = s.lightDensity > 0.0 ? MB * s.lightMoles / 1000.0 / s.lightDensity : 0.0;
    const double xb = UsedBafflePosition();
    const double L = m_design.length;
    // What the left chamber holds up to the baffle top: the cylinder filled to that height, times
    // the chamber's share of the length. With r 1 m, L 4 m, a 1 m baffle and xb 1 m, 6.28 m3 * 1 /
    // 4 gives 1.57 m3.
    const double Vb = L > 0.0 ? CalHorizontalLiquidVolume(UsedBaffleHeight(), m_design.radius, L) * xb / L : 0.0;
    const double V = VA + VB;
    s.leftHeavyLevel = std::clamp(ChamberLevel(VA, xb), 0.0, 100.0);
    if (V < Vb) {
        s.leftTotalLevel = ChamberLevel(V, xb);
        return overflow;
    }
    s.leftTotalLevel = 100.0;
    // The heavy phase fits below the baffle top, so only light liquid goes over. With Vb 1.5, VA
    // 1.0 and VB 0.8 m3, 0.3 m3 leaves; at 800 kg/m3 and 100 g/mol that is 2400 mol. Since VA is
    // below Vb, the excess is always less than the light phase itself.
    if (VA < Vb) {
        if (MB > 0.0)
            light.amounts.MoveTo(overflow.liquid, m_light, (V - Vb) * s.lightDensity * 1000.0 / MB);
    } else {
        // The heavy phase alone reaches the top, so all the light liquid goes over together with
        // the heavy excess.
        s.leftHeavyLevel = 100.0;
        if (MA > 0.0)
            heavy.amounts.MoveTo(overflow.liquid, m_heavy, (VA - Vb) * s.heavyDensity * 1000.0 / MA);
        light.amounts.TakeAll(&overflow.liquid);
    }
    // Needed before the solids: their share is measured against the light moles left after the
    // overflow.
    heavy.WriteBack();
    light.WriteBack();
    // Solids ride over with the light phase that stays behind as measure,
    // never more than there are.
    const double v = overflow.liquid.Total();
    if (v > 0.0 && s.leftSolidMoles > 0.0 && s.lightMoles > 0.0) {
        // With 20 mol gone over, 80 mol of light left and 8 mol of solids, 2 mol ride along; with
        // 200 mol gone over the ratio gives 20, capped at the 8 there are. If no light phase stays
        // behind, no solids go over.
        const double k = std::min(s.leftSolidMoles, v * s.leftSolidMoles / s.lightMoles);
        solids.MoveTo(overflow.solids, m_leftSolid, k);
        s.leftSolidMoles = solids.Total();
        UpdateMaterialSet(&m_leftSolid, solids.Composition());
    }
    return overflow;
}

void CSimuLLSeparatorTank::CalRightChamber(Overflow& overflow)
{
    State& s = m_state;
    // Read before anything below changes the phase list or rightMoles, from which it is worked
    // out.
    const double solidBefore = RightSolidMoles();
    const double liquidBefore = s.rightMoles - solidBefore;
    CMaterialAmounts liquid(m_right, liquidBefore);
    CMaterialAmounts solids(*GetPhaseComposition(MATERIAL_PHASE_SOLID), solidBefore);
    overflow.solids.TakeAll(&solids);
    double H = GetMaterialSetLiquidEnthalpy(&m_right, s.rightTemperature) * liquidBefore;
    if (const double v = overflow.liquid.Total(); v > 0.0) {
        // The composition is copied first because TakeAll empties the overflow; the moles it
        // returns weigh the enthalpy at the left chamber's new temperature.
        const MaterialSet over = overflow.liquid.Composition();
        H += GetMaterialSetLiquidEnthalpy(&over, s.leftTemperature) * overflow.liquid.TakeAll(&liquid);
    }
    for (CSimuConnPoint* point : m_roles.Points(kRightInlet))
        if (CSimuStream* stream = StreamWithFlow(point)) {
            ExchangeSolids(solids, *stream, 1);
            const double l = PhaseMoles(*stream, MATERIAL_PHASE_LIQUID);
            if (!(l > 0.0))
                continue;
            const MaterialSet& fed = *stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
            H += GetMaterialSetLiquidEnthalpy(&fed, stream->Temperature()) * liquid.Exchange(fed, l);
        }
    for (CSimuConnPoint* point : m_roles.Points(kRightOutlet))
        if (CSimuStream* stream = StreamWithFlow(point)) {
            ExchangeSolids(solids, *stream, -1);
            const double l = PhaseMoles(*stream, MATERIAL_PHASE_LIQUID);
            if (!(l > 0.0))
                continue;
            const MaterialSet& taken = *stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
            // The heat is charged on what Take actually removed, so a stream that asks for more
            // than the chamber holds does not carry off heat for liquid that was not there.
            H -= GetMaterialSetLiquidEnthalpy(&taken, stream->Temperature()) * liquid.Take(taken, l);
        }

    const double nR = liquid.Total();
    const double sR = solids.Total();
    UpdateMaterialSet(&m_right, liquid.Composition());
    UpdateMaterialSet(GetPhaseComposition(MATERIAL_PHASE_SOLID), solids.Composition());
    // The old shares are dropped before the new total is set; both branches below list them anew,
    // which the next RightSolidMoles depends on.
    m_phaseList.clear();
    s.rightMoles = nR + sR;
    // Without liquid the level is 0 even if solids remain. They then make up the whole phase list,
    // and the density is theirs.
    if (!(nR > kNegligible)) {
        s.rightTemperature = DoDynamicCompensate(m_design.initialTemperature, kLLSeparatorTankLagSteps,
                                                 kLLSeparatorTankLagOrder, m_rightLag);
        s.rightLevel = 0.0;
        s.rightDensity = GetMaterialSetDensity(GetPhaseComposition(MATERIAL_PHASE_SOLID), MATERIAL_PHASE_SOLID,
                                               s.rightTemperature, s.pressure);
        if (sR > 0.0)
            SetPhaseFraction(MATERIAL_PHASE_SOLID, 1.0);
        NormalizeMixPMaterialSet();
        return;
    }
    if (const double T = CalLiquidTbyH(&m_right, H / nR, s.rightTemperature);
        IsTemperature(T) && CHolderScale::Cylinder(m_design.radius, m_design.length).Holds(nR))
        s.rightTemperature = DoDynamicCompensate(T, kLLSeparatorTankLagSteps, kLLSeparatorTankLagOrder, m_rightLag);
    const double mass = GetMaterialSetMolecularWeight(&m_right) * nR / 1000.0;
    s.rightDensity = GetMaterialSetDensity(&m_right, MATERIAL_PHASE_LIQUID, s.rightTemperature, s.pressure);
    // The right chamber is what lies beyond the baffle. Its level too is a percentage of the
    // baffle height and stops at 100 however much it holds.
    const double rightLength = m_design.length - UsedBafflePosition();
    s.rightLevel = std::clamp(ChamberLevel(mass / (s.rightDensity + kLevelDensityGuard), rightLength), 0.0, 100.0);
    // Records liquid, no gas and solids as phase shares of the right contents; the gas belongs to
    // the shared space and is held apart.
    ListPhaseAmounts(*this, nR, 0.0, sR);
}

void CSimuLLSeparatorTank::PublishRightComposition()
{
    // The right composition only gains entries between resets: a new count
    // is a new layout.
    if (!m_rightProperty || (m_right.size() == m_publishedComponents && m_publishedComponents != 0))
        return;
    DoRegisterCompostion(m_rightProperty, &m_right);
    m_publishedComponents = m_right.size();
}

// Clears the contents, both lags and the published layout, and keeps the design, the efficiencies
// and the positions. Replacing the State also drops the maximum pressure, so it is set again to
// twice the initial pressure.
void CSimuLLSeparatorTank::ResetSystemCoolCondition()
{
    const double T0 = m_design.initialTemperature;
    const double P0 = m_design.initialPressure;
    State& s = m_state;
    s = State{};
    s.leftTemperature = s.rightTemperature = s.gasTemperature = T0;
    s.pressure = P0;
    s.maximumPressure = 2.0 * P0;
    for (MaterialSet* set : {&m_heavy, &m_light, &m_leftSolid, &m_leftOutlet, &m_right})
        set->clear();
    SetCompensateHistory(m_leftLag, T0);
    SetCompensateHistory(m_rightLag, T0);
    // Empties the holder's phase sets as well, among them the solids of the right chamber.
    ClearMixPMaterialSet();
    m_gas.clear();
    if (CSimuMaterial* nitrogen = LookupSimuMaterial(kNitrogenMaterialId))
        m_gas[nitrogen] = 1.0;
    // Ideal-gas amount that fills the cylinder at the initial condition: with r 1 m, L 4 m, 101325
    // Pa and 20 degrees C about 522 mol. If the nitrogen lookup fails, the gas space starts with
    // no moles, matching its empty composition.
    s.gasMoles = m_gas.empty() ? 0.0
                               : std::numbers::pi * m_design.radius * m_design.radius * m_design.length * P0 /
                                     kGasConstant / (T0 + kKelvin);
    m_publishedComponents = 0;
    PublishRightComposition();
}

void CSimuLLSeparatorTank::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    Design& d = m_design;
    State& s = m_state;
    if (ar.IsStoring()) {
        // The order of these values is the stored format. The reading branch must take them in the
        // same order and types, followed by the two lag histories, the sets, the positions and the
        // properties.
        ar << kLLSeparatorTankVersion << s.resetPending << d.radius << d.length << d.aboveGround << d.baffleHeight
           << d.bafflePosition << s.leftTemperature << s.rightTemperature << s.pressure << s.maximumPressure
           << d.initialTemperature << d.initialPressure << s.heavyMoles << s.lightMoles << s.leftSolidMoles
           << s.rightMoles << s.gasMoles << s.gasTemperature << s.leftHeavyLevel << s.leftTotalLevel << s.rightLevel
           << s.heavyDensity << s.lightDensity << s.rightDensity;
        WriteCompensateHistory(ar, m_leftLag, kLagStages);
        WriteCompensateHistory(ar, m_rightLag, kLagStages);
        for (MaterialSet* set : {&m_heavy, &m_light, &m_leftSolid, &m_leftOutlet, &m_right})
            WriteMaterialSet(*set, ar);
        SaveMixPMaterialSet(ar);
        WriteMaterialSet(m_gas, ar);
        WriteMaterialSet(m_efficiencies, ar);
        SaveConnPointPositionSet(m_positions, ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0; // the only version so far
    ar >> version >> s.resetPending >> d.radius >> d.length >> d.aboveGround >> d.baffleHeight >> d.bafflePosition >>
        s.leftTemperature >> s.rightTemperature >> s.pressure >> s.maximumPressure >> d.initialTemperature >>
        d.initialPressure >> s.heavyMoles >> s.lightMoles >> s.leftSolidMoles >> s.rightMoles >> s.gasMoles >>
        s.gasTemperature >> s.leftHeavyLevel >> s.leftTotalLevel >> s.rightLevel >> s.heavyDensity >>
        s.lightDensity >> s.rightDensity;
    ReadCompensateHistory(ar, m_leftLag, kLagStages);
    ReadCompensateHistory(ar, m_rightLag, kLagStages);
    for (MaterialSet* set : {&m_heavy, &m_light, &m_leftSolid, &m_leftOutlet, &m_right})
        ReadMaterialSet(ar, set);
    LoadMixPMaterialSet(ar);
    ReadMaterialSet(ar, &m_gas);
    ReadMaterialSet(ar, &m_efficiencies);
    LoadConnPointPositionSet(m_positions, ar);
    LoadPropertiesAndBindToData(ar);
    // The loaded composition may have another layout than the one last registered, so the next
    // publish must register it again.
    m_publishedComponents = 0;
}
