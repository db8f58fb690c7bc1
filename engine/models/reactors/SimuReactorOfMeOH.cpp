/*
 * Steps a gas holdup of fixed volume that reacts over a catalyst and is cooled by a separate
 * liquid circuit. The coolant duty is worked out first, from the gas temperature at the start of
 * the step, and the same figure is then taken from the gas and given to the coolant, so both sides
 * agree. In between, feed and product are exchanged, the reactions run, and temperature and
 * pressure follow from enthalpy and the ideal gas law. Losing the feed only marks a reset, which
 * is carried out when the feed is back.
 */
#include "engine/models/reactors/SimuReactorOfMeOH.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/HolderScale.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/ThroughOutlet.h"
#include "engine/models/reactors/HoldupMixing.h"
#include "engine/models/reactors/ReactorCooling.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numbers>

IMPLEMENT_SERIAL(CSimuReactorOfMeOH, CSimuGasHoldupReactor, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kReactorOfMeOHRegistration(SIMUOBJECT_REACTOR_OF_MEOH, SimuObjectKind::Device,
                                                             &CreateSimuObject<CSimuReactorOfMeOH>);

constexpr std::int32_t kReactorOfMeOHVersion = 2;
constexpr const char* kReactorOfMeOHCaption = "甲醇反应器";
constexpr UINT kInertNitrogenId = 12;
// Both lags, that of the gas and that of the coolant outlet, use this pair.
constexpr double kReactorOfMeOHLagSteps = 3.0;
constexpr int kReactorOfMeOHLagOrder = 4;

} // namespace

CSimuReactorOfMeOH::CSimuReactorOfMeOH() : CSimuGasHoldupReactor(kReactorOfMeOHCaption, SIMUOBJECT_REACTOR_OF_MEOH)
{
    SetCompensateHistory(m_temperatureLag, m_settings.initialTemperature);
    SetCompensateHistory(m_coolantLag, m_settings.initialTemperature);
    UpdateCatalystMaterialSet();
}

CSimuReactorOfMeOH::CSimuReactorOfMeOH(DWORD id)
    : CSimuGasHoldupReactor(id, kReactorOfMeOHCaption, SIMUOBJECT_REACTOR_OF_MEOH)
{
    SetCompensateHistory(m_temperatureLag, m_settings.initialTemperature);
    SetCompensateHistory(m_coolantLag, m_settings.initialTemperature);
    UpdateCatalystMaterialSet();
}

void CSimuReactorOfMeOH::CreateDefaultProperty()
{
    // When the shared gas properties cannot be made, the device's own are left out too.
    if (!CreateGasStateProperties(m_state.temperature, m_state.pressure, 4, "组分"))
        return;
    AddDoubleProperty(5, "半径", &m_settings.radius, "m");
    AddDoubleProperty(6, "高度", &m_settings.height, "m");
    AddDoubleProperty(7, "换热面积", &m_settings.heatTransferArea, "M2");
    AddDoubleProperty(8, "换热系数", &m_settings.heatTransferCoefficient, "W/(m^2·℃)");
    AddDoubleProperty(9, "初始温度", &m_settings.initialTemperature, "℃");
    AddDoubleProperty(10, "初始压力", &m_settings.initialPressure, "Pa");
    AddDoubleProperty(11, "离地高度", &m_settings.elevation, "m");
    AddCatalystProperties(12, 13);
}

void CSimuReactorOfMeOH::Create()
{
    CSimuConnDevice::Create();
    SetCompensateHistory(m_temperatureLag, m_settings.initialTemperature);
    SetCompensateHistory(m_coolantLag, m_settings.initialTemperature);
}

void CSimuReactorOfMeOH::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    Settings& s = m_settings;
    State& st = m_state;
    if (ar.IsStoring()) {
        // The heat transfer area stands in the record twice and is read twice; both places belong
        // to the layout, and dropping one on either side would shift every later field.
        ar << kReactorOfMeOHVersion << st.resetPending << s.radius << s.height << st.volume << s.heatTransferArea
           << s.heatTransferCoefficient << s.heatTransferArea << s.elevation << st.gasMoles << st.pressure
           << st.temperature << s.initialTemperature << s.initialPressure << st.coolantLagStarted
           << m_outletPressure;
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
        WriteCompensateHistory(ar, m_coolantLag, kLagStages);
        StoreRecordEnd(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> st.resetPending >> s.radius >> s.height >> st.volume >> s.heatTransferArea >>
        s.heatTransferCoefficient >> s.heatTransferArea >> s.elevation >> st.gasMoles >> st.pressure >>
        st.temperature >> s.initialTemperature >> s.initialPressure >> st.coolantLagStarted;
    // Gets the holdup pressure as an argument, so that field must have been read before this call.
    LoadOutletPressure(ar, version, st.pressure);
    ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
    ReadCompensateHistory(ar, m_coolantLag, kLagStages);
    LoadRecordEnd(ar, version);
}

CSimuConnPoint* CSimuReactorOfMeOH::GetThroughConnPoint(CSimuConnPoint* in)
{
    // The coolant circuit passes straight through in both directions, while a gas port leads to no
    // other port because the holdup lies between them.
    switch (PortOf(in)) {
    case kCoolantIn: return GetConnPointByIndex(kCoolantOut);
    case kCoolantOut: return GetConnPointByIndex(kCoolantIn);
    default: return nullptr;
    }
}

MaterialSet* CSimuReactorOfMeOH::GetMaterialSet(CSimuConnPoint* point)
{
    return PortOf(point) == kProduct ? GetPhaseComposition(MATERIAL_PHASE_GAS) : nullptr;
}

int CSimuReactorOfMeOH::PhaseState(CSimuConnPoint* point)
{
    return PortOf(point) == kProduct ? MATERIAL_PHASE_GAS : MATERIAL_PHASE_LIQUID;
}

double CSimuReactorOfMeOH::Pressure(CSimuConnPoint* point)
{
    // The product sees the settled outlet pressure, which can differ from the holdup pressure that
    // the other ports see.
    return PortOf(point) == kProduct ? m_outletPressure : m_state.pressure;
}

bool CSimuReactorOfMeOH::isSource(CSimuConnPoint* point)
{
    const int port = PortOf(point);
    // A null point asks about the device as a whole and gets true. The coolant outlet is excluded
    // because its flow comes from the coolant inlet and not from the holdup.
    return !point || (DirectionOf(port) == -1 && port != kCoolantOut);
}

bool CSimuReactorOfMeOH::isSink(CSimuConnPoint* point)
{
    const int port = PortOf(point);
    return !point || (DirectionOf(port) == 1 && port != kCoolantIn);
}

bool CSimuReactorOfMeOH::isHeatExchangeEquipment(CSimuConnPoint* point)
{
    return point && PortOf(point) == kCoolantOut;
}

double CSimuReactorOfMeOH::CylinderVolume() const
{
    return std::numbers::pi * m_settings.radius * m_settings.radius * m_settings.height;
}

void CSimuReactorOfMeOH::DoSimulationOnce(double)
{
    if (!PortStream(kFeed)) {
        // The state is left as it is while the feed is missing; the reset waits for the first step
        // that has one.
        m_state.resetPending = true;
        return;
    }
    if (m_state.resetPending)
        CountedReset([this] { ResetSystemCoolCondition(); });
    // Must precede the reaction step, which changes the gas temperature that the duty is based on.
    m_state.coolantDuty = CalCoolantHeatDuty();
    DoReactionStep(m_state.coolantDuty);
    if (PortStream(kCoolantIn))
        CalCoolantOutTemperature(m_state.coolantDuty);
}

double CSimuReactorOfMeOH::CalCoolantHeatDuty() const
{
    CSimuStream* in = PortStream(kCoolantIn);
    if (!in || !PortStream(kCoolantOut))
        return 0.0;
    const double flow = in->MoleFlow();
    const double T = m_state.temperature;
    const double difference = T - in->Temperature();
    if (std::fabs(flow) < kNegligible || std::fabs(difference) < kNegligible)
        return 0.0;
    // The heat the coolant would take if it left at the gas temperature. For 10 mol at 75 J/(mol
    // K) and a gap of 100 K this is 75000 J. It is negative when the coolant is the hotter side,
    // and the duty then warms the gas.
    const double most = flow * (GetMaterialSetLiquidEnthalpy(in->GetPhaseComposition(MATERIAL_PHASE_LIQUID), T) -
                                in->InEnthalpy());
    const double ua = m_settings.heatTransferCoefficient * m_settings.heatTransferArea;
    // The second argument is the coolant's heat capacity flow, 75000 / 100 = 750 J/K in that
    // example. Numerator and divisor change sign together, so it stays positive; the check above
    // keeps the divisor from zero.
    const double duty = most * reactor_cooling::Effectiveness(ua, most / difference);
    return std::isfinite(duty) ? duty : 0.0;
}

void CSimuReactorOfMeOH::DoReactionStep(double duty)
{
    CSimuStream* product = PortStream(kProduct);
    if (!product)
        return;
    State& st = m_state;
    st.volume = CylinderVolume();
    // The volume is a divisor in the pressure below, so a vessel without size ends the step here.
    if (std::fabs(st.volume) < kNegligible)
        return;
    MaterialSet& gas = m_gasSet;
    const double kelvin = st.temperature + kKelvin;
    // An emptied holdup starts again from what the gas law gives (made
    // from nothing, so counted as dropped with a negative amount).
    if (std::fabs(st.gasMoles) < kNegligible && kelvin > 0.0) {
        // The tiny remainder is counted as dropped before it is overwritten, then the new filling
        // is booked with a minus sign. At 101325 Pa, 10 m3 and 20 degrees C that filling is about
        // 416 mol.
        CountDropped(gas, st.gasMoles);
        st.gasMoles = st.pressure * st.volume / (kGasConstant * kelvin);
        CountDropped(gas, -st.gasMoles);
    }
    // A total in J, not per mole, taken before the exchange alters fractions and moles; feed,
    // product, reaction heat and duty are then added to or taken from it.
    st.enthalpy = GetMaterialSetGasEnthalpy(&gas, st.temperature) * st.gasMoles;
    ExchangeFeedAndProduct();
    CalSpeciesConcentration(st.volume);
    RunReactions(st.temperature, st.volume, GetPhaseList(), MATERIAL_PHASE_GAS, st.pressure);
    ApplyGasSpeciesChanges();
    DoRegisterMixPCompostion(m_compositionProperty);

    st.enthalpy += m_stepReactionHeat - duty;
    if (CHolderScale(st.volume).Holds(st.gasMoles)) {
        const double T = CalGasTbyH(&gas, st.enthalpy / st.gasMoles, st.temperature);
        // A result that is not finite, or not above 0 degrees C, is refused and the gas keeps its
        // temperature, as it does when too little gas is left.
        if (T > 0.0 && std::isfinite(T))
            st.temperature = DoDynamicCompensate(T, kReactorOfMeOHLagSteps, kReactorOfMeOHLagOrder, m_temperatureLag);
    }
    // Ideal gas law with this step's moles and temperature, so a net inflow or warming raises the
    // pressure at once.
    st.pressure = (st.temperature + kKelvin) * st.gasMoles * kGasConstant / st.volume;

    CSimuStreamLine* line = product->GetOwner();
    if (!line)
        return;
    // Has to run before SetPressure, which sends the outlet pressure settled here and not the
    // holdup pressure.
    SettleOutletPressure(*line, line->MoleFlow(), st.volume, st.gasMoles, st.temperature, st.pressure);
    line->SetPressure(m_outletPressure);
    line->SetResultToChildObjects();
}

void CSimuReactorOfMeOH::ExchangeFeedAndProduct()
{
    State& st = m_state;
    if (st.gasMoles == 0.0)
        return;
    CSimuStream* feed = PortStream(kFeed);
    CSimuStream* product = PortStream(kProduct);
    // Flows below the threshold become exactly 0, so the tests further down also skip their
    // enthalpy.
    const double fed = std::fabs(feed->MoleFlow()) < kNegligible ? 0.0 : feed->MoleFlow();
    const double drawn = std::fabs(product->MoleFlow()) < kNegligible ? 0.0 : product->MoleFlow();
    // Flows of every phase in the streams go into the one gas set; the product's are appended with
    // a negative amount so that a single mixing call handles both.
    std::vector<CompositionFlow> flows = PhaseFlows(*feed->GetPhaseList(), fed);
    std::ranges::copy(PhaseFlows(*product->GetPhaseList(), -drawn), std::back_inserter(flows));
    // Updates the fractions and, through the reference, the moles held.
    MixFlowsIntoHoldup(m_gasSet, st.gasMoles, flows);
    SetPhaseFraction(MATERIAL_PHASE_GAS, 1.0);
    if (fed != 0.0)
        st.enthalpy += fed * GetMixPMaterialSetEnthalpy(feed->Temperature(), feed->GetPhaseList());
    if (drawn != 0.0)
        st.enthalpy -= drawn * GetMixPMaterialSetEnthalpy(product->Temperature(), product->GetPhaseList());
}

void CSimuReactorOfMeOH::ApplyGasSpeciesChanges()
{
    // Gas and catalyst each have their own amount and so form separate pools; the lambda names the
    // gas pool for whatever material it is asked about.
    const SpeciesPool pools[] = {{&m_gasSet, &m_state.gasMoles}, {&m_catalyst, &m_catalystAmount}};
    ApplySpeciesChanges(pools, [&](CSimuMaterial*) { return &pools[0]; });
    // Each set holds fractions only, with its amount kept beside it, so both are brought back to a
    // sum of 1 after the changes.
    NormalizeMaterialFractions(&m_gasSet);
    NormalizeMaterialFractions(&m_catalyst);
}

void CSimuReactorOfMeOH::CalCoolantOutTemperature(double duty)
{
    CSimuStream* in = PortStream(kCoolantIn);
    CSimuStream* out = PortStream(kCoolantOut);
    if (!out || std::fabs(in->MoleFlow()) < kNegligible)
        return;
    // Comes first because the temperature solution below reads the composition of the outlet
    // stream.
    PassContentsOn(*in, *out);
    // The duty is spread over the coolant's moles: 37500 J on 10 mol adds 3750 J/mol, which at 75
    // J/(mol K) warms it by 50 K.
    const double h = GetMixPMaterialSetEnthalpy(in->Temperature(), in->GetPhaseList()) + duty / in->MoleFlow();
    const double T = CalLiquidTbyH(out->GetPhaseComposition(MATERIAL_PHASE_LIQUID), h, out->Temperature());
    if (!(T > 0.0) || !std::isfinite(T))
        return;
    // The first usable result after a reset starts the lag from the inlet temperature, so the
    // outlet rises from unheated coolant and not from an older history.
    if (!m_state.coolantLagStarted) {
        SetCompensateHistory(m_coolantLag, in->Temperature());
        m_state.coolantLagStarted = true;
    }
    out->SetTemperature(DoDynamicCompensate(T, kReactorOfMeOHLagSteps, kReactorOfMeOHLagOrder, m_coolantLag));
}

void CSimuReactorOfMeOH::ResetSystemCoolCondition()
{
    State& st = m_state;
    st.pressure = m_settings.initialPressure;
    m_outletPressure = st.pressure;
    st.temperature = m_settings.initialTemperature;
    UpdateCatalystMaterialSet();
    SetCompensateHistory(m_temperatureLag, m_settings.initialTemperature);
    // Clearing the flag is enough here, since the coolant lag is filled from the inlet temperature
    // when it next starts.
    st.coolantLagStarted = false;
    SetPhaseFraction(MATERIAL_PHASE_GAS, 1.0);
    ZeroPhaseMaterialSet(MATERIAL_PHASE_GAS);
    // Nitrogen alone makes up the starting gas, so its fraction is 1 and the reactor begins
    // without reactants from an earlier run.
    if (CBaseQuorvel* engine = GetSimuEngine())
        if (CSimuMaterial* nitrogen = engine->GetSimuMaterial(kInertNitrogenId))
            m_gasSet[nitrogen] = 1.0;
    DoRegisterMixPCompostion(m_compositionProperty);
    st.resetPending = false;
    // Volume, pressure and temperature must all be set before the moles, which the gas law derives
    // from them.
    st.volume = CylinderVolume();
    const double kelvin = st.temperature + kKelvin;
    st.gasMoles = kelvin > 0.0 ? st.volume * st.pressure / (kelvin * kGasConstant) : 0.0;
}
