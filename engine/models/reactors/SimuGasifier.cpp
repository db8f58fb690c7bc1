/*
 * Simulates a gasifier furnace with a water bath chamber below it, one time step at a time.
 * DoSimulationOnce first takes syngas and fallen solid out and mixes the feeds in, then runs the
 * reactions, moves heat to two coolant passes, steps the bath, humidifies the syngas and sets the
 * outlet line's pressure. The furnace holds moles per phase in m_state beside shared composition
 * sets, and each stage reads what the stage before it left there, so their order matters. Vapour
 * settled at the end of one step is taken from the bath in the next. The remaining methods answer
 * the flow network's questions per port, store and load the state, and reset it.
 */
#include "engine/models/reactors/SimuGasifier.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/models/ThroughOutlet.h"
#include "engine/models/reactors/HoldupMixing.h"
#include "engine/models/reactors/ReactorCooling.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// The schema number stays 0 because the record carries its own version, kGasifierVersion, which
// Serialize writes first and tests on loading.
IMPLEMENT_SERIAL(CSimuGasifier, CSimuCopperCatalystReactor, 0)

namespace {

using namespace equipment;

// Registers the type during static initialisation, so the object type number can be turned into a
// new gasifier.
const CSimuObjectTypeRegistration kGasifierRegistration(SIMUOBJECT_GASIFIER, SimuObjectKind::Device,
                                                        &CreateSimuObject<CSimuGasifier>);

// Written at the head of every record. A new stored field needs a higher number here and a guarded
// read with a fallback in Serialize, or older records would be read out of step.
constexpr std::int32_t kGasifierVersion = 7;
constexpr const char* kGasifierCaption = "气化炉";
constexpr UINT kWaterId = 3;
// Lag length and order given to DoDynamicCompensate for both the furnace and the syngas
// temperature; the two differ only in their history.
constexpr double kGasifierLagSteps = 3.0;
constexpr int kGasifierLagOrder = 4;
// Reactions other than the combustion and the reduction rate here.
constexpr double kGasificationTemperature = 1000.0;
// In ℃, the unit of the furnace temperature.
constexpr double kHotFurnaceTemperature = 600.0;
// Compared with the pressure in Pa, as the furnace always did.
constexpr double kHotFurnacePressure = 600.0;
// Coolant must be colder than the furnace by more than this, which also keeps the temperature
// difference used as a divisor away from zero.
constexpr double kCoolantTemperatureMargin = 1e-5;
// Above this coolant duty (W) the middle and upper temperatures follow the
// furnace's change by these shares.
constexpr double kCooledDuty = 0.1;
constexpr double kMiddleShare = 0.8;
constexpr double kUpperShare = 0.64;
// Given to records of versions 0 and 1, which hold no coefficient of their own.
constexpr double kOldPressureDropCoefficient = 0.8;
// In percent of the lower chamber. It counts only when no bath water stream is attached.
constexpr double kHumidifyingLevel = 1.0;
constexpr MaterialPhaseState kGasifierPhases[] = {MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID, MATERIAL_PHASE_LIQUID};

// Not-a-number compares false here, so it does not count as negligible; callers that may meet one
// test std::isfinite as well.
bool IsNegligible(double x)
{
    return std::fabs(x) < kNegligible;
}

// An amount is never below 0 and never not a number.
void KeepAmount(double& amount)
{
    // Written as a negated comparison so that not-a-number also ends up as 0; a plain "amount <
    // 0.0" would let it through.
    if (!(amount > 0.0))
        amount = 0.0;
}

// The flows of one phase into a holdup phase, mixed on amounts; without
// flows the composition stays as it is unless the holdup is empty.
void MixPhase(MaterialSet& composition, double& amount, const std::vector<CompositionFlow>& flows)
{
    if (flows.empty() && !IsNegligible(amount))
        return;
    MixFlowsIntoHoldup(composition, amount, flows);
}

} // namespace

CSimuGasifier::CSimuGasifier() : CSimuCopperCatalystReactor(kGasifierCaption, SIMUOBJECT_GASIFIER)
{
    // Both lags start from a settled history at the initial temperature, so the first compensated
    // value does not start from an arbitrary one.
    SetCompensateHistory(m_furnaceLag, m_settings.initialTemperature);
    SetCompensateHistory(m_syngasLag, m_settings.initialTemperature);
}

CSimuGasifier::CSimuGasifier(DWORD id) : CSimuCopperCatalystReactor(id, kGasifierCaption, SIMUOBJECT_GASIFIER)
{
    SetCompensateHistory(m_furnaceLag, m_settings.initialTemperature);
    SetCompensateHistory(m_syngasLag, m_settings.initialTemperature);
}

// Binds each numeric property straight to the address of its field in m_settings or m_state, so an
// edit takes effect without a copy step and those structs must stay where they are while the
// properties live. It calls the version of CSimuConnDevice rather than that of the direct base,
// and therefore adds the catalyst properties itself under its own numbers. Without an engine no
// property beyond the base's is added.
void CSimuGasifier::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    Settings& s = m_settings;
    State& st = m_state;
    AddDoubleProperty(2, "炉膛温度", &st.furnaceTemperature, "℃");
    AddDoubleProperty(15, "中部温度", &st.middleTemperature, "℃");
    AddDoubleProperty(16, "上部温度", &st.upperTemperature, "℃");
    AddDoubleProperty(3, "压力", &st.pressure, "Pa");
    AddDoubleProperty(4, "液位", &st.level, "%");
    // Kept because UpdateFurnacePhases registers the new composition with it each step and the
    // cool reset clears its entries.
    m_compositionProperty = AddProperty(
        std::make_unique<CSimuPropertyListComposition>(engine->GetnerateNewPropertyID(), 5, "组份", GetPhaseList()),
        "水 Water", true);
    AddDoubleProperty(6, "半径", &s.radius, "m");
    AddDoubleProperty(7, "高度", &s.height, "m");
    AddDoubleProperty(8, "初始压强", &s.initialPressure, "Pa");
    AddDoubleProperty(9, "初始温度", &s.initialTemperature, "C");
    AddDoubleProperty(10, "最大压力", &s.maxPressure, "Pa");
    AddProperty(std::make_unique<CSimuPropertyBool>(engine->GetnerateNewPropertyID(), 12, "点火开关", &st.ignition))
        ->SetDataItemType(2);
    AddDoubleProperty(11, "离地高度", &s.elevation, "m");
    AddDoubleProperty(13, "炉内传热系数", &s.furnaceHeatTransferCoefficient, "W/(m^2*K)");
    AddDoubleProperty(14, "炉内传热面积", &s.furnaceHeatTransferArea, "m^2");
    AddDoubleProperty(17, "合成气传热系数", &s.syngasHeatTransferCoefficient, "W/(m^2*K)");
    AddDoubleProperty(18, "合成气传热面积", &s.syngasHeatTransferArea, "m^2");
    AddDoubleProperty(19, "压力降系数", &s.pressureDropCoefficient, "");
    AddCatalystProperties(20, 21);
}

void CSimuGasifier::Create()
{
    CSimuConnDevice::Create();
    // Repeated from the constructor so that the histories match the initial temperature as it
    // stands when the device is created.
    SetCompensateHistory(m_furnaceLag, m_settings.initialTemperature);
    SetCompensateHistory(m_syngasLag, m_settings.initialTemperature);
}

// Writes and reads one flat record whose field order is its only layout, so both halves must
// change together. When loading, each field that came with a later version first gets a fallback
// from fields already read, and is then overwritten if the version is high enough. Like Create, it
// goes to CSimuConnDevice directly, so reactions and catalyst are stored here explicitly.
void CSimuGasifier::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    Settings& s = m_settings;
    State& st = m_state;
    if (ar.IsStoring()) {
        ar << kGasifierVersion << s.elevation << s.radius << s.height << st.pressure << st.furnaceTemperature
           << st.level << st.lowerTemperature << st.lowerPressure << st.ignition << s.maxPressure << s.initialPressure
           << s.initialTemperature << s.spareCoefficient << s.furnaceHeatTransferCoefficient
           << s.furnaceHeatTransferArea << st.furnaceMolarEnthalpy << st.lowerMass << st.furnaceGas << st.furnaceSolid
           << st.lowerLiquid << st.lowerSolid << st.furnaceLiquid << st.started << st.lowerDensity
           << st.middleTemperature << st.upperTemperature << s.syngasHeatTransferCoefficient << s.syngasHeatTransferArea
           << s.pressureDropCoefficient << st.syngasTemperature << st.syngasLinePressure << m_outletPressure
           << st.lowerGas << st.syngasLagStarted;
        WriteCompensateHistory(ar, m_furnaceLag, kLagStages);
        WriteCompensateHistory(ar, m_syngasLag, kLagStages);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        SaveReactions(ar);
        m_lowerChamber.SaveMixPMaterialSet(ar);
        WriteCatalystRecord(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> s.elevation >> s.radius >> s.height >> st.pressure >> st.furnaceTemperature >> st.level >>
        st.lowerTemperature >> st.lowerPressure >> st.ignition >> s.maxPressure >> s.initialPressure >>
        s.initialTemperature >> s.spareCoefficient >> s.furnaceHeatTransferCoefficient >>
        s.furnaceHeatTransferArea >> st.furnaceMolarEnthalpy >> st.lowerMass >> st.furnaceGas >> st.furnaceSolid >>
        st.lowerLiquid >> st.lowerSolid >> st.furnaceLiquid >> st.started >> st.lowerDensity;
    // A version 0 record knows a single furnace temperature, so all three zones start from it.
    st.middleTemperature = st.upperTemperature = st.furnaceTemperature;
    if (version > 0)
        ar >> st.middleTemperature >> st.upperTemperature;
    // Records before version 2 had one pair of heat transfer values; the syngas pass takes over
    // the furnace's.
    s.syngasHeatTransferCoefficient = s.furnaceHeatTransferCoefficient;
    s.syngasHeatTransferArea = s.furnaceHeatTransferArea;
    s.pressureDropCoefficient = kOldPressureDropCoefficient;
    st.syngasTemperature = st.furnaceTemperature;
    st.syngasLinePressure = st.pressure;
    if (version > 1)
        ar >> s.syngasHeatTransferCoefficient >> s.syngasHeatTransferArea >> s.pressureDropCoefficient >>
            st.syngasTemperature >> st.syngasLinePressure;
    m_outletPressure = st.pressure;
    if (version > 2)
        ar >> m_outletPressure;
    st.lowerGas = 0.0;
    if (version > 3)
        ar >> st.lowerGas;
    // False makes the next cooled step seed the syngas lag from the furnace temperature. A version
    // 5 record therefore has its syngas history read below, to keep the archive in step, but that
    // history is seeded anew on first use.
    st.syngasLagStarted = false;
    if (version > 5)
        ar >> st.syngasLagStarted;
    ReadCompensateHistory(ar, m_furnaceLag, kLagStages);
    if (version > 4)
        ReadCompensateHistory(ar, m_syngasLag, kLagStages);
    else
        SetCompensateHistory(m_syngasLag, st.syngasTemperature);
    LoadMixPMaterialSet(ar);
    // A record with a catalyst: its entries are there when the stored
    // catalyst property binds to them.
    if (version > 6)
        UpdateCatalystMaterialSet();
    LoadPropertiesAndBindToData(ar);
    LoadReactions(ar);
    m_lowerChamber.LoadMixPMaterialSet(ar);
    if (version > 6)
        ReadCatalystRecord(ar);
    // From here on, derived data that is not in the record is rebuilt. The species maps need the
    // reactions and materials loaded above, and the syngas composition needs the furnace's phases.
    SetDefaultConnPointPositions();
    RebuildSpeciesMap();
    RebuildSpeciesPhaseMap();
    UpdateSyngasComposition();
    st.targetWaterFraction = kTargetWaterFraction;
}

// The humidified syngas and its water ratio are not stored, so they are worked out again here from
// the syngas composition that loading rebuilt. Without this the first step after loading would
// take no vapour from the bath.
bool CSimuGasifier::DoInitialize()
{
    if (!CSimuCopperCatalystReactor::DoInitialize())
        return false;
    SaturateSyngas();
    return true;
}

// Edited reactions may bring in other species, and ApplyFurnaceSpeciesChanges looks up each
// species' phase in this map, so it is rebuilt whenever the list was changed.
void CSimuGasifier::DoParameterConfigure()
{
    if (EditReactionList())
        RebuildSpeciesPhaseMap();
}

// Pairs the two ends of each coolant pass in both directions. Every other port ends at the furnace
// or the bath, so nothing flows through it to another port.
CSimuConnPoint* CSimuGasifier::GetThroughConnPoint(CSimuConnPoint* in)
{
    switch (PortOf(in)) {
    case kFurnaceCoolantIn: return GetConnPointByIndex(kFurnaceCoolantOut);
    case kFurnaceCoolantOut: return GetConnPointByIndex(kFurnaceCoolantIn);
    case kSyngasCoolantIn: return GetConnPointByIndex(kSyngasCoolantOut);
    case kSyngasCoolantOut: return GetConnPointByIndex(kSyngasCoolantIn);
    default: return nullptr;
    }
}

// An unattached port answers liquid.
int CSimuGasifier::PhaseState(CSimuConnPoint* point)
{
    CSimuStream* stream = PortStream(PortOf(point));
    return stream ? stream->PhaseState() : MATERIAL_PHASE_LIQUID;
}

// Only outlets with contents of their own have a temperature here; inlets and coolant ports get
// the default.
double CSimuGasifier::Temperature(CSimuConnPoint* point)
{
    switch (PortOf(point)) {
    case kLowerOutlet:
    case kLowerBottomOutlet: return m_state.lowerTemperature;
    case kSyngas: return m_state.syngasTemperature;
    default: return kDefaultTemperature;
    }
}

// The pressure the flow network sees at a port. The syngas outlet uses m_outletPressure, which
// SendToSyngasLine settles, and not the furnace pressure itself.
double CSimuGasifier::Pressure(CSimuConnPoint* point)
{
    const State& st = m_state;
    switch (PortOf(point)) {
    case kLowerOutlet:
    case kLowerBottomOutlet:
        // Furnace pressure plus the weight of the liquid column: filled height and height above
        // ground, times density and gravity. At level 50 the filled part is half of the lower
        // chamber's height.
        return st.pressure + kGravity * st.lowerDensity *
                                 (st.level / 100.0 * m_settings.height * kLowerChamberShare + m_settings.elevation);
    // A full bath answers with the maximum pressure, which raises the back pressure against more
    // water coming in.
    case kBathWater: return IsFullLevel(st.level) ? m_settings.maxPressure : st.pressure;
    case kSyngas: return m_outletPressure;
    default: return st.pressure;
    }
}

// The syngas port hands out m_syngas, the humidified mixture, while heat balances inside the
// furnace use the dry m_syngasComposition. DoSimulationOnce has to split the vapour off the
// outflow for that reason.
MixPMaterialSet* CSimuGasifier::GetMixPMaterialSet(CSimuConnPoint* point)
{
    switch (PortOf(point)) {
    case kLowerOutlet:
    case kLowerBottomOutlet: return m_lowerChamber.GetPhaseList();
    case kSyngas: return m_syngas.GetPhaseList();
    default: return GetPhaseList();
    }
}

// A null point counts as a source, and in isSink as a sink too. The coolant outlets are left out
// because their contents come through from the inlet and are not produced here. PortOf is called
// before the null test, so it has to accept null.
bool CSimuGasifier::isSource(CSimuConnPoint* point)
{
    const int port = PortOf(point);
    return !point || (DirectionOf(port) == -1 && port != kSyngasCoolantOut && port != kFurnaceCoolantOut);
}

bool CSimuGasifier::isSink(CSimuConnPoint* point)
{
    const int port = PortOf(point);
    return !point || (DirectionOf(port) == 1 && port != kSyngasCoolantIn && port != kFurnaceCoolantIn);
}

bool CSimuGasifier::isHeatExchangeEquipment(CSimuConnPoint* point)
{
    const int port = PortOf(point);
    return port == kSyngasCoolantOut || port == kFurnaceCoolantOut;
}

bool CSimuGasifier::hasMaterial(CSimuConnPoint* point)
{
    switch (PortOf(point)) {
    case kSyngas: return m_state.pressure > 0.0;
    case kLowerOutlet:
    case kLowerBottomOutlet: return m_state.level > 0.0;
    default: return false;
    }
}

// DoSimulationOnce dereferences port streams without further tests, so this check must stay in
// front of them; a single unattached port skips the whole step.
bool CSimuGasifier::AllPortsConnected() const
{
    for (int port = 0; port < kPortCount; ++port)
        if (!PortStream(port))
            return false;
    return true;
}

// Runs one step. The order is a chain: reactions need the fed amounts, the temperature needs the
// new phases and the coolant duty, the syngas needs the furnace's new state, and the bath needs
// the vapour flow and the fallen solid set aside early in the step.
void CSimuGasifier::DoSimulationOnce(double dt)
{
    if (!AllPortsConnected())
        return;
    State& st = m_state;
    // Worked out each step because radius and height can be edited at any time, and before the
    // start-up fill, which needs the volume for its gas amount.
    st.volume = std::numbers::pi * m_settings.radius * m_settings.radius * m_settings.height;
    st.lowerVolume = kLowerChamberShare * st.volume;
    // Starting fills the furnace with nitrogen: what it held before is
    // dropped.
    if (!st.started) {
        CountedReset([this] { InitFurnaceState(); });
        st.started = true;
    }
    // Taken after the start-up fill and before any exchange: this is the opening balance that
    // UpdateFurnaceTemperature adds flows and heats to.
    const double startMoles = st.furnaceLiquid + st.furnaceGas + st.furnaceSolid;
    const double startEnthalpy = GetMixPMaterialSetEnthalpy(st.furnaceTemperature, GetPhaseList());
    st.flowEnthalpy = 0.0;
    st.solidDischarge = st.solidDischargeEnthalpy = 0.0;
    const double syngasFlow = PortStream(kSyngas)->MoleFlow();
    const double k = st.humidification;
    // The ratio k is moles of vapour per mole of dry gas, so vapour is k / (k + 1) of the wet gas.
    // With k = 0.5, a syngas flow of 11 and a gas share of 10/11, the gas is 10 and the vapour 10
    // * 0.5 / 1.5 = 3.33. Both k and the share come from the end of the previous step, which
    // matches the contents the stream carries now.
    st.vapourFlow = m_syngas.GetPhaseFraction(MATERIAL_PHASE_GAS) * syngasFlow * k / (k + 1.0);

    ExchangeFeedAndProduct(syngasFlow);
    // The ignition gas only lights the furnace; it is not mixed in.
    const CSimuStream* ignition = PortStream(kIgnitionGas);
    CountDropped(*ignition->GetPhaseList(), ignition->MoleFlow() * dt);
    UpdateReactionSwitches();
    CalSpeciesConcentration();
    RunFurnaceReactions();
    ApplyFurnaceSpeciesChanges();
    UpdateFurnacePhases();
    st.furnaceCoolantDuty = CalFurnaceCoolantHeat();
    UpdateFurnaceTemperature(startMoles, startEnthalpy, st.furnaceCoolantDuty);
    UpdateSyngasComposition();
    UpdateSyngasTemperature(syngasFlow);
    // The bath first: the syngas takes up water as the bath holds it when
    // the step ends, which is what the bath gives off in the next step.
    DoLowerChamberStep();
    SaturateSyngas();
    SendToSyngasLine(syngasFlow);
}

// Puts the furnace in its starting condition: nitrogen at the initial temperature and pressure,
// reactions out, lags settled. It relies on st.volume being up to date.
void CSimuGasifier::InitFurnaceState()
{
    State& st = m_state;
    FillGasPhaseWithNitrogen();
    UpdateCatalystMaterialSet();
    st.furnaceTemperature = st.middleTemperature = st.upperTemperature = m_settings.initialTemperature;
    st.pressure = m_outletPressure = m_settings.initialPressure;
    const double kelvin = st.furnaceTemperature + kKelvin;
    // The ideal gas law, n = pV / (RT). For 10 m³ at 101325 Pa and 25 ℃ this gives about 409 mol.
    // UpdateFurnaceTemperature uses the same law the other way round, so an untouched fill gives
    // back the initial pressure.
    st.furnaceGas = kelvin > 0.0 ? st.volume * st.pressure / (kelvin * kGasConstant) : 0.0;
    SetCompensateHistory(m_furnaceLag, m_settings.initialTemperature);
    st.syngasLagStarted = false;
    PutOutReactions();
}

// Disables only the reactions in MODE_NO_SWITCH; those in other modes keep their setting.
void CSimuGasifier::PutOutReactions()
{
    for (CSimuReaction* reaction : GetReactionList())
        if (reaction->GetMode() == CSimuReaction::MODE_NO_SWITCH)
            reaction->SetEnabled(false);
}

// Takes the dry syngas and the fallen solid out of the furnace first and mixes the feeds in
// afterwards, so material fed in this step cannot leave in the same step. All enthalpy carried in
// or out is summed in st.flowEnthalpy for the temperature update.
void CSimuGasifier::ExchangeFeedAndProduct(double syngasFlow)
{
    State& st = m_state;
    if (!IsNegligible(syngasFlow)) {
        // The vapour came from the bath, not from the furnace, so only the dry part is charged
        // here. DoLowerChamberStep charges the rest.
        const double dry = syngasFlow - st.vapourFlow;
        CSimuStream* syngas = PortStream(kSyngas);
        st.flowEnthalpy -= dry * GetMixPMaterialSetEnthalpy(syngas->Temperature(), &m_syngasComposition);
        const double gasShare = GetPhaseFraction(MATERIAL_PHASE_GAS);
        const double solidShare = GetPhaseFraction(MATERIAL_PHASE_SOLID);
        if (gasShare + solidShare > 0.0) {
            // Liquid never leaves with the syngas, so the flow is split over gas and solid alone.
            // With shares of 0.6 gas, 0.2 solid and 0.2 liquid, a dry flow of 8 takes 6 from the
            // gas and 2 from the solid.
            st.furnaceGas -= gasShare * dry / (gasShare + solidShare);
            // The syngas carries its solid share whatever the furnace holds:
            // what it lacks is made.
            const double solidOut = solidShare * dry / (gasShare + solidShare);
            // The difference passed on is negative here, so it counts as material made. With 2 mol
            // wanted and 0.5 held, it is -1.5.
            if (solidOut > st.furnaceSolid)
                CountDropped(m_solidSet, st.furnaceSolid - solidOut);
            st.furnaceSolid = std::max(0.0, st.furnaceSolid - solidOut);
        }
        // What solid is left falls into the lower chamber.
        st.solidDischarge = st.furnaceSolid;
        st.furnaceSolid = 0.0;
        // A copy is needed: the feeds and reactions below change m_solidSet before the lower
        // chamber receives this solid.
        m_dischargedSolid = m_solidSet;
        st.solidDischargeEnthalpy = GetMaterialSetSolidEnthalpy(&m_solidSet, st.furnaceTemperature) * st.solidDischarge;
        st.flowEnthalpy -= st.solidDischargeEnthalpy;
    }
    // Indexed directly by the phase value, so the phases in kGasifierPhases must have values from
    // 0 to 2.
    std::array<std::vector<CompositionFlow>, 3> flows;
    for (int port : {kFeed1, kFeed2, kFeed3}) {
        CSimuStream* stream = PortStream(port);
        const double fed = stream->MoleFlow() * DirectionOf(port);
        if (IsNegligible(fed))
            continue;
        st.flowEnthalpy += fed * GetMixPMaterialSetEnthalpy(stream->Temperature(), stream->GetPhaseList());
        for (MaterialPhaseState phase : kGasifierPhases) {
            const double share = fed * stream->GetPhaseFraction(phase);
            if (!IsNegligible(share))
                flows[phase].push_back({stream->GetPhaseComposition(phase), share});
        }
    }
    MixPhase(m_gasSet, st.furnaceGas, flows[MATERIAL_PHASE_GAS]);
    MixPhase(m_solidSet, st.furnaceSolid, flows[MATERIAL_PHASE_SOLID]);
    MixPhase(m_liquidSet, st.furnaceLiquid, flows[MATERIAL_PHASE_LIQUID]);
}

// Needs the switch on and an ignition stream that really carries gas. An empty composition does
// not light the furnace even when the flow is positive.
bool CSimuGasifier::IsIgnited() const
{
    CSimuStream* ignition = PortStream(kIgnitionGas);
    return m_state.ignition && ignition && ignition->MoleFlow() > 0.0 && !ignition->GetPhaseList()->empty() &&
           !ignition->GetPhaseComposition(MATERIAL_PHASE_GAS)->empty();
}

bool CSimuGasifier::IsFurnaceHot() const
{
    return m_state.furnaceTemperature >= kHotFurnaceTemperature && m_state.pressure >= kHotFurnacePressure;
}

// Decides before each reaction run what may proceed. Copper oxide reduction is open in every step,
// diesel combustion latches once lit, and all others follow the furnace temperature and pressure
// and so stop again when it cools.
void CSimuGasifier::UpdateReactionSwitches()
{
    for (CSimuReaction* reaction : GetReactionList()) {
        switch (reaction->GetID()) {
        case kCopperOxideReductionId: reaction->SetEnabled(true); break;
        case kDieselCombustionId:
            // Once lit it burns on until a reset.
            if (!reaction->IsEnabled() && IsIgnited())
                reaction->SetEnabled(true);
            break;
        default: reaction->SetEnabled(IsFurnaceHot()); break;
        }
    }
}

// Concentration is moles of a species per volume of the whole furnace, for condensed phases as
// well. A gas of 50 mol with a fraction of 0.2 in 10 m³ gives 1. With a negligible volume the
// previous values stay.
void CSimuGasifier::CalSpeciesConcentration()
{
    const double volume = m_state.volume;
    if (IsNegligible(volume))
        return;
    const std::pair<const MaterialSet*, double> pools[] = {{&m_gasSet, m_state.furnaceGas},
                                                           {&m_liquidSet, m_state.furnaceLiquid},
                                                           {&m_solidSet, m_state.furnaceSolid},
                                                           {&m_catalyst, m_catalystAmount}};
    for (auto& [material, entry] : m_species) {
        entry.concentration = 0.0;
        for (const auto& [composition, moles] : pools) {
            if (const auto found = composition->find(material); found != composition->end()) {
                entry.concentration = found->second * moles / volume;
                // The first pool that lists the material wins, in the order gas, liquid, solid,
                // catalyst. A material present in two of them is counted in the earlier one only,
                // so the order of the pools matters.
                break;
            }
        }
    }
}

// Picks the temperature each reaction runs at: combustion uses that of the first feed, copper
// oxide reduction that of the furnace, and the others a fixed value. The furnace temperature
// therefore reaches those others only through the switches. The heat released enters the balance
// later as m_stepReactionHeat.
void CSimuGasifier::RunFurnaceReactions()
{
    const double furnace = m_state.furnaceTemperature;
    const double fuel = PortStream(kFeed1)->Temperature();
    RunReactions(
        [&](const CSimuReaction& reaction) {
            const double t = reaction.GetID() == kDieselCombustionId       ? fuel
                             : reaction.GetID() == kCopperOxideReductionId ? furnace
                                                                           : kGasificationTemperature;
            return ReactionTemperatures{t, t};
        },
        m_state.volume, GetPhaseList(), MATERIAL_PHASE_GAS, m_state.pressure);
}

void CSimuGasifier::ApplyFurnaceSpeciesChanges()
{
    State& st = m_state;
    const SpeciesPool pools[] = {{&m_gasSet, &st.furnaceGas},
                                 {&m_solidSet, &st.furnaceSolid},
                                 {&m_liquidSet, &st.furnaceLiquid},
                                 {&m_catalyst, &m_catalystAmount}};
    st.changeScale = ApplySpeciesChanges(pools, [&](CSimuMaterial* material) -> const SpeciesPool* {
        const auto phase = m_speciesPhases.find(material);
        // A species without an entry in the phase map is treated as gas.
        switch (phase == m_speciesPhases.end() ? MATERIAL_PHASE_GAS : phase->second) {
        case MATERIAL_PHASE_GAS: return &pools[0];
        case MATERIAL_PHASE_SOLID: return &pools[1];
        case MATERIAL_PHASE_LIQUID: return &pools[2];
        default: return nullptr;
        }
    });
    NormalizeMaterialFractions(&m_catalyst);
    for (double* amount : {&st.furnaceGas, &st.furnaceSolid, &st.furnaceLiquid, &m_catalystAmount})
        KeepAmount(*amount);
}

// Turns the amounts into the phase list that enthalpy, coolant and syngas calculations read, so it
// must run after the last change of amounts and before any of them.
void CSimuGasifier::UpdateFurnacePhases()
{
    const State& st = m_state;
    const std::pair<MaterialPhaseState, double> amounts[] = {
        {MATERIAL_PHASE_GAS, st.furnaceGas}, {MATERIAL_PHASE_SOLID, st.furnaceSolid},
        {MATERIAL_PHASE_LIQUID, st.furnaceLiquid}};
    for (const auto& [phase, amount] : amounts) {
        // Sets raw moles as fractions; the normalising call after the loop turns them into shares.
        // Amounts of 30 gas, 10 solid and 0 liquid become 0.75, 0.25 and 0.
        SetPhaseFraction(phase, amount);
        NormalizeMaterialFractions(GetPhaseComposition(phase));
    }
    NormalizeMixPMaterialSet();
    DoRegisterMixPCompostion(m_compositionProperty);
}

// Copies the inlet to the outlet unheated. The heat calculations call for this first and then only
// raise the outlet temperature, so leaving them early still gives a valid outlet.
void CSimuGasifier::PassCoolant(int inlet, int outlet)
{
    CSimuStream* in = PortStream(inlet);
    CSimuStream* out = PortStream(outlet);
    out->SetTemperature(in->Temperature());
    PassContentsOn(*in, *out);
}

// Returns the heat the furnace coolant takes up and warms its outlet by it. The ceiling is the
// heat that would bring the coolant, as liquid, to furnace temperature; the effectiveness, found
// from area times coefficient, scales it down. It reads the furnace temperature before this step's
// update.
double CSimuGasifier::CalFurnaceCoolantHeat()
{
    PassCoolant(kFurnaceCoolantIn, kFurnaceCoolantOut);
    CSimuStream* in = PortStream(kFurnaceCoolantIn);
    const double flow = in->MoleFlow();
    const double tIn = in->Temperature();
    const double tFurnace = m_state.furnaceTemperature;
    // The negated comparison also turns away a temperature that is not a number. Coolant as warm
    // as the furnace takes no heat, and none ever flows back.
    if (flow <= 0.0 || !(tIn < tFurnace - kCoolantTemperatureMargin))
        return 0.0;
    const MaterialSet* liquid = in->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const double hIn = GetMixPMaterialSetEnthalpy(tIn, in->GetPhaseList());
    const double most = flow * (GetMaterialSetLiquidEnthalpy(liquid, tFurnace) - hIn);
    const double ua = m_settings.furnaceHeatTransferArea * m_settings.furnaceHeatTransferCoefficient;
    // The second argument is the coolant's heat capacity rate: a ceiling of 300000 W over a
    // difference of 200 gives 1500 W/K. At an effectiveness of 0.5 the duty would be 150000 W.
    const double duty = most * reactor_cooling::Effectiveness(ua, most / (tFurnace - tIn));
    if (!std::isfinite(duty))
        return 0.0;
    CSimuStream* out = PortStream(kFurnaceCoolantOut);
    // With that duty and a flow of 100, each mole leaves with 1500 J more than it brought in, and
    // the temperature follows from that enthalpy.
    const double tOut = CalLiquidTbyH(liquid, hIn + duty / flow, out->Temperature());
    if (tOut > 0.0 && std::isfinite(tOut))
        out->SetTemperature(tOut);
    return duty;
}

// Closes the heat balance over the step, solves for the temperature that fits the new enthalpy,
// and passes it through the lag before storing it. The catalyst's moles take no part in it. An
// empty furnace keeps its temperature and pressure.
void CSimuGasifier::UpdateFurnaceTemperature(double startMoles, double startEnthalpy, double coolantHeat)
{
    State& st = m_state;
    const double moles = st.furnaceLiquid + st.furnaceGas + st.furnaceSolid;
    if (IsNegligible(moles))
        return;
    // For example, 400 mol at 5000 J/mol with 100000 J from flows, 50000 J to the coolant and
    // 200000 J of reaction heat make 2250000 J; spread over 450 mol that is 5000 J/mol again.
    const double energy = startMoles * startEnthalpy + st.flowEnthalpy - coolantHeat + m_stepReactionHeat;
    st.furnaceMolarEnthalpy = energy / moles;
    const double T = CalMixPMaterialSetTbyH(GetPhaseList(), st.furnaceMolarEnthalpy, st.furnaceTemperature);
    if (T > 0.0 && std::isfinite(T)) {
        const double before = st.furnaceTemperature;
        st.furnaceTemperature = DoDynamicCompensate(T, kGasifierLagSteps, kGasifierLagOrder, m_furnaceLag);
        const double change = st.furnaceTemperature - before;
        const bool cooled = std::fabs(coolantHeat) > kCooledDuty;
        // The zones move by shares of the change, not towards a value of their own. When the
        // furnace rises by 10 under cooling, the middle rises by 8 and the upper zone by 6.4;
        // uncooled, all three rise alike.
        st.middleTemperature += (cooled ? kMiddleShare : 1.0) * change;
        st.upperTemperature += (cooled ? kUpperShare : 1.0) * change;
    }
    // Uses the lagged temperature, so pressure and temperature stay consistent, and runs even if
    // the solved temperature was refused, because the gas amount has changed.
    if (!IsNegligible(st.volume))
        st.pressure = (st.furnaceTemperature + kKelvin) * st.furnaceGas * kGasConstant / st.volume;
}

void CSimuGasifier::UpdateSyngasComposition()
{
    // The furnace's phases without its liquid, their shares summing to 1.
    m_syngasComposition.clear();
    bool liquidLeft = false;
    double total = 0.0;
    for (const PhaseMaterialSet& entry : *GetPhaseList()) {
        if (entry.phase == MATERIAL_PHASE_LIQUID && !liquidLeft) {
            liquidLeft = true;
            continue;
        }
        m_syngasComposition.push_back(entry);
        total += entry.fraction;
    }
    // Removing 0.2 of liquid from shares of 0.6, 0.2 and 0.2 leaves 0.6 and 0.2, which become 0.75
    // and 0.25. With a total of zero the shares stay as they are, to avoid dividing by it.
    if (liquidLeft && total > 0.0)
        for (PhaseMaterialSet& entry : m_syngasComposition)
            entry.fraction /= total;
}

// Returns the heat passed from the dry syngas to its coolant, and warms the coolant outlet. Unlike
// the furnace pass, both sides change temperature, so the smaller heat capacity rate sets the
// limit. The caller must make sure coolantFlow is above 0, as the outlet enthalpy is divided by
// it.
double CSimuGasifier::CalSyngasCoolantHeat(double syngasFlow, double coolantFlow)
{
    CSimuStream* in = PortStream(kSyngasCoolantIn);
    const double tIn = in->Temperature();
    const double tFurnace = m_state.furnaceTemperature;
    if (!(tIn < tFurnace - kCoolantTemperatureMargin))
        return 0.0;
    const double difference = tFurnace - tIn;
    const MaterialSet* liquid = in->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const double hIn = GetMixPMaterialSetEnthalpy(tIn, in->GetPhaseList());
    const double coolantRate = coolantFlow * (GetMaterialSetLiquidEnthalpy(liquid, tFurnace) - hIn) / difference;
    const double syngasRate = syngasFlow *
                              (GetMixPMaterialSetEnthalpy(tFurnace, &m_syngasComposition) -
                               GetMixPMaterialSetEnthalpy(tIn, &m_syngasComposition)) /
                              difference;
    // With 500 W/K on the coolant side, 300 W/K on the syngas side and a difference of 400, at
    // most 300 * 400 = 120000 W can pass.
    const double rate = std::min(coolantRate, syngasRate);
    // A side that cannot take heat takes none.
    if (!(rate > 0.0))
        return 0.0;
    const double ua = m_settings.syngasHeatTransferArea * m_settings.syngasHeatTransferCoefficient;
    const double duty = difference * rate * reactor_cooling::Effectiveness(ua, rate);
    if (!std::isfinite(duty))
        return 0.0;
    CSimuStream* out = PortStream(kSyngasCoolantOut);
    const double tOut = CalLiquidTbyH(liquid, hIn + duty / coolantFlow, out->Temperature());
    if (tOut > 0.0 && std::isfinite(tOut))
        out->SetTemperature(tOut);
    return duty;
}

// Cools the syngas from furnace temperature by the coolant's duty and lags the result. It needs
// the syngas composition of this step. Without dry flow or coolant the syngas leaves at furnace
// temperature, with no lag.
void CSimuGasifier::UpdateSyngasTemperature(double syngasFlow)
{
    State& st = m_state;
    const double dry = syngasFlow - st.vapourFlow;
    PassCoolant(kSyngasCoolantIn, kSyngasCoolantOut);
    const double coolantFlow = PortStream(kSyngasCoolantIn)->MoleFlow();
    if (!(dry > 0.0 && coolantFlow > 0.0)) {
        st.syngasTemperature = st.furnaceTemperature;
        return;
    }
    const double duty = CalSyngasCoolantHeat(dry, coolantFlow);
    // Each dry mole gives up duty / dry: 60000 W over a flow of 100 lowers the enthalpy by 600
    // J/mol.
    const double h = GetMixPMaterialSetEnthalpy(st.furnaceTemperature, &m_syngasComposition) - duty / dry;
    const double T = CalMixPMaterialSetTbyH(&m_syngasComposition, h, st.furnaceTemperature);
    if (!(T > 0.0) || !std::isfinite(T))
        return;
    // On first use the lag starts from the furnace temperature, so the syngas cools down from
    // there instead of climbing from the initial temperature.
    if (!st.syngasLagStarted) {
        SetCompensateHistory(m_syngasLag, st.furnaceTemperature);
        st.syngasLagStarted = true;
    }
    st.syngasTemperature = DoDynamicCompensate(T, kGasifierLagSteps, kGasifierLagOrder, m_syngasLag);
}

double CSimuGasifier::GetSyngasGasFraction() const
{
    for (const PhaseMaterialSet& entry : m_syngasComposition)
        if (entry.phase == MATERIAL_PHASE_GAS)
            return entry.fraction;
    return 0.0;
}

// Vapour is taken up only while the water gas reaction has a rate that is not negligible. An
// attached bath water stream then decides by its flow alone; the level is consulted only when that
// port has no stream.
bool CSimuGasifier::IsHumidificationActive() const
{
    const std::vector<CSimuReaction*> reactions = GetReactionList();
    const auto waterGas = std::find_if(reactions.begin(), reactions.end(),
                                       [](const CSimuReaction* reaction) { return reaction->GetID() == kWaterGasId; });
    if (waterGas == reactions.end() || IsNegligible((*waterGas)->GetRate()))
        return false;
    CSimuStream* bath = PortStream(kBathWater);
    return bath ? bath->MoleFlow() > 0.0 : m_state.level > kHumidifyingLevel;
}

// Builds m_syngas from the dry composition and adds bath vapour until the gas reaches the target
// water fraction. It starts with a ratio of 0 and the dry mixture, so each early return leaves dry
// syngas and the next step takes no vapour from the bath.
void CSimuGasifier::SaturateSyngas()
{
    State& st = m_state;
    st.humidification = 0.0;
    m_syngas.SetMixPMaterialSet(&m_syngasComposition);
    if (!IsHumidificationActive())
        return;
    const double target = st.targetWaterFraction;
    // A target of 1 would divide by zero in the ratio below, and values outside 0 to 1 are no
    // fractions.
    if (IsNegligible(1.0 - target) || target < 0.0 || target > 1.0)
        return;
    const double gasShare = GetSyngasGasFraction();
    CBaseQuorvel* engine = GetSimuEngine();
    CSimuMaterial* water = engine ? engine->GetSimuMaterial(kWaterId) : nullptr;
    const MaterialSet* bath = m_lowerChamber.GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    // A bath without a liquid composition gives off nothing.
    const bool bathComposed = std::any_of(bath->begin(), bath->end(), [](const auto& entry) { return entry.second > 0.0; });
    if (IsNegligible(gasShare) || !water || !bathComposed)
        return;
    const double held = m_gasSet[water];
    // Gas that is already wet enough is never dried.
    if (std::fabs(held - target) < 1e-5 || held > target)
        return;
    // The bath's water joins the gas share, k moles per mole: mixed on
    // amounts, so the syngas holds the target exactly.
    st.humidification = (target - held) / (1.0 - target);
    double gas = gasShare;
    const CompositionFlow vapour[] = {{bath, st.humidification * gasShare}};
    MixFlowsIntoHoldup(*m_syngas.GetPhaseComposition(MATERIAL_PHASE_GAS), gas, vapour);
    // The gas share has grown while the solid's has not, so the shares must be normalised again.
    // With 0.75 gas, 0.25 solid and k = 0.5 the gas becomes 1.125 and its share 1.125 / 1.375,
    // about 0.818.
    m_syngas.SetPhaseFraction(MATERIAL_PHASE_GAS, gas);
    m_syngas.NormalizeMixPMaterialSet();
}

// Settles the outlet pressure and sets the pressure on the syngas line. It runs last, when the
// furnace's gas amount, temperature and pressure are final for the step.
void CSimuGasifier::SendToSyngasLine(double syngasFlow)
{
    State& st = m_state;
    CSimuStreamLine* line = PortStream(kSyngas)->GetOwner();
    if (!line)
        return;
    if (IsNegligible(st.volume))
        m_outletPressure = st.pressure;
    else
        SettleOutletPressure(*line, syngasFlow, st.volume, st.furnaceGas, st.furnaceTemperature, st.pressure);
    CSimuConnPoint* end = line->GetToConnPoint();
    CSimuConnDevice* downstream = end ? end->GetOwner() : nullptr;
    const double downstreamPressure = downstream ? downstream->Pressure(end) : st.pressure;
    // The coefficient places the line between the furnace and the device behind it: 0 gives the
    // furnace pressure, 1 the downstream pressure. With 4 MPa, 3 MPa and 0.8 the line gets 3.2
    // MPa. Without a downstream device both pressures are equal and no drop arises.
    st.syngasLinePressure = st.pressure - (st.pressure - downstreamPressure) * m_settings.pressureDropCoefficient;
    line->SetPressure(st.syngasLinePressure);
    // The line keeps the contents and the temperature it took at the start
    // of the step, which the step gave out and the forks behind it handed
    // on; it takes the new ones at the next step.
    line->SetResultToChildObjects();
}

// Balances the bath: vapour and outlet flows leave, the furnace's solid and the bath water come
// in, then temperature, mass, density and level follow. Alongside it, unheld sums the start
// contents plus all flows less the end contents, so whatever the balance cannot place is counted
// instead of vanishing.
void CSimuGasifier::DoLowerChamberStep()
{
    State& st = m_state;
    CSimuMixPhaseMaterialHolder& lower = m_lowerChamber;
    const double startMoles = st.lowerLiquid + st.lowerSolid;
    double energy = 0.0;
    const double startEnthalpy = GetMixPMaterialSetEnthalpy(st.lowerTemperature, lower.GetPhaseList());
    // What the chamber should hold less what it holds: the vapour the
    // syngas carries off and the outlets' flows are taken whatever the
    // chamber holds, and its amounts never fall below 0, so what the floors
    // make (or the mixing loses) counts as dropped.
    MaterialSet unheld;
    AddLowerChamberHeld(unheld, 1.0);
    TallyMoles(unheld, *lower.GetPhaseComposition(MATERIAL_PHASE_LIQUID), -st.vapourFlow);
    if (!IsNegligible(st.vapourFlow)) {
        // The syngas's vapour beyond what the bath holds is made, not given:
        // it takes no heat from the bath.
        const double given = std::min(st.vapourFlow, st.lowerLiquid);
        st.lowerLiquid -= given;
        energy = -GetMaterialSetLiquidEnthalpy(lower.GetPhaseComposition(MATERIAL_PHASE_LIQUID), st.lowerTemperature) *
                 given;
    }
    std::array<std::vector<CompositionFlow>, 3> flows;
    // The furnace's solid falls in as the furnace gave it out.
    if (!IsNegligible(st.solidDischarge)) {
        flows[MATERIAL_PHASE_SOLID].push_back({&m_dischargedSolid, st.solidDischarge});
        energy += st.solidDischargeEnthalpy;
    }
    const std::pair<int, double> ports[] = {{kBathWater, 1.0}, {kLowerOutlet, -1.0}, {kLowerBottomOutlet, -1.0}};
    for (const auto& [port, sign] : ports) {
        CSimuStream* stream = PortStream(port);
        const double flow = stream->MoleFlow();
        if (IsNegligible(flow))
            continue;
        energy += sign * flow * GetMixPMaterialSetEnthalpy(stream->Temperature(), stream->GetPhaseList());
        for (MaterialPhaseState phase : kGasifierPhases) {
            // Outflows go into the same lists as inflows but with a negative sign, so a single
            // mixing call per phase handles both.
            const double share = flow * stream->GetPhaseFraction(phase);
            if (!IsNegligible(share))
                flows[phase].push_back({stream->GetPhaseComposition(phase), sign * share});
        }
    }
    const std::pair<MaterialPhaseState, double*> amounts[] = {{MATERIAL_PHASE_SOLID, &st.lowerSolid},
                                                              {MATERIAL_PHASE_LIQUID, &st.lowerLiquid},
                                                              {MATERIAL_PHASE_GAS, &st.lowerGas}};
    for (const auto& [phase, amount] : amounts) {
        // Tallied before mixing and before the floor at 0, so the full flows are on record when
        // the end contents are subtracted below.
        for (const CompositionFlow& flow : flows[phase])
            TallyMoles(unheld, *flow.composition, flow.moles);
        MixPhase(*lower.GetPhaseComposition(phase), *amount, flows[phase]);
        KeepAmount(*amount);
    }
    AddLowerChamberHeld(unheld, -1.0);
    CountDropped(unheld, 1.0);
    ListPhaseAmounts(lower, st.lowerLiquid, st.lowerGas, st.lowerSolid);

    energy += startEnthalpy * startMoles;
    const double moles = st.lowerLiquid + st.lowerSolid;
    if (IsNegligible(moles))
        return;
    // A leftover of rounding keeps its temperature.
    const double T = CHolderScale(st.lowerVolume).Holds(moles)
                         ? CalMixPMaterialSetTbyH(lower.GetPhaseList(), energy / moles, st.lowerTemperature)
                         : kNoTemperature;
    if (T > 0.0 && std::isfinite(T))
        st.lowerTemperature = T;
    // Molecular weight in g/mol times moles, divided by 1000 for kg: 1000 mol at 18 g/mol is 18
    // kg.
    st.lowerMass = GetMixPMaterialSetMolecularWeight(lower.GetPhaseList()) * moles / 1000.0;
    st.lowerDensity = GetMixPMaterialSetDensity(lower.GetPhaseList(), 0, st.lowerTemperature, st.pressure);
    const double capacity = st.lowerDensity * st.lowerVolume;
    if (IsNegligible(capacity) || !std::isfinite(capacity))
        return;
    // Keeps the level between 0 and 100 even when the chamber holds more than fits; the moles
    // themselves are not cut. A mass of 500 kg in a capacity of 2000 kg is level 25.
    st.lowerMass = std::clamp(st.lowerMass, 0.0, capacity);
    st.level = st.lowerMass / capacity * 100.0;
}

// Adds everything the device holds, catalyst included, to the caller's tally without clearing it
// first. A new holdup has to be added here as well, or its material would be missing from the
// count.
void CSimuGasifier::AddHeldMoles(MaterialSet& tally)
{
    const State& st = m_state;
    TallyMoles(tally, m_gasSet, st.furnaceGas);
    TallyMoles(tally, m_liquidSet, st.furnaceLiquid);
    TallyMoles(tally, m_solidSet, st.furnaceSolid);
    TallyMoles(tally, m_catalyst, m_catalystAmount);
    AddLowerChamberHeld(tally, 1.0);
}

// The sign lets DoLowerChamberStep add the start contents with 1 and subtract the end contents
// with -1 in the same tally.
void CSimuGasifier::AddLowerChamberHeld(MaterialSet& tally, double sign) const
{
    const State& st = m_state;
    TallyMoles(tally, *m_lowerChamber.GetPhaseComposition(MATERIAL_PHASE_LIQUID), sign * st.lowerLiquid);
    TallyMoles(tally, *m_lowerChamber.GetPhaseComposition(MATERIAL_PHASE_SOLID), sign * st.lowerSolid);
    TallyMoles(tally, *m_lowerChamber.GetPhaseComposition(MATERIAL_PHASE_GAS), sign * st.lowerGas);
}

// Bounds the outflows by what is held for this time step. The syngas may draw on gas and solid,
// not liquid, in line with ExchangeFeedAndProduct, and the two lower outlets are limited together
// because they drain the same contents.
void CSimuGasifier::LimitOutflows(double dt)
{
    const State& st = m_state;
    if (CSimuStream* syngas = PortStream(kSyngas))
        LimitOutletStreams({&syngas, 1}, st.furnaceGas + st.furnaceSolid, dt);
    CSimuStream* lower[] = {PortStream(kLowerOutlet), PortStream(kLowerBottomOutlet)};
    LimitOutletStreams(lower, st.lowerLiquid + st.lowerSolid + st.lowerGas, dt);
}

// Empties both chambers and returns to default conditions. Clearing st.started makes the next step
// fill the furnace with nitrogen again, which also settles the furnace lag and has the syngas lag
// seeded anew.
void CSimuGasifier::ResetSystemCoolCondition()
{
    State& st = m_state;
    st.level = 0.0;
    st.pressure = kDefaultPressure;
    st.started = false;
    st.ignition = false;
    st.furnaceTemperature = st.middleTemperature = st.upperTemperature = kDefaultTemperature;
    m_outletPressure = kDefaultPressure;
    // The property is missing if no engine was there when the properties were made; the cast of a
    // null pointer gives null, and the step is skipped.
    if (auto* composition = dynamic_cast<CSimuPropertyListComposition*>(m_compositionProperty))
        composition->ClearListCompositionProperties();
    ClearMixPMaterialSet();
    m_lowerChamber.ClearMixPMaterialSet();
    st.lowerPressure = kDefaultPressure;
    st.lowerTemperature = kDefaultTemperature;
    st.furnaceGas = st.furnaceSolid = st.furnaceLiquid = 0.0;
    st.lowerLiquid = st.lowerSolid = st.lowerGas = st.lowerMass = 0.0;
    PutOutReactions();
    ClearCatalyst();
    // What it hands on as syngas follows from the furnace, now empty.
    UpdateSyngasComposition();
    SaturateSyngas();
}

// Takes over the geometry, the maximum pressure and the initial conditions. Contents and running
// state stay this furnace's own; the volumes follow from the new radius and height at its next
// step.
CSimuGasifier& CSimuGasifier::CopyDeviceParameters(CSimuGasifier& source)
{
    SetCaption(flow::CopiedCaption(source));
    const Settings& from = source.m_settings;
    Settings& s = m_settings;
    s.elevation = from.elevation;
    s.radius = from.radius;
    s.height = from.height;
    s.maxPressure = from.maxPressure;
    s.initialTemperature = from.initialTemperature;
    s.initialPressure = from.initialPressure;
    return *this;
}
