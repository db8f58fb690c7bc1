/*
 * Advances a tray-less column by one step at a time, holding a pool and a vapour space that each
 * keep moles, a composition and a temperature. A step first copies what the bound streams carry
 * into one record, then splits the feeds into gas, liquid and dissolved gas, and books these into
 * the pool and then the vapour. The split leaves the step's gas inflow in the shared state, and
 * the vapour booking reads it there, so the split has to come first. Streams are bound once at the
 * run's start and read by port afterwards. Compositions go out to the properties only after both
 * holdups are up to date.
 */
#include "engine/models/columns/SimuMethanolRecoveryTower.h"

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
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/LiquidFeed.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/models/columns/ColumnArchive.h"
#include "engine/models/columns/HenryFeedSplit.h"
#include "engine/thermo/BankCoefficients.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(CSimuMethanolRecoveryTower, CSimuEquipment, 0)

namespace {

using namespace equipment;

// Constructed during static initialisation, so the type number can be turned into a tower without
// any other code naming the class.
const CSimuObjectTypeRegistration kMethanolRecoveryTowerRegistration(SIMUOBJECT_METHANOL_RECOVERY_TOWER, SimuObjectKind::Device,
                                                &CreateSimuObject<CSimuMethanolRecoveryTower>);

// Stored right after the device part and handed to the version check on reading. The fields follow
// it by position alone, so a changed field list needs a new number here.
constexpr std::int32_t kMethanolRecoveryTowerVersion = 0;
constexpr const char* kMethanolRecoveryTowerCaption = "甲醇回收塔";
// Used after a reset and whenever the vapour space runs empty. The State defaults in the header
// repeat both densities, so change them together.
constexpr double kFreshVapourDensity = 1.83; // kg/m3
constexpr double kFreshPoolDensity = 1000.0; // kg/m3

// Taken at the stream's own temperature over all its phases, per mole, so the caller multiplies by
// the stream's moles to get heat.
double MolarEnthalpyOf(CSimuStream& stream)
{
    return GetMixPMaterialSetEnthalpy(stream.Temperature(), stream.GetPhaseList());
}

} // namespace

// What the ports carry in the step (0 for a port whose stream is missing
// or carries nothing of the phase that counts there). The gas feed's gas
// (with what of its liquid cannot stay liquid in the tower) meets the
// liquid; the liquid of both feeds goes on as the liquid; the liquid
// feed's gas (with what of its liquid cannot stay liquid) rises to the
// vapour space.
struct CSimuMethanolRecoveryTower::PortFlows {
    // The arrivals point at the compositions held here.
    PortFlows() = default;
    // A copy's arrivals would still point at the compositions of the record it was copied from.
    PortFlows(const PortFlows&) = delete;
    PortFlows& operator=(const PortFlows&) = delete;

    MaterialSet gasComposition;
    MaterialSet liquidComposition;
    FeedArrival gas{&gasComposition};
    FeedArrival liquid{&liquidComposition};
    // The liquid feed's temperature whenever it has a stream.
    double liquidTemperature = kDefaultTemperature;
    // The whole split of the liquid feed is kept, but only its gas side is read later; its liquid
    // has by then been joined into the liquid arrival.
    LiquidFeed rising;
    double bottomMoles = 0.0;
    double bottomEnthalpy = 0.0; // J/mol
    MixPMaterialSet bottomContents;
    double topMoles = 0.0;
};

namespace {

// A feed's liquid as one arrival with another's: their moles, and the
// temperature their heat gives them; the one as it is when only one brings
// liquid.
void JoinLiquids(const LiquidFeed& first, const LiquidFeed& second, MaterialSet& composition, FeedArrival& arrival)
{
    // The second feed is picked only if it brings liquid. With neither bringing any, the first is
    // passed on with its moles of nothing, which ReadPorts and SplitFeeds then treat as no liquid.
    const LiquidFeed& only = second.liquidMoles > 0.0 ? second : first;
    if (!(first.liquidMoles > 0.0 && second.liquidMoles > 0.0)) {
        composition = only.liquid;
        arrival.moles = only.liquidMoles;
        arrival.temperature = only.temperature;
        return;
    }
    // Works in moles of each component rather than fractions, so 30 mol joined with 10 mol gives
    // 40 mol with the fractions weighted 3 to 1.
    CMaterialAmounts amounts(first.liquid, first.liquidMoles);
    amounts.Exchange(second.liquid, second.liquidMoles);
    composition = amounts.Composition();
    arrival.moles = amounts.Total();
    // Heat is conserved, not temperature averaged. For one liquid of nearly constant heat
    // capacity, 30 mol at 20 C and 10 mol at 60 C come out near 30 C.
    const double heat = GetMaterialSetLiquidEnthalpy(&first.liquid, first.temperature) * first.liquidMoles +
                        GetMaterialSetLiquidEnthalpy(&second.liquid, second.temperature) * second.liquidMoles;
    // The first feed's temperature stands in when no temperature fits the heat, so the order of
    // the arguments matters to the caller.
    const double found = CalLiquidTbyH(&composition, heat / arrival.moles, first.temperature);
    arrival.temperature = found == kNoTemperature ? first.temperature : found;
}

} // namespace

CSimuMethanolRecoveryTower::CSimuMethanolRecoveryTower() : CSimuEquipment(kMethanolRecoveryTowerCaption) {}

CSimuMethanolRecoveryTower::CSimuMethanolRecoveryTower(DWORD id) : CSimuEquipment(id, kMethanolRecoveryTowerCaption) {}

CSimuMethanolRecoveryTower::~CSimuMethanolRecoveryTower() = default;

void CSimuMethanolRecoveryTower::Create()
{
    CSimuEquipment::Create();
    BuildHenrySets();
}

void CSimuMethanolRecoveryTower::BuildHenrySets()
{
    // Both sets start equal. The dialog edits only the working set, so the base set keeps the
    // values taken from the bank.
    m_henry = BankHenrySet();
    m_baseHenry = m_henry;
}

void CSimuMethanolRecoveryTower::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    // The composition properties need identifiers from the engine, so without one none of the
    // tower's own properties are made and both property pointers stay null.
    if (!engine)
        return;
    AddDoubleProperty(2, "塔釜温度", &m_state.bottomTemperature, "℃");
    AddDoubleProperty(3, "塔顶温度", &m_state.topTemperature, "℃");
    AddDoubleProperty(4, "塔顶压力", &m_state.topPressure, "Pa");
    AddDoubleProperty(5, "液位", &m_state.level, "%");
    // The pointer is kept because PublishCompositions passes it to the publisher after each step
    // that moved material; the same holds for the vapour property below.
    m_poolProperty = AddProperty(
        std::make_unique<CSimuPropertyListComposition>(engine->GetnerateNewPropertyID(), 6, "塔底组分", GetPhaseList()),
        "水 Water", true);
    m_vapourProperty = AddProperty(
        std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), 7, "塔顶汽相组分", &m_vapour),
        "水 Water", true);
    AddDoubleProperty(8, "半径", &m_design.radius, "m");
    AddDoubleProperty(9, "塔高", &m_design.height, "m");
    AddDoubleProperty(10, "塔釜高度", &m_design.bottomHeight, "m");
    AddDoubleProperty(11, "初始压强", &m_design.initialPressure, "Pa");
    AddDoubleProperty(12, "初始温度", &m_design.initialTemperature, "C");
    AddDoubleProperty(13, "最大压力", &m_design.maximumPressure, "Pa");
    AddDoubleProperty(14, "离地高度", &m_design.elevation, "m");
    m_publisher.Invalidate();
}

void CSimuMethanolRecoveryTower::FillDefaultPortLayout()
{
    Ports() = DefaultPortTable(DefaultConnPointsOf(SIMUOBJECT_METHANOL_RECOVERY_TOWER));
}

void CSimuMethanolRecoveryTower::CreateDefaultComponent()
{
    FillDefaultPortLayout();
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(SIMUOBJECT_METHANOL_RECOVERY_TOWER));
}

std::optional<UINT> CSimuMethanolRecoveryTower::PortOf(CSimuConnPoint* point) const
{
    // The position test has to come before the index, because GetIOIndex answers 0, the gas feed,
    // for a point at no port.
    if (!IsAtPort(point))
        return std::nullopt;
    const UINT port = GetIOIndex(point);
    return port < kPortCount ? std::optional<UINT>(port) : std::nullopt;
}

bool CSimuMethanolRecoveryTower::DoInitialize()
{
    // Bindings of an earlier run are dropped first, so a port whose point has since been removed
    // reads as null and not as an old stream.
    m_portStreams.fill(nullptr);
    m_topOutletPoints.clear();
    for (CSimuConnPoint* point : GetConnPointList()) {
        // A point away from every port would otherwise take the gas feed's
        // place.
        const std::optional<UINT> port = PortOf(point);
        if (!port)
            continue;
        m_portStreams[*port] = point->GetLinkStream();
        // Replaces rather than appends, so with two points at the top outlet the last one wins
        // here just as its stream does in the port array.
        if (*port == kTopOutlet)
            m_topOutletPoints.assign(1, point);
    }
    return true;
}

void CSimuMethanolRecoveryTower::DoParameterConfigure()
{
    // No result means the dialog was not accepted, and the tower's set stays as it was.
    if (std::optional<SectionHenryMap> edited = OpenHenrySet(m_henry))
        m_henry = std::move(*edited);
}

// Answers by port (a point at no port's position answers as the gas feed):
//   query        feeds 0, 1                          bottom 2                    top 3
//   Pressure     maximum above 99 %, else the top's  top + pool head (no         top
//                                                    elevation)
//   Temperature  bottom                              bottom                      top
//   PhaseState   liquid                              liquid + gas                gas
//   material     none                                none (the pool list)        vapour
//   hasMaterial  no                                  level height above 0        yes
double CSimuMethanolRecoveryTower::Pressure(CSimuConnPoint* point)
{
    const UINT port = GetIOIndex(point);
    // The static head of the pool is added to the top pressure. At 1000 kg/m3 and 2 m of liquid
    // that is roughly 19.6 kPa more than at the top.
    if (port == kBottomOutlet)
        return m_state.poolDensity * kGravity * m_state.levelHeight + m_state.topPressure;
    if (port == kTopOutlet)
        return m_state.topPressure;
    const auto layout = GetPortTable().find(port);
    // The direction comes from the port table and not from the port number, so a port absent from
    // the table is not taken for an inlet and answers with the top pressure.
    const bool inlet = layout != GetPortTable().end() && layout->second.direction == 1;
    return inlet && IsFullLevel(m_state.level) ? m_design.maximumPressure : m_state.topPressure;
}

double CSimuMethanolRecoveryTower::Temperature(CSimuConnPoint* point)
{
    return GetIOIndex(point) == kTopOutlet ? m_state.topTemperature : m_state.bottomTemperature;
}

int CSimuMethanolRecoveryTower::PhaseState(CSimuConnPoint* point)
{
    switch (GetIOIndex(point)) {
    case kBottomOutlet:
        return MATERIAL_PHASE_LIQUID_GAS;
    case kTopOutlet:
        return MATERIAL_PHASE_GAS;
    default:
        return MATERIAL_PHASE_LIQUID;
    }
}

MaterialSet* CSimuMethanolRecoveryTower::GetMaterialSet(CSimuConnPoint* point)
{
    return GetIOIndex(point) == kTopOutlet ? &m_vapour : nullptr;
}

bool CSimuMethanolRecoveryTower::hasStorageSpace(CSimuConnPoint* point)
{
    CSimuStream* stream = point ? point->GetLinkStream() : nullptr;
    // The test for a stream comes first because an unbound port is null too; without it a point
    // with no stream would match an unbound feed and claim space.
    return stream && (stream == PortStream(kGasFeed) || stream == PortStream(kLiquidFeed));
}

bool CSimuMethanolRecoveryTower::hasMaterial(CSimuConnPoint* point)
{
    switch (GetIOIndex(point)) {
    case kBottomOutlet:
        return m_state.levelHeight > 0.0;
    case kTopOutlet:
        return true;
    default:
        return false;
    }
}

void CSimuMethanolRecoveryTower::DoSimulationOnce(double dt)
{
    if (!PortStream(kTopOutlet)) {
        // Without a top stream no balance is made at all. The reset sets the pending flag again,
        // so the step after a top stream is bound also begins cold.
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    if (m_state.resetPending) {
        CountedReset([this] { ResetSystemCoolCondition(); });
        // Must follow the reset, which itself sets the flag. Cleared before it, the tower would go
        // cold again on every step.
        m_state.resetPending = false;
    }
    PortFlows flows;
    ReadPorts(flows);
    // With nothing arriving or leaving, the step ends with temperatures, pressure and level
    // untouched and nothing published. The top moles are read for this test only; the outflow
    // itself is booked from the stream later.
    if (flows.gas.moles == 0.0 && flows.liquid.moles == 0.0 && flows.rising.gasMoles == 0.0 &&
        flows.bottomMoles == 0.0 && flows.topMoles == 0.0)
        return;
    // Both heat contents are taken before anything is booked, while moles, composition and
    // temperature still belong together. Computed later they would mix the old temperature with
    // the new contents.
    const double poolEnthalpy = GetMixPMaterialSetEnthalpy(m_state.bottomTemperature, GetPhaseList()) * m_state.poolMoles;
    const double vapourEnthalpy = GetMaterialSetGasEnthalpy(&m_vapour, m_state.topTemperature) * m_state.vapourMoles;
    const HenryFeedSplit feed = SplitFeeds(flows);
    TakeIntoPool(feed, flows, poolEnthalpy);
    TakeIntoVapour(feed, flows.rising, vapourEnthalpy, dt);
    PublishCompositions();
}

void CSimuMethanolRecoveryTower::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, *GetPhaseList(), m_state.poolMoles);
    TallyMoles(tally, m_vapour, m_state.vapourMoles);
}

void CSimuMethanolRecoveryTower::LimitOutflows(double dt)
{
    CSimuStream* const bottom[] = {PortStream(kBottomOutlet)};
    LimitOutletStreams(bottom, m_state.poolMoles, dt);
    // The top is limited through its connection points, the same ones the pressure solve uses,
    // while the bottom is limited through its stream.
    LimitOutletLines(m_topOutletPoints, m_state.vapourMoles, dt);
}

void CSimuMethanolRecoveryTower::ReadPorts(PortFlows& flows) const
{
    const LiquidFeed fromGasFeed =
        SplitLiquidFeed(PortStream(kGasFeed), m_state.bottomTemperature);
    CSimuStream* const liquidFeed = PortStream(kLiquidFeed);
    const LiquidFeed fromLiquidFeed = SplitLiquidFeed(liquidFeed, m_state.bottomTemperature);
    flows.gasComposition = fromGasFeed.gas;
    flows.gas.temperature = fromGasFeed.temperature;
    // A gas side without a composition leaves the arrival at its default moles, so it counts as no
    // gas in the split.
    if (!flows.gasComposition.empty()) {
        flows.gas.moles = fromGasFeed.gasMoles;
        flows.gas.enthalpy = GetMaterialSetGasEnthalpy(&flows.gasComposition, flows.gas.temperature);
    }
    // The liquid feed goes first, which makes its temperature the fallback when the joined heat
    // yields none.
    JoinLiquids(fromLiquidFeed, fromGasFeed, flows.liquidComposition, flows.liquid);
    if (flows.liquidComposition.empty())
        flows.liquid.moles = 0.0;
    else
        flows.liquid.enthalpy = GetMaterialSetLiquidEnthalpy(&flows.liquidComposition, flows.liquid.temperature);
    if (liquidFeed)
        flows.liquidTemperature = liquidFeed->Temperature();
    flows.rising = fromLiquidFeed;
    // The stream's own contents are what the pool loses, not the pool's present ones, so component
    // amounts agree with what the line carries.
    if (CSimuStream* bottom = PortStream(kBottomOutlet); bottom && !bottom->GetPhaseList()->empty()) {
        flows.bottomMoles = bottom->MoleFlow();
        flows.bottomEnthalpy = MolarEnthalpyOf(*bottom);
        flows.bottomContents = *bottom->GetPhaseList();
    }
    if (CSimuStream* top = PortStream(kTopOutlet); top && !top->GetPhaseComposition(MATERIAL_PHASE_GAS)->empty())
        flows.topMoles = top->MoleFlow();
}

HenryFeedSplit CSimuMethanolRecoveryTower::SplitFeeds(const PortFlows& flows)
{
    HenryFeedSplit split;
    // Written as a negation so that a flow that is not a number also lands here. Nothing can
    // dissolve without gas, so the liquid passes on whole and the gas inflow is set to zero, lest
    // the vapour take in the last step's.
    if (!(flows.gas.moles > 0.0)) {
        m_state.gasInflow = 0.0;
        if (flows.liquid.composition)
            split.liquid = *flows.liquid.composition;
        split.liquidMoles = flows.liquid.moles;
        split.temperature = flows.liquidTemperature;
        return split;
    }
    // Without liquid there is nothing to dissolve in, so 10 mol of gas arrives in the vapour space
    // as 10 mol with its composition unchanged.
    if (!(flows.liquid.moles > 0.0)) {
        m_state.gasInflow = flows.gas.moles;
        split.gas = *flows.gas.composition;
        split.gasMoles = flows.gas.moles;
        split.temperature = flows.gas.temperature;
        return split;
    }
    {
        // The tower's Henry set is the components' only for the split.
        CBankHenrySwap lent(m_henry);
        // The previous step's gas inflow goes in as an argument and is replaced by this split's
        // result just below.
        split = SplitGasIntoLiquid(flows.gas, flows.liquid, m_state.gasInflow, m_state.topPressure,
                                   m_state.topTemperature);
    }
    m_state.gasInflow = split.gasMoles;
    return split;
}

void CSimuMethanolRecoveryTower::TakeIntoPool(const HenryFeedSplit& feed, const PortFlows& flows, double poolEnthalpy)
{
    // Dissolved gas enters with its gas enthalpy, so the heat it gives up on becoming part of the
    // pool stays in the balance and warms the pool. The bottom outflow leaves with the enthalpy of
    // its own stream.
    const double enthalpy = poolEnthalpy +
                            GetMaterialSetLiquidEnthalpy(&feed.liquid, feed.temperature) * feed.liquidMoles +
                            GetMaterialSetGasEnthalpy(&feed.dissolved, feed.temperature) * feed.dissolvedMoles -
                            flows.bottomEnthalpy * flows.bottomMoles;
    // AddToPool scales by the moles held before the addition, so each call must precede its change
    // to the pool moles. A pool of 100 mol, 90 liquid and 10 gas, taking 10 mol of liquid becomes
    // 100 and 10, then fractions of about 0.909 and 0.091, and only then is the total raised to
    // 110.
    AddToPool(feed.liquid, MATERIAL_PHASE_LIQUID, feed.liquidMoles);
    m_state.poolMoles += feed.liquidMoles;
    AddToPool(feed.dissolved, MATERIAL_PHASE_GAS, feed.dissolvedMoles);
    m_state.poolMoles += feed.dissolvedMoles;
    AddToPool(flows.bottomContents, -flows.bottomMoles);
    m_state.poolMoles = std::max(0.0, m_state.poolMoles - flows.bottomMoles);

    // Guards the division by the pool moles; a pool too small for the vessel's scale keeps its old
    // temperature instead of one worked out from a rounding remainder.
    if (CHolderScale::Cylinder(m_design.radius, m_design.bottomHeight).Holds(m_state.poolMoles)) {
        // Without a temperature for the enthalpy the pool keeps its own.
        const double temperature =
            CalMixPMaterialSetTbyH(GetPhaseList(), enthalpy / m_state.poolMoles, m_state.bottomTemperature);
        if (temperature != kNoTemperature)
            m_state.bottomTemperature = temperature;
    }
    // The molecular weight is in g/mol, hence the 1000. A pool of 1000 mol of water weighs about
    // 18 kg.
    m_state.poolMass = GetMixPMaterialSetMolecularWeight(GetPhaseList()) * m_state.poolMoles / 1000.0;
    m_state.poolDensity = GetMixPMaterialSetDensity(GetPhaseList(), 0, m_state.bottomTemperature, m_state.topPressure);
    const double area = std::numbers::pi * m_design.radius * m_design.radius;
    // The small addend keeps the division defined at zero density. With a radius of 0.7 m the area
    // is about 1.54 m2, so 3079 kg at 1000 kg/m3 stands 2 m high.
    m_state.levelHeight = area > 0.0 ? m_state.poolMass / (m_state.poolDensity + 0.00001) / area : 0.0;
    // Only the percentage is clamped; the height is not, so the bottom outlet's head goes on
    // rising above a full level. A height of 2 m in a bottom of 4 m gives 50 %.
    m_state.level = m_design.bottomHeight > 0.0
                        ? std::clamp(m_state.levelHeight / m_design.bottomHeight * 100.0, 0.0, 100.0)
                        : 0.0;
}

void CSimuMethanolRecoveryTower::TakeIntoVapour(const HenryFeedSplit& feed, const LiquidFeed& rising,
                                                double vapourEnthalpy, double dt)
{
    double enthalpy = vapourEnthalpy + GetMaterialSetGasEnthalpy(&feed.gas, feed.temperature) * m_state.gasInflow;
    // The mix weighs the old vapour by its moles before the inflow, so the sum is raised only
    // afterwards. The rising gas below follows the same order against the already raised sum.
    UpdateMaterialSet(&m_vapour, MixMaterialSet(m_vapour, feed.gas, m_state.vapourMoles, m_state.gasInflow));
    m_state.vapourMoles += m_state.gasInflow;
    if (rising.gasMoles > 0.0) {
        enthalpy += GetMaterialSetGasEnthalpy(&rising.gas, rising.temperature) * rising.gasMoles;
        UpdateMaterialSet(&m_vapour, MixMaterialSet(m_vapour, rising.gas, m_state.vapourMoles, rising.gasMoles));
        m_state.vapourMoles += rising.gasMoles;
    }
    // An empty vapour space has no temperature or pressure of its own, so it returns to the
    // initial ones. Leaving here also avoids dividing by zero moles and solving a pressure for no
    // gas.
    if (!(m_state.vapourMoles > 0.0)) {
        m_state.topTemperature = m_design.initialTemperature;
        m_state.topPressure = m_design.initialPressure;
        m_state.vapourMoles = 0.0;
        m_state.vapourMass = 0.0;
        m_state.vapourDensity = kFreshVapourDensity;
        return;
    }
    // Without a temperature for the enthalpy (or with a leftover of rounding)
    // the vapour keeps its own.
    const double temperature =
        CHolderScale::Cylinder(m_design.radius, m_design.height).Holds(m_state.vapourMoles)
            ? CalGasTbyH(&m_vapour, enthalpy / m_state.vapourMoles, m_state.topTemperature)
            : kNoTemperature;
    if (temperature != kNoTemperature)
        m_state.topTemperature = temperature;
    // Solved with the new temperature and with the moles still including this step's outflow,
    // because the solve counts the outflow at each trial pressure itself.
    const double pressure = SolveTopPressure(m_state.vapourMoles, m_state.topPressure, m_state.topTemperature, dt);
    // The lower bound is applied last and wins if the two are set the wrong way round. With the
    // defaults, 160000 Pa becomes 151987.5 and 90000 Pa becomes 101325.
    m_state.topPressure = std::max(m_design.initialPressure, std::min(pressure, m_design.maximumPressure));
    if (const CSimuStream* top = PortStream(kTopOutlet))
        TakeTopOutflow(*top);
    m_state.vapourMoles = std::max(0.0, m_state.vapourMoles);
    // Mass and density come after the outflow is booked, so they describe what is left at the end
    // of the step.
    m_state.vapourMass = GetMaterialSetMolecularWeight(&m_vapour) * m_state.vapourMoles / 1000.0;
    m_state.vapourDensity =
        GetMaterialSetDensity(&m_vapour, MATERIAL_PHASE_GAS, m_state.topTemperature, m_state.topPressure);
}

void CSimuMethanolRecoveryTower::TakeTopOutflow(const CSimuStream& top)
{
    CMaterialAmounts vapour(m_vapour, m_state.vapourMoles);
    const MaterialSet& carried = *top.GetPhaseComposition(MATERIAL_PHASE_GAS);
    // A positive flow leaves the tower. A negative one means gas came back in through the top
    // line, and its sign is turned so that the amount is added.
    if (top.MoleFlow() > 0.0)
        vapour.Take(carried, top.MoleFlow());
    else
        vapour.Exchange(carried, -top.MoleFlow());
    UpdateMaterialSet(&m_vapour, vapour.Composition());
    // The total is read back rather than the flow subtracted, because less than the flow may have
    // been taken if a component ran short.
    m_state.vapourMoles = vapour.Total();
}

double CSimuMethanolRecoveryTower::SolveTopPressure(double moles, double P0, double temperature, double dt)
{
    // The whole tower holds the vapour; without a volume the pressure stays.
    const double volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.height;
    // With the default size the volume is about 23.1 m3, which by the ideal gas law holds some 960
    // mol at 20 C and 101325 Pa.
    if (!(volume > 0.0))
        return P0;
    return SolveGasSpacePressure(moles, P0, temperature, volume, m_design.initialPressure, [&](double trial) {
        // Called for each trial pressure with the pressure from before this solve beside it; the
        // member is not changed until the solve has returned.
        return GasOutMolesAtPressure(m_state.topPressure, trial, m_topOutletPoints, dt);
    });
}

void CSimuMethanolRecoveryTower::AddToPool(const MaterialSet& composition, MaterialPhaseState phase, double amount)
{
    // Leaving early spares the pool a scaling and normalising that could only add rounding.
    if (amount == 0.0)
        return;
    ScalePoolToMoles();
    AddPhaseAmounts(composition, phase, amount);
    NormalizePool();
}

void CSimuMethanolRecoveryTower::AddToPool(const MixPMaterialSet& contents, double amount)
{
    if (amount == 0.0 || contents.empty())
        return;
    ScalePoolToMoles();
    for (const PhaseMaterialSet& entry : contents) {
        // Each phase takes its share of the amount with the same sign. Taking out 5 mol that are
        // 0.98 liquid and 0.02 gas passes -4.9 to the liquid and -0.1 to the gas.
        if (entry.composition)
            AddPhaseAmounts(*entry.composition, static_cast<MaterialPhaseState>(entry.phase), entry.fraction * amount);
    }
    NormalizePool();
}

void CSimuMethanolRecoveryTower::ScalePoolToMoles()
{
    // Until NormalizePool runs, the fractions hold moles and do not add up to one, so nothing that
    // reads them as fractions may be called in between. An empty pool scales to zero, which also
    // takes all weight from its old composition.
    for (PhaseMaterialSet& entry : m_phaseList)
        entry.fraction *= m_state.poolMoles;
}

void CSimuMethanolRecoveryTower::AddPhaseAmounts(const MaterialSet& composition, MaterialPhaseState phase,
                                                 double amount)
{
    MaterialSet* held = GetPhaseComposition(phase);
    if (!held)
        return;
    // This is a mole count, since the pool has been scaled by now. It is read before the phase's
    // entry is rewritten, as the mixing needs the amount held until now.
    const double moles = GetPhaseFraction(phase);
    UpdateMaterialSet(held, AddMaterialSetAmounts(*held, composition, moles, amount));
    // A phase taken out wholly stays listed with nothing, rather than with
    // what it held before.
    const double left = std::max(0.0, moles + amount);
    const auto listed = std::ranges::find(m_phaseList, static_cast<int>(phase), &PhaseMaterialSet::phase);
    if (listed != m_phaseList.end())
        listed->fraction = left;
    else
        SetPhaseFraction(phase, left);
}

void CSimuMethanolRecoveryTower::NormalizePool()
{
    // Exactly, so that the moles of every component stay what was added.
    double total = 0.0;
    for (const PhaseMaterialSet& entry : m_phaseList)
        total += entry.fraction;
    for (PhaseMaterialSet& entry : m_phaseList) {
        // A pool emptied completely has no total to divide by, so its phases keep their zeros.
        if (total > 0.0)
            entry.fraction /= total;
        NormalizeMaterialFractions(entry.composition);
    }
    // The phase state is worked out from the new fractions, so it follows when a phase appears or
    // is used up.
    SetMixPhaseState(GetMixPMaterialPhaseState(&m_phaseList));
}

void CSimuMethanolRecoveryTower::ResetSystemCoolCondition()
{
    // Set here as well, so a reset asked for between steps is carried out once more by the next
    // step. Compositions are left in place; with zero moles they carry no weight in the next
    // mixing.
    m_state.resetPending = true;
    m_state.topTemperature = m_design.initialTemperature;
    m_state.bottomTemperature = m_design.initialTemperature;
    m_state.topPressure = m_design.initialPressure;
    m_state.gasInflow = 0.0;
    m_state.vapourMoles = 0.0;
    m_state.vapourMass = 0.0;
    m_state.poolMoles = 0.0;
    m_state.poolMass = 0.0;
    m_state.levelHeight = 0.0;
    m_state.level = 0.0;
    m_state.vapourDensity = kFreshVapourDensity;
    m_state.poolDensity = kFreshPoolDensity;
}

void CSimuMethanolRecoveryTower::PublishCompositions()
{
    m_publisher.Publish(*this, m_poolProperty, m_vapourProperty, &m_vapour);
}

void CSimuMethanolRecoveryTower::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    Design& d = m_design;
    State& s = m_state;
    if (ar.IsStoring()) {
        // The reading branch takes these values in exactly this order and without names, so a
        // field added, removed or moved here has to change there too.
        ar << kMethanolRecoveryTowerVersion << s.resetPending << d.radius << d.height << d.bottomHeight << d.reserved << d.elevation
           << s.topTemperature << s.bottomTemperature << s.topPressure << s.gasInflow << s.vapourMoles
           << s.vapourMass << s.poolMoles << s.poolMass << s.levelHeight << s.level << s.vapourDensity
           << s.poolDensity << d.initialTemperature << d.initialPressure << d.maximumPressure;
        WriteSectionHenryMap(ar, m_henry);
        WriteSectionHenryMap(ar, m_baseHenry);
        WriteMaterialSet(m_vapour, ar);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    ReadRecordVersion(ar, kMethanolRecoveryTowerVersion, "a methanol recovery tower record");
    ar >> s.resetPending >> d.radius >> d.height >> d.bottomHeight >> d.reserved >> d.elevation >> s.topTemperature >>
        s.bottomTemperature >> s.topPressure >> s.gasInflow >> s.vapourMoles >> s.vapourMass >> s.poolMoles >>
        s.poolMass >> s.levelHeight >> s.level >> s.vapourDensity >> s.poolDensity >> d.initialTemperature >>
        d.initialPressure >> d.maximumPressure;
    // The sets and the vapour are emptied before reading, so nothing this tower held earlier can
    // remain among the loaded entries.
    m_henry.clear();
    ReadSectionHenryMap(ar, m_henry);
    m_baseHenry.clear();
    ReadSectionHenryMap(ar, m_baseHenry);
    m_vapour.clear();
    ReadMaterialSet(ar, &m_vapour);
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
    // The port layout is filled from the type's defaults on loading, as it is when a tower is
    // first created.
    FillDefaultPortLayout();
    // A record whose working set is empty gets the bank's coefficients, and the base set just read
    // is replaced with them as well.
    if (m_henry.empty())
        BuildHenrySets();
    m_publisher.Invalidate();
    // Puts the loaded pool and vapour into the properties at once, as no step may have run yet
    // when they are looked at.
    PublishCompositions();
}
