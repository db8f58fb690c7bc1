/*
 * Steps an adiabatic gas holdup through mass balance, reactions and energy balance, then passes
 * the result to the product line. DoSimulationOnce drives it: the starting enthalpy is taken
 * first, both ports' flows are mixed in, reaction changes are applied to gas and catalyst, and
 * only then are temperature and pressure solved. These steps share m_state, m_gasSet and the
 * temperature lag, so their order matters. Clearing st.started, as a reset or a missing port does,
 * makes the next connected tick refill the vessel through Start.
 */
#include "engine/models/reactors/SimuShiftConverter.h"

#include "engine/core/HolderScale.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/reactors/HoldupMixing.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CSimuShiftConverter, CSimuGasHoldupReactor, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kShiftConverterRegistration(SIMUOBJECT_SHIFT_CONVERTER, SimuObjectKind::Device,
                                                              &CreateSimuObject<CSimuShiftConverter>);

// Written ahead of the fields and handed to the loading helpers, so a change to the record's
// layout needs a new number here and a branch for the older ones.
constexpr std::int32_t kShiftConverterVersion = 2;
constexpr const char* kShiftConverterCaption = "变换炉";
constexpr double kShiftConverterLagSteps = 3.0;
constexpr int kShiftConverterLagOrder = 4;

// Converters whose reactions rate at a fixed temperature, by caption.
struct FixedRateTemperature {
    const char* caption;
    double temperature;
};
// Matched against the whole caption, so renaming a device changes the temperature its reactions
// rate at.
constexpr FixedRateTemperature kFixedRateTemperatures[] = {{"R2001", 400.0}, {"R2002", 300.0}};

} // namespace

CSimuShiftConverter::CSimuShiftConverter()
    : CSimuGasHoldupReactor(kShiftConverterCaption, SIMUOBJECT_SHIFT_CONVERTER)
{
    SetCompensateHistory(m_temperatureLag, m_settings.initialTemperature);
    UpdateCatalystMaterialSet();
}

CSimuShiftConverter::CSimuShiftConverter(DWORD id)
    : CSimuGasHoldupReactor(id, kShiftConverterCaption, SIMUOBJECT_SHIFT_CONVERTER)
{
    SetCompensateHistory(m_temperatureLag, m_settings.initialTemperature);
    UpdateCatalystMaterialSet();
}

void CSimuShiftConverter::CreateDefaultProperty()
{
    // The ids below carry on from the composition's 5; without the gas state properties none of
    // them is added.
    if (!CreateGasStateProperties(m_state.temperature, m_state.pressure, 5, "组份"))
        return;
    AddDoubleProperty(6, "半径", &m_settings.radius, "m");
    AddDoubleProperty(7, "高度", &m_settings.height, "m");
    AddDoubleProperty(8, "初始压强", &m_settings.initialPressure, "Pa");
    AddDoubleProperty(9, "初始温度", &m_settings.initialTemperature, "C");
    AddDoubleProperty(10, "最大压力", &m_settings.maxPressure, "Pa");
    AddDoubleProperty(11, "离地高度", &m_settings.elevation, "m");
    AddCatalystProperties(12, 13);
}

void CSimuShiftConverter::Create()
{
    CSimuConnDevice::Create();
    SetCompensateHistory(m_temperatureLag, m_settings.initialTemperature);
}

// Both branches must list the fields in the same order. The gas volume is not stored, because a
// connected tick computes it from the geometry before using it.
void CSimuShiftConverter::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    Settings& s = m_settings;
    State& st = m_state;
    if (ar.IsStoring()) {
        ar << kShiftConverterVersion << s.elevation << s.radius << s.height << st.pressure << st.temperature
           << s.maxPressure << s.initialPressure << s.initialTemperature << st.molarEnthalpy << st.gasMoles
           << st.started << m_outletPressure;
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
        StoreRecordEnd(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> s.elevation >> s.radius >> s.height >> st.pressure >> st.temperature >> s.maxPressure >>
        s.initialPressure >> s.initialTemperature >> st.molarEnthalpy >> st.gasMoles >> st.started;
    // The holdup pressure must be read by now, since it is passed in for records that lack an
    // outlet pressure.
    LoadOutletPressure(ar, version, st.pressure);
    ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
    LoadRecordEnd(ar, version);
}

double CSimuShiftConverter::Pressure(CSimuConnPoint* point)
{
    return PortOf(point) == kProduct ? m_outletPressure : m_state.pressure;
}

bool CSimuShiftConverter::hasMaterial(CSimuConnPoint* point)
{
    return PortOf(point) == kProduct && m_state.pressure > 0.0 &&
           GetMaterialSetMolecularWeight(GetPhaseComposition(MATERIAL_PHASE_GAS)) > 0.0;
}

// Needs st.gasVolume set beforehand, as the moles come from P V / (R T): 101325 Pa in 5.65 m3 at
// 20 degrees C gives about 235 mol. The lag restarts too, so temperatures from before the start do
// not pull on the new ones.
void CSimuShiftConverter::Start()
{
    State& st = m_state;
    st.temperature = m_settings.initialTemperature;
    st.pressure = m_settings.initialPressure;
    st.started = true;
    UpdateCatalystMaterialSet();
    m_outletPressure = st.pressure;
    const double kelvin = st.temperature + kKelvin;
    st.gasMoles = kelvin > 0.0 ? st.pressure * st.gasVolume / (kelvin * kGasConstant) : 0.0;
    SetCompensateHistory(m_temperatureLag, m_settings.initialTemperature);
}

// The default radius of 1 m and height of 3 m give 0.6 x 3.1416 x 1 x 3, about 5.65 m3.
double CSimuShiftConverter::GasVolume() const
{
    return kGasShareOfVolume * std::numbers::pi * m_settings.radius * m_settings.radius * m_settings.height;
}

void CSimuShiftConverter::DoSimulationOnce(double)
{
    State& st = m_state;
    CSimuStream* feed = PortStream(kFeed);
    CSimuStream* product = PortStream(kProduct);
    if (!feed || !product) {
        st.started = false;
        return;
    }
    st.gasVolume = GasVolume();
    // Starting fills the converter at the initial state: what it held
    // before is dropped.
    if (!st.started)
        CountedReset([this] { Start(); });
    const MixPMaterialSet& fed = *feed->GetPhaseList();
    // A feed without composition, or with no phases at all, ends the tick here: holdup and product
    // line stay as they are, though a start above has already taken effect.
    if (std::ranges::all_of(fed, [](const PhaseMaterialSet& phase) { return phase.composition->empty(); }))
        return;
    const double kelvin = st.temperature + kKelvin;
    if (std::fabs(st.gasMoles) < kNegligible && kelvin > 0.0)
        CountedReset([&] { st.gasMoles = st.pressure * st.gasVolume / (kelvin * kGasConstant); });
    // Both are taken before mixing changes the moles and composition. The enthalpy is computed
    // afresh at the lagged temperature, so the balance starts from the temperature the holdup
    // shows, not from last tick's solved enthalpy.
    const double startMoles = st.gasMoles;
    st.molarEnthalpy = GetMixPMaterialSetEnthalpy(st.temperature, GetPhaseList());

    // Gas held without a composition (as a start leaves it) takes the
    // composition of what comes in: the start brought it.
    const bool composed = std::ranges::any_of(m_gasSet, [](const auto& entry) { return entry.second > 0.0; });
    MixPortFlows();
    // A negative drop counts as a gain: 235 mol of start gas is booked as -235, in the composition
    // that mixing has just given the set.
    if (!composed)
        CountDropped(m_gasSet, -startMoles);
    if (std::fabs(st.gasVolume) >= kNegligible)
        CalSpeciesConcentration(st.gasVolume);
    // The heat terms take the holdup's own temperature.
    const ReactionTemperatures temperatures{RateTemperature(), st.temperature};
    RunReactions([&](const CSimuReaction&) { return temperatures; }, st.gasVolume, GetPhaseList(), MATERIAL_PHASE_GAS,
                 st.pressure);
    const SpeciesPool pools[] = {{&m_gasSet, &st.gasMoles}, {&m_catalyst, &m_catalystAmount}};
    ApplySpeciesChanges(pools, [&](CSimuMaterial*) { return &pools[0]; });
    NormalizeMaterialFractions(&m_catalyst);
    NormalizeMaterialFractions(&m_gasSet);
    SetPhaseFraction(MATERIAL_PHASE_GAS, 1.0);
    NormalizeMixPMaterialSet();
    DoRegisterMixPCompostion(m_compositionProperty);

    // Holding 200 mol at 1000 J/mol, with 10 mol entering at 1500 and 10 leaving at 1000 and no
    // reaction, gives 205000 J, or 1025 J/mol over the 200 mol left.
    const double balance = st.molarEnthalpy * startMoles + m_stepReactionHeat + PortFlowEnthalpy();
    if (CHolderScale(st.gasVolume).Holds(st.gasMoles) && std::fabs(st.gasVolume) >= kNegligible) {
        st.molarEnthalpy = balance / st.gasMoles;
        const double T = CalMixPMaterialSetTbyH(GetPhaseList(), st.molarEnthalpy, st.temperature);
        // A solved temperature that is not finite or not above 0 degrees C is ignored and the old
        // one stays; the pressure below still follows the new moles.
        if (T > 0.0 && std::isfinite(T))
            st.temperature = DoDynamicCompensate(T, kShiftConverterLagSteps, kShiftConverterLagOrder, m_temperatureLag);
        st.pressure = (st.temperature + kKelvin) * st.gasMoles * kGasConstant / st.gasVolume;
    }
    if (CSimuStreamLine* line = product->GetOwner())
        SendToProductLine(*line);
}

// Gathers both flows before mixing, so they meet the holdup in one step. It dereferences both
// streams, which DoSimulationOnce has checked. The size test ignores sign, so a reversed flow
// counts the other way.
void CSimuShiftConverter::MixPortFlows()
{
    std::vector<CompositionFlow> flows;
    for (int port : {kFeed, kProduct}) {
        CSimuStream* stream = PortStream(port);
        if (std::fabs(stream->MoleFlow()) < kNegligible)
            continue;
        std::ranges::copy(PhaseFlows(*stream->GetPhaseList(), DirectionOf(port) * stream->MoleFlow()),
                          std::back_inserter(flows));
    }
    MixFlowsIntoHoldup(m_gasSet, m_state.gasMoles, flows);
}

double CSimuShiftConverter::RateTemperature()
{
    const CString caption = GetCaption();
    for (const FixedRateTemperature& fixed : kFixedRateTemperatures)
        if (caption == fixed.caption)
            return fixed.temperature;
    return m_state.temperature;
}

double CSimuShiftConverter::PortFlowEnthalpy() const
{
    double heat = 0.0;
    for (int port : {kFeed, kProduct}) {
        CSimuStream* stream = PortStream(port);
        // Each stream is valued at its own temperature, which may differ from the holdup's.
        heat += DirectionOf(port) * stream->MoleFlow() *
                GetMixPMaterialSetEnthalpy(stream->Temperature(), stream->GetPhaseList());
    }
    return heat;
}

void CSimuShiftConverter::SendToProductLine(CSimuStreamLine& line)
{
    const State& st = m_state;
    // The outlet pressure is settled with the line's flow before the line is given the holdup's
    // pressure.
    SettleOutletPressure(line, line.MoleFlow(), st.gasVolume, st.gasMoles, st.temperature, st.pressure);
    line.SetPressure(st.pressure);
    // The line keeps the contents and the temperature it took at the start
    // of the step, which the step gave out and the forks behind it handed
    // on; it takes the new ones at the next step.
    line.SetPhaseState(GetMixPMaterialPhaseState(GetPhaseList()));
    line.SetResultToChildObjects();
}

// The defaults set here last until the next tick with both ports connected, when Start replaces
// temperature, pressure and moles from the settings and restarts the lag.
void CSimuShiftConverter::ResetSystemCoolCondition()
{
    State& st = m_state;
    st.pressure = kDefaultPressure;
    st.temperature = kDefaultTemperature;
    st.gasMoles = 0.0;
    st.started = false;
    ZeroPhaseMaterialSet(MATERIAL_PHASE_GAS);
    m_outletPressure = kDefaultPressure;
    ClearCatalyst();
}

// Copies settings but no state: new geometry counts from the next connected tick, new initial
// values only from the next start.
CSimuShiftConverter& CSimuShiftConverter::CopyDeviceParameters(CSimuShiftConverter& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_settings = source.m_settings;
    return *this;
}
