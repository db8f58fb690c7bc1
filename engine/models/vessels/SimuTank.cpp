/*
 * Models a storage tank, upright (form 0) or lying, as two holdings: a body of liquid, gas and
 * solid phases at the bottom and a gas space above it. A step mixes the feeds into both and draws
 * the bottom outlets, then finds density and level, solves the gas pressure, draws the top outlets
 * and publishes the compositions. The methods pass their results through m_state and the phase
 * list, so each relies on the ones before it. m_roles sorts the connection points into feed,
 * bottom and top outlets and must be bound before a step. A reset refills the tank from the values
 * in m_initial.
 */
#include "engine/models/vessels/SimuTank.h"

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
#include "engine/core/StreamDirection.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/thermo/HorizontalLevel.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(CSimuTank, CSimuEquipment, 1)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kTankVertical(SIMUOBJECT_TANK_VERTICAL, SimuObjectKind::Device,
                                                &CreateSimuObject<CSimuTank>, 0);
const CSimuObjectTypeRegistration kTankHorizontal(SIMUOBJECT_TANK_HORIZONTAL, SimuObjectKind::Device,
                                                  &CreateSimuObject<CSimuTank>, 1);

// Version of the tank's own part of the record, tested in Serialize. It is separate from the
// schema number in IMPLEMENT_SERIAL, though both are 1.
constexpr std::int32_t kTankVersion = 1;
constexpr const char* kTankCaption = "储罐";
// The order must agree with the enumerators' values: DoParameterConfigure fills the settings by
// position in this list but writes them back by phase value, and the balance indexes its three
// amounts by phase.
constexpr MaterialPhaseState kBodyPhases[] = {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID};

// Writes the source's values into the target, zeroing (not erasing) the
// target's other entries, so the properties bound to them stay valid.
void WriteValuesInPlace(MaterialSet& target, const MaterialSet& source)
{
    // Entries that the source lacks stay in the target with value 0, so a material that has left
    // the tank remains listed.
    for (auto& [material, value] : target)
        value = 0.0;
    for (const auto& [material, value] : source)
        target[material] = value;
}

} // namespace

CSimuTank::CSimuTank() : CSimuEquipment(kTankCaption)
{
    // Every stage of both lags starts at 20 C, so the first lagged temperature has a defined past
    // even if no reset has run.
    m_liquidLag.fill({20.0, 20.0});
    m_gasLag.fill({20.0, 20.0});
}

CSimuTank::CSimuTank(DWORD id) : CSimuEquipment(id, kTankCaption)
{
    m_liquidLag.fill({20.0, 20.0});
    m_gasLag.fill({20.0, 20.0});
}

const std::vector<CString>& CSimuTank::RoleNames()
{
    // The order is that of the Role enumerators, because RoleOf turns a position in this list
    // straight into a Role. A new role has to be added at the same place in both.
    static const std::vector<CString> names{kFeedName, kBottomOutletName, kTopGasOutletName};
    return names;
}

void CSimuTank::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    // Without an engine there is no source of property IDs, so the tank is left with the base
    // properties only.
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    AddDoubleProperty(2, "液体温度", &m_state.liquidTemperature, "℃");
    AddDoubleProperty(3, "气体温度", &m_state.gasTemperature, "℃");
    AddDoubleProperty(4, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(5, "液位", &m_state.level, "%");
    // This property and the next hold pointers to the live phase list and gas composition. That is
    // why the step writes the gas values in place instead of assigning a new set.
    m_bodyProperty = AddProperty(
        std::make_unique<CSimuPropertyListComposition>(engine->GetnerateNewPropertyID(), 6, "底部组分", GetPhaseList()),
        "水 Water", true);
    m_gasProperty = AddProperty(std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), 7,
                                                                          "顶部气体组分", &m_state.gasComposition),
                                "水 Water", true);
    AddDoubleProperty(8, "半径", &m_geometry.radius, "m");
    // The label is chosen once, here, from the form; m_form has to be set before the properties
    // are made.
    AddDoubleProperty(9, m_form == 0 ? "高度" : "长度", &m_geometry.heightOrLength, "m");
    AddDoubleProperty(10, "初始温度", &m_initial.temperature, "℃");
    AddDoubleProperty(11, "初始压力", &m_initial.pressure, "Pa");
    AddDoubleProperty(12, "设计温度", &m_designTemperature, "℃");
    AddDoubleProperty(13, "设计压力", &m_designPressure, "Pa");
    AddDoubleProperty(14, "离地高度", &m_geometry.aboveGround, "m");
    m_publisher.Invalidate();
}

void CSimuTank::CreateDefaultComponent()
{
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(m_form == 0 ? SIMUOBJECT_TANK_VERTICAL : SIMUOBJECT_TANK_HORIZONTAL),
                            &m_positions);
}

const CConnPointRoleRule& CSimuTank::PointRoleRule() const
{
    // The default points have no top gas outlet.
    static const CConnPointRoleRule rule =
        RoleRuleOf(DefaultConnPointsOf(SIMUOBJECT_TANK_VERTICAL), ConnPointRoleCount::Any)
            .Set({kTopGasOutletName, kStreamDirectionOutlet, ConnPointRoleCount::Any});
    return rule;
}

void CSimuTank::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        // The read branch below takes the fields in exactly this order and width; the form goes
        // through a 32-bit integer both ways. A field added here needs a new version and a test
        // there.
        ar << kTankVersion << m_state.resetPending << std::int32_t(m_form) << m_geometry.radius
           << m_geometry.heightOrLength << m_geometry.aboveGround << m_initial.pressure << m_initial.temperature
           << m_designPressure << m_designTemperature;
        SaveConnPointPositionSet(m_positions, ar);
        WriteMaterialSet(m_initial.gas, ar);
        for (const MaterialSet& phase : m_initial.phases)
            WriteMaterialSet(phase, ar);
        ar << m_initial.shares[0] << m_initial.shares[1] << m_initial.shares[2] << m_initial.level
           << m_state.basePressure;
        ar << m_state.liquidTemperature << m_state.pressure << m_state.levelHeight << m_state.level
           << m_state.liquidMoles << m_state.liquidDensity << m_state.gasMoles << m_state.gasTemperature;
        WriteCompensateHistory(ar, m_liquidLag, kLagStages);
        WriteCompensateHistory(ar, m_gasLag, kLagStages);
        WriteMaterialSet(m_state.gasComposition, ar);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    std::int32_t form = 0;
    ar >> version >> m_state.resetPending >> form >> m_geometry.radius >> m_geometry.heightOrLength
        >> m_geometry.aboveGround >> m_initial.pressure >> m_initial.temperature >> m_designPressure
        >> m_designTemperature;
    m_form = form;
    LoadConnPointPositionSet(m_positions, ar);
    // A version 0 record has neither the initial contents nor the base pressure, so those members
    // keep the values they had before loading.
    if (version > 0) {
        ReadMaterialSet(ar, &m_initial.gas);
        for (MaterialSet& phase : m_initial.phases)
            ReadMaterialSet(ar, &phase);
        ar >> m_initial.shares[0] >> m_initial.shares[1] >> m_initial.shares[2] >> m_initial.level
            >> m_state.basePressure;
    }
    ar >> m_state.liquidTemperature >> m_state.pressure >> m_state.levelHeight >> m_state.level
        >> m_state.liquidMoles >> m_state.liquidDensity >> m_state.gasMoles >> m_state.gasTemperature;
    ReadCompensateHistory(ar, m_liquidLag, kLagStages);
    ReadCompensateHistory(ar, m_gasLag, kLagStages);
    ReadMaterialSet(ar, &m_state.gasComposition);
    LoadMixPMaterialSet(ar);
    // Comes last, so that the properties are bound to members that already hold their loaded
    // values.
    LoadPropertiesAndBindToData(ar);
}

bool CSimuTank::DoInitialize()
{
    m_roles.Bind(*this, m_positions, RoleNames());
    return true;
}

void CSimuTank::DoConfigure()
{
    flow::OpenPropertyEditor(*this, this);
}

void CSimuTank::DoParameterConfigure()
{
    CSimuDeviceSettings settings;
    settings.m_bConnPointPosition = true;
    settings.m_bInitialGasMaterial = true;
    settings.m_bInitialLiquidMaterial = true;
    settings.connPointPositions = m_positions;
    settings.connPointPositionNames = {kFeedName, kTopGasOutletName, kBottomOutletName};
    settings.connPointRoles = PointRoleRule();
    settings.initialGas = m_initial.gas;
    for (std::size_t p = 0; p < std::size(kBodyPhases); ++p)
        settings.initialLiquid.phases.push_back({kBodyPhases[p], m_initial.phases[p], m_initial.shares[p]});
    settings.initialLiquid.level = m_initial.level;
    // The settings are a working copy: when the dialog is not accepted, nothing of the tank has
    // changed.
    if (!OpenDeviceSettings(*this, settings))
        return;
    m_positions = settings.connPointPositions;
    m_initial.gas = settings.initialGas;
    m_initial.level = settings.initialLiquid.level;
    for (const InitialLiquidContents::Phase& entry : settings.initialLiquid.phases) {
        // The phase is used as an array index below, so a value that stands for a mixture of
        // phases must not get through. The new contents take effect when ResetSystemCoolCondition
        // next runs; what the tank holds now stays.
        if (IsSinglePhase(entry.phase)) {
            m_initial.phases[entry.phase] = entry.composition;
            m_initial.shares[entry.phase] = entry.share;
        }
    }
}

void CSimuTank::DoAfterModifyConnPoint()
{
    m_positions = RenameConnPointPositions(*this, m_positions, kFeedName, kBottomOutletName);
    // Roles are found by position name, so they are bound again after the renaming; otherwise the
    // step would go on with the former points.
    m_roles.Bind(*this, m_positions, RoleNames());
}

CSimuTank::Role CSimuTank::RoleOf(CSimuConnPoint* point) const
{
    const CString name = PositionNameOf(m_positions, point);
    const std::vector<CString>& names = RoleNames();
    // A name that is not in the list gives 3, one past the last role. Such a point matches no case
    // in the queries and falls to their defaults.
    return static_cast<Role>(std::find(names.begin(), names.end(), name) - names.begin());
}

MaterialSet* CSimuTank::GetMaterialSet(CSimuConnPoint* point)
{
    // Only the top gas outlet has a single set to give; the bottom outlet may draw several phases,
    // so it gets null here and is described by the phase list.
    return RoleOf(point) == kTopGasOutlet ? &m_state.gasComposition : nullptr;
}

int CSimuTank::PhaseState(CSimuConnPoint* point)
{
    switch (RoleOf(point)) {
    case kBottomOutlet: return GetMixPMaterialPhaseState(GetPhaseList());
    case kTopGasOutlet: return MATERIAL_PHASE_GAS;
    default: return MATERIAL_PHASE_LIQUID;
    }
}

double CSimuTank::Temperature(CSimuConnPoint* point)
{
    return RoleOf(point) == kTopGasOutlet ? m_state.gasTemperature : m_state.liquidTemperature;
}

double CSimuTank::Pressure(CSimuConnPoint* point)
{
    if (RoleOf(point) != kBottomOutlet)
        return m_state.pressure;
    // The column is counted from the ground: a level of 2 m in a tank standing 1 m up adds 3 m of
    // liquid at the body's density. Feed and top outlet get the gas pressure alone.
    return m_state.pressure +
           (m_state.levelHeight + m_geometry.aboveGround) * (m_state.liquidDensity * kGravity);
}

bool CSimuTank::hasMaterial(CSimuConnPoint* point)
{
    switch (RoleOf(point)) {
    case kBottomOutlet: return std::fabs(m_state.level) >= kNegligible;
    case kTopGasOutlet: return m_state.gasMoles > 0.0;
    default: return false;
    }
}

bool CSimuTank::hasStorageSpace(CSimuConnPoint* point)
{
    // A full tank refuses only its feeds; the outlets are not affected by the level.
    return RoleOf(point) != kFeed || !IsFullLevel(m_state.level);
}

void CSimuTank::DoSimulationOnce(double dt)
{
    if (!m_roles.HasStream(kFeed)) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    if (m_state.resetPending) {
        // ResetSystemCoolCondition sets resetPending itself, so the flag is cleared after it. The
        // other way round, the tank would reset for ever. The reset in the branch above leaves the
        // flag set, so a feed bound later begins with one more reset.
        CountedResetStep(*this, dt, [this] {
            ResetSystemCoolCondition();
            m_state.resetPending = false;
        });
        return;
    }
    DoMaterialHeatBalance(dt);
    // Density and level use the phase list and moles that the balance has just rebuilt. Molecular
    // weight is in g/mol, hence the division by 1000: 18 g/mol x 1000 mol gives 18 kg.
    m_state.liquidDensity = GetMixPMaterialSetDensity(GetPhaseList(), 0, m_state.liquidTemperature, m_state.pressure);
    CalLiquidLevel(GetMixPMaterialSetMolecularWeight(GetPhaseList()) * m_state.liquidMoles / 1000.0,
                   m_state.liquidDensity);
    if (m_state.gasMoles > 0.0) {
        // The solver's trials read m_state.pressure as the former pressure, so it is replaced only
        // when the solution is back. The gas is drawn afterwards, so the solver still starts from
        // the undrawn moles.
        m_state.pressure = CalGasPressure(m_state.gasMoles, m_state.pressure, m_state.gasTemperature, dt);
        DrawGasSpace();
    } else {
        m_state.gasMoles = 0.0;
        // With no gas to solve for, the pressure falls back to the initial one.
        m_state.pressure = m_initial.pressure;
    }
    if (m_state.liquidMoles <= 0.0) {
        // An empty body follows the gas temperature through its own lag, so liquid that arrives
        // later meets a lag history near the tank's present state and not one from long ago.
        m_state.liquidTemperature = DoDynamicCompensate(m_state.gasTemperature, 1.0, 1, m_liquidLag);
        m_state.liquidMoles = 0.0;
    }
    PublishCompositions();
}

void CSimuTank::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, m_phaseList, m_state.liquidMoles);
    TallyMoles(tally, m_state.gasComposition, m_state.gasMoles);
}

void CSimuTank::LimitOutflows(double dt)
{
    // The outlets are held to what the tank contains at this moment; feeds of the same tick are
    // not counted in.
    LimitOutletLines(m_roles.Points(kBottomOutlet), m_state.liquidMoles, dt);
    LimitOutletLines(m_roles.Points(kTopGasOutlet), m_state.gasMoles, dt);
    LimitFeedLinesToRoom(m_roles.Points(kFeed), Room(), FeedFilling::LiquidPhase, dt);
    LimitFeedGasToItsDrive(m_roles.Points(kFeed), m_roles.Points(kTopGasOutlet), m_state.gasMoles, Volume(),
                           m_state.basePressure, m_state.gasTemperature, dt);
}

double CSimuTank::Volume() const
{
    return std::numbers::pi * m_geometry.radius * m_geometry.radius * m_geometry.heightOrLength;
}

double CSimuTank::Room()
{
    const double volume = Volume();
    // Volume of the body in m3: 18 g/mol x 100000 mol / 1000 / 1000 kg/m3 = 1.8. Without a density
    // it counts as 0, which also avoids a division by zero, and an overfull tank has room 0, not
    // less.
    const double body = m_state.liquidDensity > 0.0 ? GetMixPMaterialSetMolecularWeight(GetPhaseList()) *
                                                          m_state.liquidMoles / 1000.0 / m_state.liquidDensity
                                                    : 0.0;
    return std::max(volume - body, 0.0);
}

void CSimuTank::DoMaterialHeatBalance(double dt)
{
    // Moles per component of each body phase and of the gas space: what
    // leaves is limited, component by component, to what is there.
    std::array<CMaterialAmounts, 3> body;
    for (MaterialPhaseState phase : kBodyPhases)
        body[phase] = CMaterialAmounts(*GetPhaseComposition(phase), m_state.liquidMoles * GetPhaseFraction(phase));
    // Both heats are totals in step with the amounts above. They have to be taken before the phase
    // list is cleared and the moles are replaced further down.
    double bodyHeat = GetMixPMaterialSetEnthalpy(m_state.liquidTemperature, GetPhaseList()) * m_state.liquidMoles;
    CMaterialAmounts gasSpace(m_state.gasComposition, m_state.gasMoles);
    double gasHeat = GetMaterialSetGasEnthalpy(&m_state.gasComposition, m_state.gasTemperature) * m_state.gasMoles;

    for (CSimuConnPoint* point : m_roles.Points(kFeed)) {
        CSimuStream* stream = point->GetLinkStream();
        if (!stream || stream->MoleFlow() == 0.0)
            continue;
        const CSimuStreamLine* line = stream->GetOwner();
        // Gas that is dissolved in its feed line goes into the body as its gas phase; other gas
        // joins the gas space. Liquid and solid go to the body in either case.
        const bool dissolved = line && line->IsDissolveState() == 1;
        for (MaterialPhaseState phase : kBodyPhases) {
            const double moles = stream->MoleFlow() * dt * stream->GetPhaseFraction(phase);
            // Skips phases the stream lacks and also reversed flow, so a feed never takes anything
            // out of the tank.
            if (moles <= 0.0)
                continue;
            const MaterialSet& fed = *stream->GetPhaseComposition(phase);
            const double heat = GetPhaseEnthalpy(stream->Temperature(), phase, &fed) * moles;
            if (phase == MATERIAL_PHASE_GAS && !dissolved) {
                gasHeat += heat;
                gasSpace.Exchange(fed, moles);
            } else {
                bodyHeat += heat;
                body[phase].Exchange(fed, moles);
            }
        }
    }
    for (CSimuConnPoint* point : m_roles.Points(kBottomOutlet)) {
        CSimuStream* stream = point->GetLinkStream();
        if (!stream || stream->MoleFlow() == 0.0)
            continue;
        for (MaterialPhaseState phase : kBodyPhases) {
            const double moles = stream->MoleFlow() * dt * stream->GetPhaseFraction(phase);
            if (moles <= 0.0)
                continue;
            const MaterialSet& drawn = *stream->GetPhaseComposition(phase);
            // Take returns what was really there, and the heat is reduced by that amount only. If
            // 5 mol are asked for and 3 are left, 3 mol leave with the heat of 3. Feeds were added
            // first, so they can leave in the same step.
            const double taken = body[phase].Take(drawn, moles);
            bodyHeat -= GetPhaseEnthalpy(stream->Temperature(), phase, &drawn) * taken;
        }
    }

    // The phase list in phase order, with the shares of the body's moles.
    m_state.liquidMoles = body[0].Total() + body[1].Total() + body[2].Total();
    m_phaseList.clear();
    for (MaterialPhaseState phase : kBodyPhases) {
        const MaterialSet composition = body[phase].Composition();
        const double moles = body[phase].Total();
        // Amounts of 6, 0 and 2 mol give shares of 0.75, 0 and 0.25. The test on moles also covers
        // an empty body, where the total to divide by would be 0.
        UpdatePhaseMaterialSet(&composition, moles > 0.0 ? moles / m_state.liquidMoles : 0.0, phase);
    }
    NormalizeMixPMaterialSet();
    m_state.gasMoles = gasSpace.Total();
    WriteValuesInPlace(m_state.gasComposition, gasSpace.Composition());

    const CHolderScale scale = CHolderScale::Cylinder(m_geometry.radius, m_geometry.heightOrLength);
    // Heat per mole means little when next to nothing is held, so below the scale's limit the
    // temperature stays as it is. The limit depends on the tank's size.
    if (scale.Holds(m_state.liquidMoles)) {
        const double T = CalMixPMaterialSetTbyH(GetPhaseList(), bodyHeat / m_state.liquidMoles,
                                                m_state.liquidTemperature);
        // A failed search leaves both the temperature and the lag history untouched; a NaN let
        // into the lag would stay in it and spoil later steps.
        if (T != kNoTemperature && std::isfinite(T))
            m_state.liquidTemperature = DoDynamicCompensate(T, 1.0, 1, m_liquidLag);
    }
    if (scale.Holds(m_state.gasMoles)) {
        const double T = CalGasTbyH(&m_state.gasComposition, gasHeat / m_state.gasMoles, m_state.gasTemperature);
        if (T != kNoTemperature && std::isfinite(T))
            m_state.gasTemperature = DoDynamicCompensate(T, 1.0, 1, m_gasLag);
    }
}

void CSimuTank::CalLiquidLevel(double mass, double density)
{
    const double r = m_geometry.radius;
    const double length = m_geometry.heightOrLength;
    // Covers an empty tank as well as missing dimensions, which would otherwise be divided by
    // below.
    if (mass <= 0.0 || density <= 0.0 || r <= 0.0 || length <= 0.0) {
        m_state.levelHeight = 0.0;
        m_state.level = 0.0;
        return;
    }
    const double volume = mass / density;
    if (m_form == 0) {
        // Upright, the height is volume over cross-section: 6.283 m3 at radius 1 stand 2 m high,
        // which is 50 % of a length of 4.
        const double h = volume / (std::numbers::pi * r * r);
        m_state.level = h / length * 100.0;
        m_state.levelHeight = std::clamp(h, 0.0, length);
        return;
    }
    const double diameter = 2.0 * r;
    // Lying, the full height is the diameter, not the length. The height of the last step goes in
    // with the volume, so levelHeight may be overwritten only after this call. At radius 1 a
    // height of 1 m reads 50 %.
    const double h = CalHorizontalLiquidHeight(volume, r, length, m_state.levelHeight);
    m_state.levelHeight = std::clamp(h, 0.0, diameter);
    m_state.level = h > diameter ? 100.0 : m_state.levelHeight / diameter * 100.0;
}

void CSimuTank::DrawGasSpace()
{
    // Each top outlet carries its flow (per tick) of the gas it took at the
    // start of the tick; what leaves is limited to what the space holds.
    CMaterialAmounts gasSpace(m_state.gasComposition, m_state.gasMoles);
    for (CSimuConnPoint* point : m_roles.Points(kTopGasOutlet))
        if (CSimuStream* stream = point->GetLinkStream(); stream && stream->MoleFlow() > 0.0)
            gasSpace.Take(*stream->GetPhaseComposition(MATERIAL_PHASE_GAS), stream->MoleFlow());
    m_state.gasMoles = gasSpace.Total();
    // When the space has been emptied the last composition is kept, since there are no moles left
    // to form new shares from.
    if (m_state.gasMoles > 0.0)
        WriteValuesInPlace(m_state.gasComposition, gasSpace.Composition());
}

double CSimuTank::CalGasPressure(double n, double P0, double T, double dt)
{
    // Without dimensions the volume is 0 and no pressure can follow from it, so the initial one is
    // returned.
    if (m_geometry.radius <= 0.0 || m_geometry.heightOrLength <= 0.0)
        return m_initial.pressure;
    // The solver tries pressures and asks through the lambda how much gas would leave at each,
    // because the outflow itself depends on the pressure sought.
    return SolveGasSpacePressure(n, P0, T, Volume(), m_state.basePressure,
                                 [this, dt](double P) { return GetGasOutMolesAtPressure(P, dt); });
}

double CSimuTank::GetGasOutMolesAtPressure(double P, double dt)
{
    return GasOutMolesAtPressure(m_state.pressure, P, m_roles.Points(kTopGasOutlet), dt);
}

void CSimuTank::ResetSystemCoolCondition()
{
    const double T0 = m_initial.temperature;
    // Set here and cleared only by the pending branch of DoSimulationOnce, after this method has
    // returned.
    m_state.resetPending = true;
    m_state.liquidTemperature = T0;
    m_state.pressure = m_initial.pressure;
    m_state.levelHeight = 0.0;
    m_state.level = 0.0;
    m_state.liquidMoles = 0.0;
    m_state.liquidDensity = 1000.0;
    m_state.gasTemperature = T0;
    // The lag histories are overwritten too; otherwise the first steps after the reset would be
    // drawn back toward the old temperatures.
    m_liquidLag.fill({T0, T0});
    m_gasLag.fill({T0, T0});

    ClearMixPMaterialSet();
    m_state.gasMoles = 0.0;
    m_state.basePressure = m_initial.pressure;
    m_state.gasComposition = m_initial.gas;
    const double r = m_geometry.radius;
    const double length = m_geometry.heightOrLength;
    const double kelvin = m_state.gasTemperature + kKelvin;
    // The initial pressure is accounted for once: with initial gas by its moles, with the base
    // pressure at 0, and without it by the base pressure, with no moles. Radius 1, length 4,
    // 100000 Pa and 20 C give about 516 mol. Volume() is also what CalGasPressure uses, so both
    // count the same space.
    if (!m_initial.gas.empty()) {
        if (r > 0.0 && length > 0.0 && kelvin > 0.0)
            m_state.gasMoles = Volume() * m_state.pressure / kGasConstant / kelvin;
        m_state.basePressure = 0.0;
    }

    for (MaterialPhaseState phase : kBodyPhases)
        *GetPhaseComposition(phase) = m_initial.phases[phase];
    for (MaterialPhaseState phase : kBodyPhases)
        if (m_initial.shares[phase] > 0.0)
            SetPhaseFraction(phase, m_initial.shares[phase]);
    NormalizeMixPMaterialSet();

    // Replaces the 1000 set above now that the phase list is filled and its shares are normalised;
    // the initial moles below are computed from it.
    m_state.liquidDensity = GetMixPMaterialSetDensity(GetPhaseList(), 0, m_state.liquidTemperature, m_state.pressure);
    const double molecularWeight = GetMixPMaterialSetMolecularWeight(GetPhaseList());
    // If composition, density, length or molecular weight is missing, the tank stays empty at
    // level 0, whatever initial level is set.
    if (!GetPhaseList()->empty() && m_state.liquidDensity > 0.0 && length > 0.0 && molecularWeight > 0.0) {
        m_state.level = m_initial.level;
        const double share = m_initial.level / 100.0;
        // Must precede InitialBodyMoles, which reads levelHeight for a lying tank. A level of 50
        // at radius 1 gives a height of 1 there.
        m_state.levelHeight = share * (m_form == 0 ? length : 2.0 * r);
        m_state.liquidMoles = InitialBodyMoles(molecularWeight);
    }
    // The gas composition was assigned as a whole above, which can remove entries, so the
    // publisher is told to start afresh before it publishes.
    m_publisher.Invalidate();
    PublishCompositions();
}

double CSimuTank::InitialBodyMoles(double molecularWeight) const
{
    const double r = m_geometry.radius;
    const double length = m_geometry.heightOrLength;
    // Upright, radius 1, length 4 and level 50 give 6.283 m3; at 1000 kg/m3 and 18 g/mol that
    // makes about 349000 mol. The factor 1000 below turns kg into g. The caller makes sure that
    // the molecular weight is above 0.
    const double volume = m_form == 0 ? m_initial.level / 100.0 * std::numbers::pi * r * r * length
                                      : CalHorizontalLiquidVolume(m_state.levelHeight, r, length);
    return m_state.liquidDensity * volume * 1000.0 / molecularWeight;
}

void CSimuTank::PublishCompositions()
{
    m_publisher.Publish(*this, m_bodyProperty, m_gasProperty, &m_state.gasComposition);
}

CSimuTank& CSimuTank::CopyDeviceParameters(CSimuTank& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_geometry = source.m_geometry;
    m_designPressure = source.m_designPressure;
    return *this;
}
