/*
 * Models a liquid extraction column as one well-mixed liquid hold-up at one temperature, divided
 * into an extract and a raffinate. DoSimulationOnce adds the linked streams' moles and enthalpy to
 * that hold-up, solves its temperature and level, spreads the two phases over a chain of trays,
 * steps the trays from the bottom up and splits the phases again from what leaves the top tray.
 * The resulting compositions are what the discharges offer on the next step. The steps share
 * m_state and m_mixture, so their order matters. BindStreams must have run since the last change
 * of points or links, because the simulation works from the stream pointers it caches.
 */
#include "engine/models/columns/SimuExtractColumnB.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/ConnPointRoles.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/columns/ColumnArchive.h"
#include "engine/models/columns/SimuExtractColumnTray.h"
#include "engine/thermo/BankCoefficients.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/PromptService.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(CSimuExtractColumnB, CSimuEquipment, VERSIONABLE_SCHEMA | 1)

namespace {

const CSimuObjectTypeRegistration kExtractColumnRegistration(SIMUOBJECT_EXTRACT_COLUMN_B, SimuObjectKind::Device,
                                                &CreateSimuObject<CSimuExtractColumnB>);

// Version 1 records carry the initial phase compositions, shares and level, which Serialize skips
// for a lower version. Changing the stored layout needs a higher number here and a matching branch
// there.
constexpr std::int32_t kExtractColumnRecordVersion = 1;
// The top discharge reports this pressure once the column is nearly full.
constexpr double kOverfullTopPressure = 121590.0;
// Percent of the tower height. The comparisons are strict, so at exactly 90 the top discharge
// still has no material and reports the ordinary top pressure.
constexpr double kOverfullLevel = 90.0;
// The feeds are refused once the liquid stands this much above the tower.
constexpr double kFeedHeightLimit = 1.02;
// Added to the extract's molecular weight in FillTrays, so that a weight of 0 does not divide by
// zero.
constexpr double kExtractColumnGuard = 0.00001;
// The solved temperature reaches the column through a lag with these two settings, not at once;
// m_temperatureLag holds its history.
constexpr double kTemperatureLagSteps = 3.0;
constexpr int kTemperatureLagOrder = 4;
// The fewest bytes a stored tray takes: its device part and numbers alone
// exceed this.
constexpr std::uint64_t kMinTrayRecordSize = 64;
// Beyond this a stored tray count is damage whatever the bytes left.
constexpr double kLargestStoredTrayCount = 1e9;
// A phase's position in this table must equal its enum value. DoParameterConfigure reads m_initial
// by position but writes it back by phase value, so another order would swap compositions between
// phases.
constexpr MaterialPhaseState kInitialPhases[] = {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID};

// The sign is left free because a negative count is accepted. NaN and infinities are refused here,
// since TraysFor casts the value to int.
bool IsValidTrayCount(double count)
{
    return std::isfinite(count) && std::fabs(count) <= CSimuExtractColumnB::kMaxTrayCount;
}

// Trays 0 to (int)count; none for a count below 0.
std::size_t TraysFor(double count)
{
    // The cast cuts towards zero: 5.7 gives trays 0 to 5, six in number, -0.5 gives one tray and
    // -1 gives none. The count must be bounded beforehand, as casting a value beyond the range of
    // int is undefined.
    const int last = static_cast<int>(count);
    return last + 1 > 0 ? static_cast<std::size_t>(last + 1) : 0;
}

// The moles the discharge's line would carry in this step at the column's
// new state, without moving its flow lag. The line keeps carrying what the
// column gave out at the start of the step.
double RequestOutletFlow(CSimuStream* stream, double dt)
{
    // A discharge at zero flow counts as drawing nothing; the trial below is asked only of an
    // enabled line that already carries something.
    if (stream == nullptr || stream->MoleFlow() == 0.0)
        return 0.0;
    CSimuStreamLine* line = stream->GetOwner();
    if (line == nullptr || !line->Enabled())
        return 0.0;
    return line->TrialMoleFlow(dt);
}

// Takes plain moles, not fractions: ListTopDischarge normalizes once its phases are in. A phase
// with nothing in it stays off the list.
void SetPhaseList(CSimuMixPhaseMaterialHolder& holder, MaterialPhaseState phase, double amount)
{
    if (amount > 0.0)
        holder.SetPhaseFraction(phase, amount);
}

// Whether the line that feeds the point brings gas on its next move.
bool LineBringsGas(CSimuConnPoint* point)
{
    const CSimuStream* fed = point->GetLinkStream();
    CSimuStreamLine* line = fed != nullptr ? fed->GetOwner() : nullptr;
    return line != nullptr && line->PhaseFractionToCome(MATERIAL_PHASE_GAS) > 0.0;
}

} // namespace

// The order must match the Role values, because RoleOf turns an index in this list into a Role.
// The texts are compared with the names kept in m_roles, so a changed text would leave points
// saved under the old one without a role.
const std::vector<CString>& CSimuExtractColumnB::RoleNames()
{
    static const std::vector<CString> names = {"顶部重相液体进料", "底部轻相液体进料", "顶部出料", "底部出料"};
    return names;
}

CSimuExtractColumnB::CSimuExtractColumnB() : CSimuEquipment("转盘萃取塔")
{
    m_volume = std::numbers::pi * m_settings.radius * m_settings.radius * m_settings.height;
    // The trays exist from construction on, but without feeds; BindStreams connects those once the
    // column is initialized or registered with the engine.
    RebuildExtractTrays();
}

CSimuExtractColumnB::CSimuExtractColumnB(DWORD id) : CSimuEquipment(id, "转盘萃取塔")
{
    m_volume = std::numbers::pi * m_settings.radius * m_settings.radius * m_settings.height;
    RebuildExtractTrays();
}

CSimuExtractColumnB::~CSimuExtractColumnB() = default;

void CSimuExtractColumnB::Create()
{
    CSimuEquipment::Create();
    // Filling the history with the initial temperature makes the lag start from there, with no
    // false transient on the first steps.
    SetCompensateHistory(m_temperatureLag, m_settings.initialTemperature);
}

// The properties keep pointers into m_state, m_settings and the two phase compositions, so those
// members must stay at their addresses while the properties live. The two composition properties
// are remembered because their children must be registered again when a phase gains or loses a
// component. Without an engine there are no property ids, and both pointers stay null.
void CSimuExtractColumnB::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    m_extractProperty = nullptr;
    m_raffinateProperty = nullptr;
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    const auto composition = [&](UINT bind, const char* caption, MaterialSet* set) {
        return AddProperty(std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), bind, caption, set),
                           "水 Water", true);
    };
    AddDoubleProperty(2, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(3, "塔顶压力", &m_state.topPressure, "Pa");
    AddDoubleProperty(4, "塔底压力", &m_state.bottomPressure, "Pa");
    AddDoubleProperty(5, "液位", &m_state.level, "%");
    AddDoubleProperty(6, "界位", &m_state.interfaceLevel, "%");
    m_raffinateProperty = composition(7, "萃余相组分", &m_raffinate);
    m_extractProperty = composition(8, "萃取相组分", &m_extract);
    AddDoubleProperty(9, "塔板数", &m_settings.trayCount, "");
    AddDoubleProperty(10, "塔半径", &m_settings.radius, "m");
    AddDoubleProperty(11, "塔高", &m_settings.height, "m");
    AddDoubleProperty(12, "塔釜高度", &m_settings.bottomHeight, "m");
    AddDoubleProperty(13, "初始温度", &m_settings.initialTemperature, "℃");
    AddDoubleProperty(14, "初始压力", &m_settings.initialPressure, "Pa");
    AddDoubleProperty(15, "最大压力", &m_settings.maximumPressure, "Pa");
    AddProperty(std::make_unique<CSimuPropertyBool>(engine->GetnerateNewPropertyID(), 17, "电机开关", &m_settings.motor),
                "", false)
        ->SetDataItemType(2);
    AddDoubleProperty(16, "离地高度", &m_settings.elevation, "m");
}

void CSimuExtractColumnB::CreateDefaultComponent()
{
    m_roles = {};
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(SIMUOBJECT_EXTRACT_COLUMN_B), &m_roles);
}

// Built on the first call from the default points, one point to a role, and then shared by all
// columns of this type.
const CConnPointRoleRule& CSimuExtractColumnB::PointRoleRule() const
{
    static const CConnPointRoleRule rule =
        RoleRuleOf(DefaultConnPointsOf(SIMUOBJECT_EXTRACT_COLUMN_B), ConnPointRoleCount::One);
    return rule;
}

// Looks up the point's name in m_roles and uses its index in RoleNames as the role: "顶部出料" has
// index 2, which must be kTopDischarge. A point without a listed name gets kNoRole.
CSimuExtractColumnB::Role CSimuExtractColumnB::RoleOf(CSimuConnPoint* point) const
{
    const CString name = PositionNameOf(m_roles, point);
    const std::vector<CString>& names = RoleNames();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? kNoRole : static_cast<Role>(found - names.begin());
}

// Tray 0 is built and stored but takes no part in the simulation. The working trays are 1 to this
// number, 1 at the bottom: a count of 5 builds six trays and steps five.
std::size_t CSimuExtractColumnB::SteppedTrays() const
{
    return m_trays.empty() ? 0 : m_trays.size() - 1;
}

// Replaces the trays, so whatever they held is lost and the new ones have no inlets until they are
// chained and bound. The bottom height comes off the tower twice, once for each end: a 10 m tower
// with 1 m ends and 4 trays gives (10 - 2) / 4 = 2 m a tray. A count of 0 or below skips that
// division.
void CSimuExtractColumnB::RebuildExtractTrays()
{
    m_trays.clear();
    const std::size_t count = TraysFor(m_settings.trayCount);
    m_trays.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto tray = std::make_unique<CSimuExtractColumnTray>();
        tray->SetRadius(std::max(0.0, m_settings.radius));
        if (m_settings.trayCount > 0.0)
            tray->SetTrayHeight(std::max(0.0, (m_settings.height - 2.0 * m_settings.bottomHeight) / m_settings.trayCount));
        tray->SetPressure(std::max(0.0, m_state.topPressure));
        m_trays.push_back(std::move(tray));
    }
}

// Makes each tray from the second up draw on the outlet of the tray below. The inlets are plain
// pointers into the trays, so this must run again after a rebuild. Clearing the inlets also
// removes the top feed from the top tray, which is why BindStreams chains first and adds the feeds
// afterwards.
void CSimuExtractColumnB::ChainExtractTrays()
{
    for (std::size_t i = 2; i <= SteppedTrays(); ++i) {
        m_trays[i]->Inlets().clear();
        m_trays[i]->Inlets().push_back(m_trays[i - 1]->OutletStream());
    }
}

void CSimuExtractColumnB::BindStreams()
{
    // Where several points have the same role, the first one with a linked stream wins. The cached
    // pointers go stale when points or links change, so this has to be repeated then.
    m_roleStreams.fill(nullptr);
    for (CSimuConnPoint* point : GetConnPointList()) {
        const Role role = RoleOf(point);
        if (role != kNoRole && m_roleStreams[role] == nullptr)
            m_roleStreams[role] = point->GetLinkStream();
    }
    ChainExtractTrays();
    const std::size_t top = SteppedTrays();
    if (top == 0)
        return;
    // Tray 1 is cleared here because ChainExtractTrays starts at tray 2. In a column with one
    // working tray, tray 1 is also the top, so it ends up with both feeds.
    m_trays[1]->Inlets().clear();
    if (CSimuStream* bottomFeed = m_roleStreams[kBottomFeed])
        m_trays[1]->Inlets().push_back(bottomFeed);
    if (CSimuStream* topFeed = m_roleStreams[kTopFeed])
        m_trays[top]->Inlets().push_back(topFeed);
}

bool CSimuExtractColumnB::DoInitialize()
{
    BindStreams();
    return true;
}

void CSimuExtractColumnB::RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine)
{
    CSimuEquipment::RegisterSelfToSimuEngine(engine);
    BindStreams();
}

void CSimuExtractColumnB::DoAfterModifyConnPoint()
{
    // The roles are brought up to date before binding, because BindStreams finds the streams
    // through them.
    m_roles = LiveConnPointPositions(m_roles);
    BindStreams();
}

// The tray count is also exposed as a property, so it can change without DoConfigure. An unusable
// count falls back to the trays that exist. The trays are rebuilt only if their number differs, so
// going from 5.2 to 5.9 keeps them and their contents.
void CSimuExtractColumnB::KeepTraysInStepWithCount()
{
    if (!IsValidTrayCount(m_settings.trayCount))
        m_settings.trayCount = static_cast<double>(SteppedTrays());
    if (TraysFor(m_settings.trayCount) != m_trays.size()) {
        RebuildExtractTrays();
        ChainExtractTrays();
    }
}

void CSimuExtractColumnB::DoConfigure()
{
    // Copied before the base class runs its configuration, so that the new values can be compared
    // with the old and a refused tray count put back.
    const Settings old = m_settings;
    CSimuEquipment::DoConfigure();
    if (m_settings.trayCount != old.trayCount && !IsValidTrayCount(m_settings.trayCount)) {
        AfxMessageBox("塔板数必须是-1000到1000之间的数，设置未被采用。", MB_OK | MB_ICONWARNING);
        m_settings.trayCount = old.trayCount;
    }
    // Compares whole counts, since a rebuild throws away what the trays hold. The changes of
    // height and radius below are applied to the trays in place for the same reason.
    if (static_cast<int>(old.trayCount) != static_cast<int>(m_settings.trayCount)) {
        RebuildExtractTrays();
        ChainExtractTrays();
    }
    if ((old.bottomHeight != m_settings.bottomHeight || old.height != m_settings.height) && m_settings.trayCount > 0.0) {
        const double trayHeight = std::max(0.0, (m_settings.height - 2.0 * m_settings.bottomHeight) / m_settings.trayCount);
        for (std::size_t i = 1; i <= SteppedTrays(); ++i)
            m_trays[i]->SetTrayHeight(trayHeight);
    }
    if (old.radius != m_settings.radius) {
        for (std::size_t i = 1; i <= SteppedTrays(); ++i)
            m_trays[i]->SetRadius(std::max(0.0, m_settings.radius));
    }
}

void CSimuExtractColumnB::DoParameterConfigure()
{
    // The settings dialog works on copies. If it is not confirmed, the method returns before
    // anything in the column changes.
    CSimuDeviceSettings settings;
    settings.m_bConnPointPosition = true;
    settings.m_bExtraction = true;
    settings.m_bInitialLiquidMaterial = true;
    settings.phaseEquilFac = m_phaseEquil;
    settings.connPointPositions = m_roles;
    settings.connPointPositionNames = RoleNames();
    settings.connPointRoles = PointRoleRule();
    for (std::size_t p = 0; p < std::size(kInitialPhases); ++p)
        settings.initialLiquid.phases.push_back({kInitialPhases[p], m_initial.phases[p], m_initial.shares[p]});
    settings.initialLiquid.level = m_initial.level;
    if (!OpenDeviceSettings(*this, settings))
        return;
    m_phaseEquil = std::move(settings.phaseEquilFac);
    m_restorePhaseEquil = std::move(settings.oldPhaseEquilFac);
    m_roles = LiveConnPointPositions(settings.connPointPositions);
    m_initial.level = settings.initialLiquid.level;
    for (InitialLiquidContents::Phase& entry : settings.initialLiquid.phases) {
        // The phase value serves as an index into m_initial, so an entry that is not one single
        // phase is passed over.
        if (IsSinglePhase(entry.phase)) {
            m_initial.phases[entry.phase] = std::move(entry.composition);
            m_initial.shares[entry.phase] = entry.share;
        }
    }
    // The dialog may have given points other roles, so the cached streams are looked up afresh.
    BindStreams();
}

// Answers at a point, by its role:
//   role              pressure                          material            hasMaterial  storage space
//   top feed          top                               none                false        h <= 1.02 H, no gas
//   bottom feed       bottom                            none                false        h <= 1.02 H, no gas
//   top discharge     121590 above 90 %, else top       the holder's list   L > 90 %     true
//   bottom discharge  bottom                            bottom discharge    L > 0        true
//   other             initial                           none                false        no gas (inlet)
//   no point          initial                           none                false        false
// Every point is at the column's temperature. No inlet takes anything in
// while its line brings gas, pure or with liquid: the column holds none.
MaterialSet* CSimuExtractColumnB::GetMaterialSet(CSimuConnPoint* point)
{
    return point && RoleOf(point) == kBottomDischarge ? &m_bottomDischarge : nullptr;
}

double CSimuExtractColumnB::Temperature(CSimuConnPoint*)
{
    return m_state.temperature;
}

double CSimuExtractColumnB::Pressure(CSimuConnPoint* point)
{
    switch (point ? RoleOf(point) : kNoRole) {
    case kTopFeed:
        return m_state.topPressure;
    case kTopDischarge:
        return m_state.level > kOverfullLevel ? kOverfullTopPressure : m_state.topPressure;
    case kBottomFeed:
    case kBottomDischarge:
        return m_state.bottomPressure;
    default:
        return m_settings.initialPressure;
    }
}

bool CSimuExtractColumnB::hasMaterial(CSimuConnPoint* point)
{
    switch (point ? RoleOf(point) : kNoRole) {
    case kTopDischarge:
        return m_state.level > kOverfullLevel;
    case kBottomDischarge:
        return m_state.level > 0.0;
    default:
        return false;
    }
}

bool CSimuExtractColumnB::hasStorageSpace(CSimuConnPoint* point)
{
    if (!point)
        return false;
    // The column holds liquid and solids only: a feed whose line brings gas
    // takes nothing in, or the gas would vanish.
    if (point->GetStreamDirection() == 1 && LineBringsGas(point))
        return false;
    switch (RoleOf(point)) {
    case kTopFeed:
    case kBottomFeed:
        // Tests the height and not the level, because LevelOf stops at 100 % and could not show an
        // overfill. A 10 m tower goes on accepting feed up to 10.2 m.
        return m_state.liquidHeight <= kFeedHeightLimit * m_settings.height;
    default:
        return true;
    }
}

double CSimuExtractColumnB::Area() const
{
    return std::numbers::pi * m_settings.radius * m_settings.radius;
}

// Percent of the tower height, held within 0 to 100: 12 m of liquid in a 10 m tower reads 100. A
// tower without height reads 0 instead of dividing by zero.
double CSimuExtractColumnB::LevelOf(double height) const
{
    return m_settings.height > 0.0 ? std::clamp(height / m_settings.height * 100.0, 0.0, 100.0) : 0.0;
}

void CSimuExtractColumnB::DoSimulationOnce(double dt)
{
    CSimuStream* top = m_roleStreams[kTopDischarge];
    // Without a stream at the top discharge there is no simulation: the step goes to
    // CountedResetStep with the column's reset and ends.
    if (top == nullptr) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    // ResetSystemCoolCondition sets this flag itself, so the first step after a reset resets once
    // more and picks up settings edited in between. The flag has to be cleared after the call, or
    // the column would reset on every step.
    if (m_resetPending) {
        CountedReset([this] {
            ResetSystemCoolCondition();
            m_resetPending = false;
        });
    }
    State& s = m_state;
    s.topPressure = m_settings.initialPressure;
    // Total enthalpy of the old contents, taken before BalanceStreams changes the mixture and the
    // moles it is computed from.
    double enthalpy = GetMaterialSetLiquidEnthalpy(&m_mixture, s.temperature) * s.moles;
    s.moles = BalanceStreams(enthalpy);
    m_mixture = GetNonZeroMaterialSet(std::move(m_mixture));
    // The temperature keeps its last value here; there is nothing to solve it from.
    if (s.moles <= 0.0 || m_mixture.empty()) {
        EmptyContents();
        return;
    }
    // Stream flows are moles per step, so no dt appears. Drawing 7 from a raffinate of 5 leaves 0;
    // the rest of the draw falls on the extract when SplitPhases takes it as the remainder of the
    // total.
    s.raffinateMoles = top->MoleFlow() > s.raffinateMoles ? 0.0 : s.raffinateMoles - top->MoleFlow();
    const double solved = CHolderScale::Cylinder(m_settings.radius, m_settings.height).Holds(s.moles)
                              ? CalLiquidTbyH(&m_mixture, enthalpy / s.moles, s.temperature)
                              : kNoTemperature;
    // Reached when the cylinder cannot hold the moles or no temperature fits the enthalpy. The
    // moles and mixture are already updated, while temperature, level, phases and discharges stay
    // as the last step left them.
    if (solved == kNoTemperature)
        return;
    s.temperature = DoDynamicCompensate(solved, kTemperatureLagSteps, kTemperatureLagOrder, m_temperatureLag);
    s.density = GetMaterialSetDensity(&m_mixture, MATERIAL_PHASE_LIQUID, s.temperature, s.topPressure);
    // Molecular weight is in g/mol, hence the 1000 to reach kg. For example, 100000 mol at 18
    // g/mol are 1800 kg; at 1000 kg/m3 over 0.5 m2 they stand 3.6 m high. The bottom pressure adds
    // the head of that height plus the elevation to the top pressure.
    s.mass = GetMaterialSetMolecularWeight(&m_mixture) * s.moles / 1000.0;
    s.liquidHeight = s.density > 0.0 && Area() > 0.0 ? s.mass / s.density / Area() : 0.0;
    s.level = LevelOf(s.liquidHeight);
    s.bottomPressure = s.density * equipment::kGravity * (m_settings.elevation + s.liquidHeight) + s.topPressure;
    // The order is fixed by the data: the trays are filled from the last split, the new split
    // needs what they send up, the discharges need the new split, and the top discharge's list
    // needs both its draw and the balanced solids.
    FillTrays();
    StepTrays(dt);
    SplitPhases();
    const double topDrawn = SetDischarges(dt);
    BalanceSolids();
    ListTopDischarge(topDrawn);
}

// The extract and raffinate are not added, because they are parts of m_mixture and would count
// twice.
void CSimuExtractColumnB::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, m_mixture, m_state.moles);
    TallyMoles(tally, *GetPhaseComposition(MATERIAL_PHASE_SOLID), m_state.solidMoles);
}

void CSimuExtractColumnB::LimitOutflows(double dt)
{
    CSimuStream* discharges[] = {RoleStream(kTopDischarge), RoleStream(kBottomDischarge)};
    // Each component too: the discharges' compositions are the last step's
    // split, and taking more of a component than is left would leave it
    // below nothing, which the mixing then clears away.
    MaterialSet held;
    AddHeldMoles(held);
    LimitOutletStreamsToHeld(discharges, held, dt);
}

// Returns the new total and adds the streams' enthalpy to the argument; m_mixture is updated in
// place, but m_state.moles is left to the caller. Discharges count as negative flows at their own
// stream's temperature.
double CSimuExtractColumnB::BalanceStreams(double& enthalpy)
{
    double moles = m_state.moles;
    for (CSimuConnPoint* point : GetConnPointList()) {
        CSimuStream* stream = point->GetLinkStream();
        // Written as a negated test so that a NaN flow is skipped as well.
        if (stream == nullptr || !(stream->MoleFlow() > 0.0))
            continue;
        const MaterialSet* liquid = stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
        if (liquid->empty())
            continue;
        // The liquid's share only: the solids a stream carries are held
        // apart (BalanceSolids), and a feed whose line brings gas takes
        // nothing in (hasStorageSpace).
        const int direction = point->GetStreamDirection();
        const double liquidFlow = stream->MoleFlow() * stream->GetPhaseFraction(MATERIAL_PHASE_LIQUID);
        const double flow = direction == 1 ? liquidFlow : direction == -1 ? -liquidFlow : 0.0;
        if (flow == 0.0)
            continue;
        enthalpy += GetMaterialSetLiquidEnthalpy(liquid, stream->Temperature()) * flow;
        // Mixing needs the moles held before this stream, so the total is raised afterwards. With
        // 100 mol at 20 % of a component, a feed of 50 mol at 50 % gives (20 + 25) / 150 = 30 %,
        // and the total becomes 150.
        m_mixture = MixMaterialSetUnclamped(m_mixture, *liquid, moles, flow);
        moles += flow;
    }
    return moles;
}

void CSimuExtractColumnB::FillTrays()
{
    State& s = m_state;
    for (std::size_t i = 1; i <= SteppedTrays(); ++i) {
        m_trays[i]->SetTemperature(s.temperature);
        m_trays[i]->ResetTrayHoldup();
    }
    // The bottom below the trays fills with extract first.
    const double extractDensity = GetMaterialSetDensity(&m_extract, MATERIAL_PHASE_LIQUID, s.temperature, s.bottomPressure);
    // Takes off the moles standing in the bottom section. With 1 m2, 0.5 m, 1000 kg/m3 and 50
    // g/mol that is 500 kg or 10000 mol, so 15000 mol of extract leave 5000 for the trays and 8000
    // leave none. Nothing is lost from the column: SplitPhases works the extract out again from
    // the total.
    s.extractMoles = std::max(0.0, s.extractMoles - Area() * m_settings.bottomHeight * extractDensity * 1000.0 /
                                                        (GetMaterialSetMolecularWeight(&m_extract) + kExtractColumnGuard));
    // The extract is offered to the trays from the bottom up before any raffinate, so it has first
    // claim on the lower trays.
    for (std::size_t i = 1; i <= SteppedTrays(); ++i)
        m_trays[i]->FillTray(s.extractMoles, m_extract);
    for (std::size_t i = 1; i <= SteppedTrays(); ++i)
        m_trays[i]->FillTray(s.raffinateMoles, m_raffinate);
}

void CSimuExtractColumnB::StepTrays(double dt)
{
    if (SteppedTrays() == 0)
        return;
    // The column's own constants, lent to the components while its trays
    // split; what the components held just before is put back.
    const CBankPhaseEquilSwap lent(m_phaseEquil);
    // Runs upwards, so that a tray finds in its inlet what the tray below has just sent out in
    // this same step.
    for (std::size_t i = 1; i <= SteppedTrays(); ++i)
        m_trays[i]->DoSimulationOnce(dt);
}

// What leaves the top tray joins the raffinate, and the extract is the rest of the mixture. With
// 100 mol held, 30 of raffinate and 10 risen, the raffinate is 40 and the extract 60.
void CSimuExtractColumnB::SplitPhases()
{
    State& s = m_state;
    double risen = 0.0;
    MaterialSet raffinate = m_raffinate;
    if (SteppedTrays() > 0) {
        CSimuStream* up = m_trays[SteppedTrays()]->OutletStream();
        risen = up->MoleFlow();
        raffinate = GetNonZeroMaterialSet(
            MixMaterialSetUnclamped(raffinate, *up->GetPhaseComposition(MATERIAL_PHASE_LIQUID), s.raffinateMoles, risen));
    }
    s.raffinateMoles = std::clamp(s.raffinateMoles + risen, 0.0, s.moles);
    MaterialSet extract = GetNonZeroMaterialSet(MixMaterialSetUnclamped(m_mixture, raffinate, s.moles, -s.raffinateMoles));
    s.extractMoles = std::max(0.0, s.moles - s.raffinateMoles);
    // Subtracting back corrects the raffinate where it claimed more of a component than the column
    // holds. If the mixture has 30 mol of it and the raffinate claims 32, the extract would have
    // -2, which the mixing clears to 0; the raffinate then comes out with 30, and the two phases
    // add up to the mixture again.
    raffinate = MixMaterialSetUnclamped(m_mixture, extract, s.moles, -s.extractMoles);
    s.raffinateMoles = s.moles - s.extractMoles;
    PublishPhaseCompositions(std::move(extract), std::move(raffinate));
    s.interfaceHeight = 0.0;
    const double extractDensity = GetMaterialSetDensity(&m_extract, MATERIAL_PHASE_LIQUID, s.temperature, s.topPressure);
    // There is an interface only while both phases are present; otherwise it stays at 0. Its
    // height is that of the extract alone, which lies at the bottom.
    if (s.extractMoles > 0.0 && s.raffinateMoles > 0.0 && extractDensity > 0.0 && Area() > 0.0)
        s.interfaceHeight =
            GetMaterialSetMolecularWeight(&m_extract) * s.extractMoles / 1000.0 / extractDensity / Area();
    s.interfaceLevel = LevelOf(s.interfaceHeight);
}

void CSimuExtractColumnB::PublishPhaseCompositions(MaterialSet extract, MaterialSet raffinate)
{
    // The properties' children point at the entries: those stay in place
    // unless a component came or went.
    const auto sameComponents = [](const MaterialSet& a, const MaterialSet& b) {
        return std::ranges::equal(a, b, [](const auto& x, const auto& y) { return x.first == y.first; });
    };
    // Both comparisons must come before the updates, which overwrite the old components. Changed
    // fractions alone do not count as a move.
    const bool extractMoved = !sameComponents(m_extract, extract);
    const bool raffinateMoved = !sameComponents(m_raffinate, raffinate);
    UpdateMaterialSet(&m_extract, std::move(extract));
    UpdateMaterialSet(&m_raffinate, std::move(raffinate));
    if (extractMoved)
        DoRegisterCompostion(m_extractProperty, &m_extract);
    if (raffinateMoved)
        DoRegisterCompostion(m_raffinateProperty, &m_raffinate);
}

// Sets the compositions the discharges will offer; the moles themselves leave in BalanceStreams on
// the next step. A draw of 50 from 40 mol of raffinate is blended from 40 of raffinate and 10 of
// extract. The returned draw is used by ListTopDischarge.
double CSimuExtractColumnB::SetDischarges(double dt)
{
    const State& s = m_state;
    m_topDischarge = m_raffinate;
    const double topDrawn = RequestOutletFlow(m_roleStreams[kTopDischarge], dt);
    if (topDrawn > s.raffinateMoles)
        m_topDischarge = MixMaterialSetUnclamped(m_raffinate, m_extract, s.raffinateMoles, topDrawn - s.raffinateMoles);
    m_bottomDischarge = m_extract;
    // The bottom works the same way with the extract first. With no extract, or a draw beyond
    // everything held, it offers the whole mixture.
    if (s.extractMoles <= 0.0) {
        m_bottomDischarge = m_mixture;
    } else {
        const double bottomDrawn = RequestOutletFlow(m_roleStreams[kBottomDischarge], dt);
        if (bottomDrawn > s.moles)
            m_bottomDischarge = m_mixture;
        else if (bottomDrawn > s.extractMoles)
            m_bottomDischarge =
                MixMaterialSetUnclamped(m_extract, m_raffinate, s.extractMoles, bottomDrawn - s.extractMoles);
    }
    return topDrawn;
}

void CSimuExtractColumnB::BalanceSolids()
{
    MaterialSet& solids = *GetPhaseComposition(MATERIAL_PHASE_SOLID);
    // What the column should hold less what it holds: the discharges carry
    // their solid share whatever the column holds, the mixing keeps every
    // component at or above 0 and the amount is floored at 0, so what that
    // makes counts as brought.
    MaterialSet unheld;
    // The tally runs as held before, plus fed, less discharged, less held after. With 10 mol held,
    // 5 fed and 20 discharged, the amount comes to -5 and is floored at 0, so the tally ends at -5
    // and goes to CountDropped.
    TallyMoles(unheld, solids, m_state.solidMoles);
    // Walks the roles by value, so it relies on the two feeds and the two discharges being
    // consecutive in Role.
    for (int role = kTopFeed; role <= kBottomDischarge; ++role) {
        CSimuStream* stream = m_roleStreams[static_cast<std::size_t>(role)];
        if (stream == nullptr || stream->MoleFlow() == 0.0)
            continue;
        const MaterialSet* fed = stream->GetPhaseComposition(MATERIAL_PHASE_SOLID);
        if (fed->empty())
            continue;
        const double sign = role == kTopDischarge || role == kBottomDischarge ? -1.0 : 1.0;
        const double amount = sign * stream->MoleFlow() * stream->GetPhaseFraction(MATERIAL_PHASE_SOLID);
        TallyMoles(unheld, *fed, amount);
        solids = MixMaterialSetUnclamped(solids, *fed, m_state.solidMoles, amount);
        m_state.solidMoles += amount;
    }
    m_state.solidMoles = std::max(0.0, m_state.solidMoles);
    TallyMoles(unheld, solids, -m_state.solidMoles);
    CountDropped(unheld, 1.0);
}

void CSimuExtractColumnB::ListTopDischarge(double topDrawn)
{
    // What the top discharge's line takes: the liquid it sends, with the
    // solids held.
    GetPhaseList()->clear();
    *GetPhaseComposition(MATERIAL_PHASE_LIQUID) = m_topDischarge;
    // The larger of the draw and the raffinate, in moles. A draw of 50 against 40 of raffinate
    // with 10 mol of solids gives 5/6 liquid and 1/6 solid after normalizing.
    SetPhaseList(*this, MATERIAL_PHASE_LIQUID, std::max(topDrawn, m_state.raffinateMoles));
    SetPhaseList(*this, MATERIAL_PHASE_SOLID, m_state.solidMoles);
    NormalizeMixPMaterialSet();
}

// Clears amounts and heights but leaves temperature, compositions and solids alone. The density
// gets a nonzero placeholder, and with no liquid head the bottom pressure equals the top one,
// which must therefore be set beforehand.
void CSimuExtractColumnB::EmptyContents()
{
    State& s = m_state;
    s.liquidHeight = s.level = s.interfaceHeight = s.interfaceLevel = 0.0;
    s.density = 1000.0;
    s.moles = s.mass = s.extractMoles = s.raffinateMoles = 0.0;
    s.bottomPressure = s.topPressure;
}

void CSimuExtractColumnB::ResetSystemCoolCondition()
{
    State& s = m_state;
    EmptyContents();
    m_resetPending = true;
    m_unnamedInt = 1;
    s.solidMoles = 0.0;
    s.topPressure = s.bottomPressure = m_settings.initialPressure;
    s.temperature = m_settings.initialTemperature;
    m_raffinate.clear();
    m_topDischarge.clear();
    ClearMixPMaterialSet();
    SetCompensateHistory(m_temperatureLag, m_settings.initialTemperature);
    for (std::size_t i = 1; i <= SteppedTrays(); ++i)
        m_trays[i]->ResetSystemCoolCondition();
    // The column starts with its whole liquid charge as extract and no raffinate; the first split
    // divides it.
    m_mixture = m_initial.phases[MATERIAL_PHASE_LIQUID];
    m_bottomDischarge = m_mixture;
    UpdateMaterialSet(&m_extract, m_mixture);
    // Registered without comparing components, since the raffinate was cleared directly above and
    // the old children may point at entries that are gone.
    DoRegisterCompostion(m_extractProperty, &m_extract);
    DoRegisterCompostion(m_raffinateProperty, &m_raffinate);
    s.density = GetMaterialSetDensity(&m_mixture, MATERIAL_PHASE_LIQUID, s.temperature, s.topPressure);
    const double weight = GetMaterialSetMolecularWeight(&m_mixture);
    // Without a usable density and weight the column stays empty. Otherwise the level sets the
    // charge: 50 % of 10 m over 1 m2 at 1000 kg/m3 is 5000 kg, which at 50 g/mol makes 100000 mol.
    if (s.density > 0.0 && weight > 0.0) {
        s.level = m_initial.level;
        s.liquidHeight = s.level / 100.0 * m_settings.height;
        s.mass = Area() * s.liquidHeight * s.density;
        s.moles = s.mass * 1000.0 / weight;
        s.extractMoles = s.moles;
    }
}

void CSimuExtractColumnB::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    Settings& c = m_settings;
    State& s = m_state;
    if (ar.IsStoring()) {
        // The trays are written without a count of their own, and loading derives their number
        // from trayCount. The two must agree before storing, or everything after the trays would
        // be read from the wrong place.
        KeepTraysInStepWithCount();
        ar << kExtractColumnRecordVersion << static_cast<BYTE>(m_resetPending ? 1 : 0) << m_unnamedInt << c.trayCount << c.radius
           << c.height << c.bottomHeight << m_unnamedDouble << c.elevation << m_volume;
        SaveConnPointPositionSet(m_roles, ar);
        for (const MaterialSet& phase : m_initial.phases)
            StoreMaterialSet(ar, &phase);
        ar << m_initial.shares[0] << m_initial.shares[1] << m_initial.shares[2] << m_initial.level;
        ar << s.liquidHeight << s.level << s.interfaceHeight << s.interfaceLevel << s.density << s.moles << s.mass
           << s.extractMoles << s.raffinateMoles << s.solidMoles << s.topPressure << s.bottomPressure << s.temperature
           << c.initialTemperature << c.initialPressure << c.maximumPressure << static_cast<BYTE>(c.motor ? 1 : 0);
        WritePhaseEquilFacSet(ar, m_phaseEquil);
        WritePhaseEquilFacSet(ar, m_restorePhaseEquil);
        for (const auto& tray : m_trays)
            tray->Serialize(ar);
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
        for (const MaterialSet* set : {&m_extract, &m_raffinate, &m_bottomDischarge, &m_topDischarge, &m_mixture})
            StoreMaterialSet(ar, set);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    BYTE resetPending = 0;
    const std::int32_t version = ReadRecordVersion(ar, kExtractColumnRecordVersion, "an extraction column record");
    ar >> resetPending >> m_unnamedInt >> c.trayCount >> c.radius >> c.height >> c.bottomHeight >> m_unnamedDouble >>
        c.elevation >> m_volume;
    m_resetPending = resetPending != 0;
    // Checked before TraysFor casts the count to int: NaN has no int value, and the limit of 1e9
    // still fits a 32-bit int.
    if (!std::isfinite(c.trayCount) || std::fabs(c.trayCount) > kLargestStoredTrayCount)
        throw CArchiveException(CArchiveException::badIndex, "an extraction column's tray count is no number");
    m_roles = {};
    LoadConnPointPositionSet(m_roles, ar);
    // For an older record the initial contents keep the values they had before loading.
    if (version >= 1) {
        for (MaterialSet& phase : m_initial.phases) {
            phase.clear();
            ReadMaterialSet(ar, &phase);
        }
        ar >> m_initial.shares[0] >> m_initial.shares[1] >> m_initial.shares[2] >> m_initial.level;
    }
    BYTE motor = 0;
    ar >> s.liquidHeight >> s.level >> s.interfaceHeight >> s.interfaceLevel >> s.density >> s.moles >> s.mass >>
        s.extractMoles >> s.raffinateMoles >> s.solidMoles >> s.topPressure >> s.bottomPressure >> s.temperature >>
        c.initialTemperature >> c.initialPressure >> c.maximumPressure >> motor;
    c.motor = motor != 0;
    m_phaseEquil.clear();
    m_restorePhaseEquil.clear();
    ReadPhaseEquilFacSet(ar, &m_phaseEquil);
    ReadPhaseEquilFacSet(ar, &m_restorePhaseEquil);
    // Must precede the rebuild, so that a damaged count is caught before memory is reserved for
    // that many trays.
    ar.CheckCount(static_cast<std::int64_t>(TraysFor(c.trayCount)), kMinTrayRecordSize);
    // Comes after the settings and the top pressure are read, since new trays take their size and
    // pressure from them. The trays then load their own records in the order they were stored.
    RebuildExtractTrays();
    for (const auto& tray : m_trays)
        tray->Serialize(ar);
    // Restores the links between trays only; the feeds are attached when BindStreams next runs.
    ChainExtractTrays();
    ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
    for (MaterialSet* set : {&m_extract, &m_raffinate, &m_bottomDischarge, &m_topDischarge, &m_mixture}) {
        set->clear();
        ReadMaterialSet(ar, set);
    }
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}
