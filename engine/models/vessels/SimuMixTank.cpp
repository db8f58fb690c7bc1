/*
 * Models an upright cylindrical tank whose contents are worked out by an exchangeable media agent,
 * picked by the device type, while the tank keeps the level, temperature, pressure and shown
 * compositions that its points report. A step registers the linked streams with the agent, gives
 * it the coil's heat and the vessel's volume, runs it and copies the results back. With a feed
 * linked, the tank also drives its steam coil: the inlet line's flow is found against the pressure
 * beyond the coil, the outlet line takes it over, and the enthalpy lost between the two streams
 * becomes the agent's external heat. Without a feed stream a step only resets the tank. A change
 * of type and the loading of a record both build a new agent, which must then be reset or filled
 * from the record.
 */
#include "engine/models/vessels/SimuMixTank.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComboBox.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/ConnPointRoles.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/HeatingMedium.h"
#include "engine/models/HeatingMediumOutlet.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/SimuMediaFlashAgent.h"
#include "engine/thermo/SimuMediaLGSeparatorAgent.h"
#include "engine/thermo/SimuMediaThermalEquilibriumAgent.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(CSimuMixTank, CSimuEquipment, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kMixTankRegistration(SIMUOBJECT_MIX_TANK, SimuObjectKind::Device,
                                                       &CreateSimuObject<CSimuMixTank>);

// Stored ahead of the tank's own values. Loading reads it but does not branch on it, so a change
// in the record's layout needs a new number and a branch in Serialize.
constexpr std::int32_t kMixTankVersion = 0;
constexpr const char* kMixTankCaption = "多功能罐";
// Floor for the gas space, so that a tank filled to the brim still has a volume above zero to
// compute a gas pressure with.
constexpr double kMixTankLeastGasVolume = 0.001; // m3

// The storage type, like any text not matched here, gets the plain agent, so the result is never
// null.
std::unique_ptr<CSimuMediaAgent> MakeAgentFor(const CString& type)
{
    if (type == CSimuMixTank::kEvaporatorType)
        return std::make_unique<CSimuMediaThermalEquilibriumAgent>();
    if (type == CSimuMixTank::kFlashType)
        return std::make_unique<CSimuMediaFlashAgent>();
    if (type == CSimuMixTank::kGasSeparatorType)
        return std::make_unique<CSimuMediaLGSeparatorAgent>();
    return std::make_unique<CSimuMediaAgent>(0);
}

// What stands at the far end of a line: its device's temperature, its
// pressure at that point and the phase the steam is taken to there; room
// conditions without one.
struct DownstreamState {
    double temperature = kDefaultTemperature;
    double pressure = kDefaultPressure;
    int phase = MATERIAL_PHASE_LIQUID;
};

// Null is accepted: a missing line, end point or owning device leaves the defaults of
// DownstreamState in place.
DownstreamState DownstreamOf(CSimuStreamLine* line)
{
    DownstreamState state;
    CSimuConnPoint* end = line ? line->GetToConnPoint() : nullptr;
    if (CSimuConnDevice* device = end ? end->GetOwner() : nullptr) {
        state.temperature = device->Temperature(nullptr);
        state.pressure = device->Pressure(end);
        state.phase = PhaseBeyondOutlet(device, nullptr);
    }
    return state;
}

// Everything a stream carries, in whatever phases (wet steam: its gas and
// its condensate), as one composition.
MaterialSet AllPhasesOf(const MixPMaterialSet& phases)
{
    // Each phase counts by its share of the stream. With 0.8 gas of A 0.5 and B 0.5 and 0.2 liquid
    // of pure A, the sum is A 0.4 + 0.2 = 0.6 and B 0.4. Phases without a composition or with a
    // share of 0 add nothing, and a stream with no other phases gives a set without entries, which
    // PassSteamThroughCoil takes as nothing to pass on.
    MaterialSet all;
    for (const PhaseMaterialSet& phase : phases)
        if (phase.composition && phase.fraction > 0.0)
            for (const auto& [material, fraction] : *phase.composition)
                all[material] += phase.fraction * fraction;
    NormalizeMaterialFractions(&all);
    return all;
}

} // namespace

CSimuMixTank::CSimuMixTank() : CSimuEquipment(kMixTankCaption)
{
    // The style has to be set before the agent is created, because CreateMediaAgent reads it to
    // choose the agent's class.
    SetDeviceStyle(kStorageType);
    CreateMediaAgent();
}

CSimuMixTank::CSimuMixTank(DWORD id) : CSimuEquipment(id, kMixTankCaption)
{
    SetDeviceStyle(kStorageType);
    CreateMediaAgent();
}

CSimuMixTank::~CSimuMixTank() = default;

// The order must match the Role enumeration: RoleOf turns an index in this list into a Role, and
// StreamAt and CoilPoint use a Role as an index into it.
const std::vector<CString>& CSimuMixTank::RoleNames()
{
    static const std::vector<CString> names{kFeedName, kTopOutletName, kBottomOutletName, kSteamInletName,
                                            kSteamOutletName};
    return names;
}

CSimuMixTank::Role CSimuMixTank::RoleOf(CSimuConnPoint* point) const
{
    if (!point)
        return kNoRole;
    const CString name = PositionNameOf(m_positions, point);
    const std::vector<CString>& names = RoleNames();
    // A name outside the list yields the list's size, 5, so kNoRole has to keep that value in the
    // enumeration.
    return static_cast<Role>(std::find(names.begin(), names.end(), name) - names.begin());
}

// Null stands both for a role without a point and for a point without a linked stream; callers
// treat the two alike. The role must be one of the named ones, since kNoRole would index past the
// list.
CSimuStream* CSimuMixTank::StreamAt(Role role) const
{
    CSimuConnPoint* point = GetConnPointByPositionName(*this, m_positions, RoleNames()[role]);
    return point ? point->GetLinkStream() : nullptr;
}

// The numeric properties are handed the addresses of fields in m_state and m_design, and the
// composition properties get the tank's own phase sets. Without an engine there are no property
// ids to draw, so only the base part is made.
void CSimuMixTank::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    // Read-only, yet the modeller switches the type here: DoConfigure takes
    // the new one.
    auto type = std::make_unique<CSimuPropertyComboBox>(
        engine->GetnerateNewPropertyID(), 2, "设备类型", DeviceStyleText(),
        std::vector<CString>{kStorageType, kEvaporatorType, kFlashType, kGasSeparatorType});
    type->SetSwitchableWhenReadOnly(true);
    AddProperty(std::move(type), "", true);
    AddDoubleProperty(3, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(4, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(5, "液位", &m_state.levelPercent, "%");
    m_liquidProperty = AddProperty(std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), 6,
                                                                              "液相组分",
                                                                              GetPhaseComposition(MATERIAL_PHASE_LIQUID)),
                                   "水 Water", true);
    m_gasProperty = AddProperty(std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), 7,
                                                                           "汽相组分",
                                                                           GetPhaseComposition(MATERIAL_PHASE_GAS)),
                                "水 Water", true);
    AddDoubleProperty(8, "半径", &m_design.radius, "m");
    AddDoubleProperty(9, "高度", &m_design.height, "m");
    AddDoubleProperty(10, "初始温度", &m_design.initialTemperature, "℃");
    AddDoubleProperty(11, "初始压力", &m_design.initialPressure, "Pa");
    AddDoubleProperty(12, "最大压力", &m_design.maximumPressure, "Pa");
    AddDoubleProperty(13, "离地高度", &m_design.aboveGround, "m");
    // The composition properties are new, so the remembered count is dropped to make the next
    // PublishCompositions register the sets with them.
    m_publishedComponents = 0;
}

void CSimuMixTank::CreateDefaultComponent()
{
    m_positions.clear();
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(SIMUOBJECT_MIX_TANK), &m_positions);
}

// Feeds and tank outlets may be repeated, as the agent takes a list of streams. The coil is
// computed from one inlet and one outlet, looked up by name, hence the limit on the two steam
// roles.
const CConnPointRoleRule& CSimuMixTank::PointRoleRule() const
{
    static const CConnPointRoleRule rule = RoleRuleOf(DefaultConnPointsOf(SIMUOBJECT_MIX_TANK), ConnPointRoleCount::Any)
                                               .SetCount(kSteamInletName, ConnPointRoleCount::AtMostOne)
                                               .SetCount(kSteamOutletName, ConnPointRoleCount::AtMostOne);
    return rule;
}

// Replacing the agent discards whatever the former one held. The settings made here are those each
// new agent needs, and the streams are registered last because they go to the new object.
void CSimuMixTank::CreateMediaAgent()
{
    m_agent = MakeAgentFor(GetDeviceStyle());
    m_agent->SetOwnerConnDevice(this);
    m_agent->SetDissolveState(0);
    m_agent->SetDynamicCompensate_OnOff(true);
    m_agent->SetInitialT(m_design.initialTemperature);
    RegisterStreamsToAgent();
}

void CSimuMixTank::RegisterStreamsToAgent()
{
    if (!m_agent)
        return;
    // Clearing first keeps repeated calls from listing a stream twice. The steam streams are left
    // out on purpose: they never mix with the contents and reach the agent only as heat, through
    // CoilHeat.
    m_agent->ClearIOStream();
    for (CSimuConnPoint* point : GetConnPointList()) {
        switch (RoleOf(point)) {
        case kFeed: m_agent->AddInStream(point->GetLinkStream()); break;
        case kTopOutlet:
        case kBottomOutlet: m_agent->AddOutStream(point->GetLinkStream()); break;
        default: break;
        }
    }
}

bool CSimuMixTank::DoInitialize()
{
    RegisterStreamsToAgent();
    // A tank with a feed drives its coil's lines itself and leaves them out
    // of the engine's flow pass; they start the run so too, or the
    // first step after a start (a reopened run's as well) would move the
    // steam line's flow twice.
    CSimuStream* in = StreamAt(kSteamInlet);
    CSimuStream* out = StreamAt(kSteamOutlet);
    if (StreamAt(kFeed) && in && out)
        for (CSimuStream* stream : {in, out})
            if (CSimuStreamLine* line = stream->GetOwner())
                line->SetEnable(false);
    return true;
}

void CSimuMixTank::DoConfigure()
{
    // Copied before the dialog, which may switch the type. A different type afterwards needs
    // another agent and a cold start; with the same type the contents stay, and only the initial
    // temperature has to be passed on, because the agent keeps its own.
    const CString type = GetDeviceStyle();
    CSimuEquipment::DoConfigure();
    if (GetDeviceStyle() != type)
        TakeNewDeviceType();
    else if (m_agent)
        m_agent->SetInitialT(m_design.initialTemperature);
}

// Asking for the current type does nothing, so the contents are not lost to a needless reset.
void CSimuMixTank::ChangeDeviceType(const CString& type)
{
    if (type == GetDeviceStyle())
        return;
    SetDeviceStyle(type);
    TakeNewDeviceType();
}

// The new agent comes first, so that the reset acts on it and the tank's shown state no longer
// reflects the contents of the former one.
void CSimuMixTank::TakeNewDeviceType()
{
    CreateMediaAgent();
    ResetSystemCoolCondition();
}

// Tells apart the types whose liquid may turn to gas. It decides the settings pages, how feed
// liquid counts in LimitOutflows and how much heat the contents can take from the coil.
bool CSimuMixTank::BoilsContents() const
{
    const CString& type = GetDeviceStyle();
    return type == kEvaporatorType || type == kFlashType;
}

void CSimuMixTank::DoParameterConfigure()
{
    const CString& type = GetDeviceStyle();
    const bool boiling = BoilsContents();
    // Only this agent class has separation efficiencies. The storage type fails both tests below
    // and returns without opening a dialog.
    auto* separator = dynamic_cast<CSimuMediaLGSeparatorAgent*>(m_agent.get());
    if (!m_agent || (!boiling && !(type == kGasSeparatorType && separator)))
        return;
    CSimuDeviceSettings settings;
    settings.m_bConnPointPosition = true;
    settings.connPointPositions = m_positions;
    settings.connPointPositionNames = RoleNames();
    settings.connPointRoles = PointRoleRule();
    if (boiling) {
        settings.m_bTowerSet = true;
        settings.m_bEvaporationPara = true;
        settings.m_bHenry = true;
        settings.activity = m_agent->GetActivity();
        settings.equilPFac = m_agent->GetEquilPFac();
        // These locations are only filled in for the dialog; nothing is read back from them
        // afterwards.
        for (CSimuConnPoint* point : GetConnPointList())
            settings.connPointLocations[point] = TowerPosition{1, 0};
    } else {
        settings.m_bSeparation = true;
        settings.separatorEfficiencies = separator->GetMaterialSeparatorEffSet();
    }
    // The dialog works on the copies in settings, so leaving it without OK changes neither the
    // agent nor the positions.
    if (!OpenDeviceSettings(*this, settings))
        return;
    if (boiling) {
        m_agent->SetActivity(settings.activity);
        m_agent->SetEquilPFac(settings.equilPFac);
        m_agent->SetOldActivity(settings.oldActivity);
        m_agent->SetOldEquilPFac(settings.oldEquilPFac);
    } else {
        separator->SetMaterialSeparatorEffSet(settings.separatorEfficiencies);
    }
    // The positions decide each point's role, so the agent's lists of inlet and outlet streams
    // must be rebuilt after them.
    m_positions = settings.connPointPositions;
    RegisterStreamsToAgent();
}

void CSimuMixTank::DoAfterModifyConnPoint()
{
    m_positions = RenameConnPointPositions(*this, m_positions, kFeedName, kBottomOutletName);
    RegisterStreamsToAgent();
}

// Hands out the tank's shown copies, not the agent's sets. Feeds and coil points get null; the
// line at the steam outlet is given its composition by PassSteamThroughCoil instead.
MaterialSet* CSimuMixTank::GetMaterialSet(CSimuConnPoint* point)
{
    switch (RoleOf(point)) {
    case kBottomOutlet: return GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    case kTopOutlet: return GetPhaseComposition(MATERIAL_PHASE_GAS);
    default: return nullptr;
    }
}

int CSimuMixTank::PhaseState(CSimuConnPoint* point)
{
    return RoleOf(point) == kTopOutlet ? MATERIAL_PHASE_GAS : MATERIAL_PHASE_LIQUID;
}

double CSimuMixTank::Temperature(CSimuConnPoint*)
{
    return m_state.temperature;
}

// The bottom outlet feels the liquid column on top of the gas pressure: liquid of 1000 kg/m3
// standing 2 m high, with gravity near 9.8, adds about 19600 Pa. Other points see the gas pressure
// alone.
double CSimuMixTank::Pressure(CSimuConnPoint* point)
{
    if (RoleOf(point) == kBottomOutlet && m_agent)
        return m_state.pressure +
               m_agent->GetDensityByPhase(MATERIAL_PHASE_LIQUID, m_state.pressure) * kGravity * m_state.level;
    return m_state.pressure;
}

bool CSimuMixTank::hasMaterial(CSimuConnPoint* point)
{
    switch (RoleOf(point)) {
    case kBottomOutlet: return m_state.level > 0.0;
    case kTopOutlet: return m_answeringTrialPressure || (m_agent && m_agent->GetGasMole() > 0.0);
    // The coil stores nothing, so its outlet has something to give only while steam can come in
    // and a feed makes the tank drive the coil.
    case kSteamOutlet: return StreamAt(kFeed) && StreamAt(kSteamInlet);
    default: return false;
    }
}

// Only feeds can be refused for lack of room; the level in percent decides, as the last step left
// it.
bool CSimuMixTank::hasStorageSpace(CSimuConnPoint* point)
{
    return RoleOf(point) != kFeed || !IsFullLevel(m_state.levelPercent);
}

bool CSimuMixTank::isSource(CSimuConnPoint*)
{
    return true;
}

bool CSimuMixTank::isSink(CSimuConnPoint*)
{
    return true;
}

// The cylinder above the liquid. With radius 1, height 3 and level 1 it is 2 x pi, about 6.28 m3;
// at level 3 the product is 0 and the floor of 0.001 is returned.
double CSimuMixTank::GetGasValidVolume()
{
    const double volume =
        (m_design.height - m_state.level) * std::numbers::pi * m_design.radius * m_design.radius;
    return std::max(volume, kMixTankLeastGasVolume);
}

double CSimuMixTank::GetGasOutFlowByP(double P, double dt)
{
    // A gas space at a trial pressure holds the gas that presses it, even
    // where the agent, settling its phases, holds none yet (the balance may
    // just have let all of it out): the gas line draws from it.
    m_answeringTrialPressure = true;
    const double flow = GasOutFlowAtPressure(m_state.pressure, P, StreamAt(kTopOutlet), dt);
    // Lowered as soon as the trial is answered, so that outside of it hasMaterial goes by the gas
    // the agent really holds.
    m_answeringTrialPressure = false;
    return flow;
}

// The position is ignored because the tank has a single gas space.
void CSimuMixTank::SetDevicePressureByPosition(int, double P)
{
    m_state.pressure = P;
}

double CSimuMixTank::GetDevicePressureByPosition(int)
{
    return m_state.pressure;
}

// Also the base pressure that LimitOutflows uses when it holds feed gas to its drive.
double CSimuMixTank::GetPressureUnderNoGas()
{
    return m_design.initialPressure;
}

void CSimuMixTank::PrepareDrivenLines(double dt)
{
    if (!StreamAt(kFeed))
        return;
    if (m_state.resetPending) {
        CountedReset([this] {
            ResetSystemCoolCondition();
            // Cleared after the reset, which raises the flag itself. In the other order the flag
            // would stay up and the tank would be emptied on every call.
            m_state.resetPending = false;
        });
    }
    CalculateCoilInlet(dt);
}

bool CSimuMixTank::HandsOnAgainFrom(CSimuConnPoint* point)
{
    return StreamAt(kFeed) && point == CoilPoint(kSteamOutlet);
}

// Tells whether the steam outlet's mole flow changed. In the limited case PassOnInflowBetween
// settles the flow, and the callback only renews what the line carries; otherwise the outlet takes
// over the inlet's flow directly.
bool CSimuMixTank::DriveLines(ForkOutflow outflow, double dt)
{
    CSimuConnPoint* in = CoilPoint(kSteamInlet);
    CSimuConnPoint* out = CoilPoint(kSteamOutlet);
    if (!StreamAt(kFeed) || !in || !out)
        return false;
    if (outflow == ForkOutflow::Limited)
        return PassOnInflowBetween({&in, 1}, {&out, 1}, outflow, [this, dt] { PassSteamThroughCoil(dt, false); });
    return PassSteamThroughCoil(dt, true);
}

// Renews the outlet's composition, temperature and phase from the inlet as it is now, leaving the
// flow as already settled.
void CSimuMixTank::HandOnDrivenLines(double dt)
{
    if (StreamAt(kFeed) && CoilPoint(kSteamInlet) && CoilPoint(kSteamOutlet))
        PassSteamThroughCoil(dt, false);
}

void CSimuMixTank::DoSimulationOnce(double dt)
{
    if (!StreamAt(kFeed)) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    // The streams are taken from the points again, so a pipe deleted since
    // the run started leaves the agent nothing stale.
    RegisterStreamsToAgent();
    // Heat and volume must be set before the agent steps, as it works with them. The heat comes
    // from the two coil streams as they stand at this moment.
    m_agent->SetExternalHeatTransfer(CoilHeat());
    m_agent->SetHolderVolume(std::numbers::pi * m_design.radius * m_design.radius * m_design.height);
    m_agent->DoSimulationOnce(dt);
    // Level and temperature are read only after the step. The pressure is not among the copied
    // results; it is written through SetDevicePressureByPosition.
    m_state.level = m_agent->GetLevel(m_design.radius, m_design.height, DEVICEFORM_VERTICAL);
    // A level of 1.5 m in a height of 3 m gives 50 %. A height of 0 gives 0 instead of a division
    // by zero.
    m_state.levelPercent = m_design.height > 0.0 ? m_state.level / m_design.height * 100.0 : 0.0;
    m_state.temperature = m_agent->Temperature();
    UpdateMaterialSet(GetPhaseComposition(MATERIAL_PHASE_LIQUID), *m_agent->GetPhaseComposition(MATERIAL_PHASE_LIQUID));
    UpdateMaterialSet(GetPhaseComposition(MATERIAL_PHASE_GAS), *m_agent->GetPhaseComposition(MATERIAL_PHASE_GAS));
    PublishCompositions();
}

// Counts the agent's contents only; the tank keeps no amount for the coil, whose steam is passed
// straight on.
void CSimuMixTank::AddHeldMoles(MaterialSet& tally)
{
    if (m_agent)
        TallyMoles(tally, *m_agent->GetPhaseList(), m_agent->GetTotalMole());
}

// Sorts the points by role, then holds the top outlets to the gas there is, the bottom ones to the
// liquid, and the feeds to the room left above the level. Coil points are skipped, since their
// flow does not draw on the contents.
void CSimuMixTank::LimitOutflows(double dt)
{
    if (!m_agent)
        return;
    std::vector<CSimuConnPoint*> top;
    std::vector<CSimuConnPoint*> bottom;
    std::vector<CSimuConnPoint*> feeds;
    for (CSimuConnPoint* point : GetConnPointList()) {
        if (const Role role = RoleOf(point); role == kTopOutlet)
            top.push_back(point);
        else if (role == kBottomOutlet)
            bottom.push_back(point);
        else if (role == kFeed)
            feeds.push_back(point);
    }
    LimitOutletLines(top, m_agent->GetGasMole(), dt);
    LimitOutletLines(bottom, m_agent->GetLiqMole(), dt);
    LimitFeedLinesToRoom(feeds, GetGasValidVolume(), FeedFilling::LiquidPhase, dt);
    // The evaporator and the flash tank raise out of their liquid what
    // cannot stay liquid there, so that gas too presses no higher than the
    // feed's drive.
    LimitFeedGasToItsDrive(feeds, top, m_agent->GetGasMole(), GetGasValidVolume(), GetPressureUnderNoGas(),
                           m_agent->Temperature(), dt,
                           BoilsContents() ? FeedLiquidAsGas::WhatCannotStayLiquid()
                                           : FeedLiquidAsGas::None());
}

// Unlike StreamAt this gives the point itself, but only when a stream is linked, so a non-null
// result can be used as a working coil end.
CSimuConnPoint* CSimuMixTank::CoilPoint(Role role) const
{
    CSimuConnPoint* point = GetConnPointByPositionName(*this, m_positions, RoleNames()[role]);
    return point && point->GetLinkStream() ? point : nullptr;
}

void CSimuMixTank::CalculateCoilInlet(double dt)
{
    CSimuStream* in = StreamAt(kSteamInlet);
    CSimuStream* out = StreamAt(kSteamOutlet);
    CSimuStreamLine* inLine = in ? in->GetOwner() : nullptr;
    if (!inLine || !out)
        return;
    // The inlet line flows against the pressure beyond the coil.
    const double kept = m_state.pressure;
    // Pressure() answers the steam inlet with m_state.pressure, so exchanging that value for a
    // moment lets the line see the far side of the coil. It must be put back below, or the gas
    // space would keep a foreign pressure.
    m_state.pressure = DownstreamOf(out->GetOwner()).pressure;
    // Enabled just for these two calculations and disabled again, which keeps the engine's flow
    // pass from moving the line as well.
    inLine->SetEnable(true);
    inLine->DoCalVolumeFlow(dt);
    inLine->DoCalMoleFlow();
    inLine->SetEnable(false);
    m_state.pressure = kept;
}

// Writes the steam outlet line from the inlet stream: the flow if asked for, then the phases, the
// temperature and the stated phase. The result is true only when a flow was passed and the mole
// flow differs from the one before.
bool CSimuMixTank::PassSteamThroughCoil(double dt, bool withFlow)
{
    CSimuStream* in = StreamAt(kSteamInlet);
    CSimuStream* out = StreamAt(kSteamOutlet);
    CSimuStreamLine* outLine = out ? out->GetOwner() : nullptr;
    if (!in || !outLine)
        return false;
    const double carried = outLine->MoleFlow();
    const DownstreamState downstream = DownstreamOf(outLine);
    outLine->SetEnable(false);
    // The line may carry less than it is offered; when it carries nothing, the mass flow is set to
    // 0 too, so that both flows agree on a standstill.
    if (withFlow)
        outLine->SetMassFlow(outLine->CarryDrivenMoleFlow(in->MoleFlow()) > 0.0 ? in->MassFlow() : 0.0);
    // First taken as leaving wholly in the phase found downstream: wet steam ahead of a liquid
    // trap becomes all liquid. The range check protects the cast to MaterialPhaseState, and with
    // nothing to pass the line's old composition is cleared.
    if (const MaterialSet passed = AllPhasesOf(*in->GetPhaseList());
        !passed.empty() && downstream.phase >= MATERIAL_PHASE_LIQUID && downstream.phase <= MATERIAL_PHASE_SOLID) {
        outLine->SetPhaseMaterialSet(&passed, 1.0, static_cast<MaterialPhaseState>(downstream.phase));
    } else {
        outLine->ClearMixPMaterialSet();
    }
    outLine->SetTemperature(downstream.temperature);
    // Checks that assumed outlet state against the heat the contents can take up to the steam's
    // inlet temperature. A share below 1 means the change cannot happen in full, so the outlet is
    // blended from the inlet's phases and the assumed ones.
    const BoundLeaving leaving =
        BoundLeavingMedium({in->MoleFlow(), in->Temperature(), in->Enthalpy()}, *outLine->GetPhaseList(),
                           downstream.temperature, m_agent->Temperature(), ContentsRoomUpTo(in->Temperature(), dt));
    if (leaving.lawShare < 1.0) {
        CSimuMixPhaseMaterialHolder phases;
        BlendLeavingPhases(leaving, *in->GetPhaseList(), *outLine->GetPhaseList(), phases);
        outLine->SetMixPMaterialSet(phases.GetPhaseList());
    }
    if (leaving.changed)
        outLine->SetTemperature(leaving.temperature);
    // Must follow the blend, because it is derived from the line's final phase list.
    outLine->SetPhaseState(StatedOutletPhase(*outLine->GetPhaseList(), downstream.phase));
    outLine->SetResultToChildObjects();
    return withFlow && outLine->MoleFlow() != carried;
}

// Positive when the steam gives heat to the contents. With molar enthalpies of 48 in and 8 out and
// a mole flow of 2 the result is 80. The inlet's flow is used for both sides, so a differing
// outlet flow cannot pass for heat. With either stream missing the coil gives 0.
double CSimuMixTank::CoilHeat() const
{
    CSimuStream* in = StreamAt(kSteamInlet);
    CSimuStream* out = StreamAt(kSteamOutlet);
    if (!in || !out)
        return 0.0;
    const double hIn = GetMixPMaterialSetEnthalpy(in->Temperature(), in->GetPhaseList());
    const double hOut = GetMixPMaterialSetEnthalpy(out->Temperature(), out->GetPhaseList());
    return (hIn - hOut) * in->MoleFlow();
}

// Contents that may boil can also take heat by evaporating, so those types ask the agent for a
// different limit than types that only warm up.
double CSimuMixTank::ContentsRoomUpTo(double temperature, double dt)
{
    return BoilsContents() ? m_agent->HeatToBoilUpTo(temperature, dt) : m_agent->HeatToWarmUpTo(temperature, dt);
}

void CSimuMixTank::PublishCompositions()
{
    // The shown sets only gain entries between resets: a new count is a
    // new layout.
    const std::size_t components =
        GetPhaseComposition(MATERIAL_PHASE_LIQUID)->size() + GetPhaseComposition(MATERIAL_PHASE_GAS)->size();
    // A total of 0 always goes through, since it equals the remembered count after a reset and the
    // emptied sets would otherwise not be shown.
    if (components == m_publishedComponents && components != 0)
        return;
    DoRegisterCompostion(m_liquidProperty, GetPhaseComposition(MATERIAL_PHASE_LIQUID));
    DoRegisterCompostion(m_gasProperty, GetPhaseComposition(MATERIAL_PHASE_GAS));
    m_publishedComponents = components;
}

void CSimuMixTank::ResetSystemCoolCondition()
{
    if (m_agent)
        m_agent->ResetSystemCoolCondition();
    m_state.pressure = m_design.initialPressure;
    m_state.temperature = m_design.initialTemperature;
    m_state.level = 0.0;
    m_state.levelPercent = 0.0;
    ClearMixPMaterialSet();
    // Left up so that the next PrepareDrivenLines with a feed linked starts with a reset of its
    // own.
    m_state.resetPending = true;
    // Forgetting the count makes the call below register the sets just cleared, whatever was shown
    // before.
    m_publishedComponents = 0;
    PublishCompositions();
}

// Loading must read in exactly the order of storing, as the values carry no labels. The agent's
// own record comes last in both directions.
void CSimuMixTank::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    Design& d = m_design;
    State& s = m_state;
    if (ar.IsStoring()) {
        ar << kMixTankVersion << s.resetPending << d.radius << d.height << d.aboveGround << d.initialPressure
           << d.initialTemperature << s.pressure << d.maximumPressure << s.temperature << s.level << s.levelPercent;
        WriteMaterialSet(*GetPhaseComposition(MATERIAL_PHASE_LIQUID), ar);
        WriteMaterialSet(*GetPhaseComposition(MATERIAL_PHASE_GAS), ar);
        SaveConnPointPositionSet(m_positions, ar);
        SaveAllProperties(ar);
        m_agent->Serialize(ar);
        return;
    }
    std::int32_t version = 0; // the only version so far
    ar >> version >> s.resetPending >> d.radius >> d.height >> d.aboveGround >> d.initialPressure >>
        d.initialTemperature >> s.pressure >> d.maximumPressure >> s.temperature >> s.level >> s.levelPercent;
    ReadMaterialSet(ar, GetPhaseComposition(MATERIAL_PHASE_LIQUID));
    ReadMaterialSet(ar, GetPhaseComposition(MATERIAL_PHASE_GAS));
    LoadConnPointPositionSet(m_positions, ar);
    LoadPropertiesAndBindToData(ar);
    // The device style has to be loaded by now, because it picks the agent class whose Serialize
    // reads the record that follows. The initial temperature read above is passed to the new agent
    // here too.
    CreateMediaAgent();
    m_agent->Serialize(ar);
    // The agent's record keeps the compositions of the phases it lists; a
    // phase it holds none of now keeps its components at 0 in memory, and
    // the tank's shown compositions, its copies, have them.
    UpdateMaterialSet(m_agent->GetPhaseComposition(MATERIAL_PHASE_LIQUID), *GetPhaseComposition(MATERIAL_PHASE_LIQUID));
    UpdateMaterialSet(m_agent->GetPhaseComposition(MATERIAL_PHASE_GAS), *GetPhaseComposition(MATERIAL_PHASE_GAS));
    // Makes the next PublishCompositions register the loaded sets with the loaded properties.
    m_publishedComponents = 0;
}
