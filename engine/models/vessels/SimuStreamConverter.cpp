/*
 * Models a water drum boiled by a separate heating stream. Each step first estimates the heat the
 * medium can give from its flow and the transfer surface, then runs the water and steam balance,
 * which may cut that heat to what the water can still take, and finally finds the medium's outlet
 * temperature from the heat that remains. The three stages share m_heatingDuty and
 * m_heatingOutletGuess, so their order matters. The other methods store the drum and answer the
 * connected lines port by port.
 */
#include "engine/models/vessels/SimuStreamConverter.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/ThroughOutlet.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuStreamConverter, CSimuBoilingDrum, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kStreamConverterRegistration(SIMUOBJECT_STREAM_CONVERTER, SimuObjectKind::Device,
                                                               &CreateSimuObject<CSimuStreamConverter>);

constexpr const char* kStreamConverterCaption = "蒸汽发生器";
// Records are stored as 3, while any number from 4 up makes Serialize read held steam as well, so
// a new layout cannot simply take the next number.
constexpr std::int32_t kStreamConverterVersion = 3;
// An interim layout that stored the steam held after the two flags.
constexpr std::int32_t kStreamConverterSteamVersion = 4;
// Boiling from this share of the bubble point (both in C).
constexpr double kStreamConverterBoilingShare = 0.999;
constexpr double kStreamConverterLagSteps = 3.0;
constexpr int kStreamConverterLagOrder = 4;
constexpr double kDefaultOutletGuess = 20.0;

} // namespace

CSimuStreamConverter::CSimuStreamConverter() : CSimuBoilingDrum(kStreamConverterCaption, SIMUOBJECT_STREAM_CONVERTER)
{
    SetCompensateHistory(m_heatingLag, m_design.initialTemperature);
}

CSimuStreamConverter::CSimuStreamConverter(DWORD id)
    : CSimuBoilingDrum(id, kStreamConverterCaption, SIMUOBJECT_STREAM_CONVERTER)
{
    SetCompensateHistory(m_heatingLag, m_design.initialTemperature);
}

void CSimuStreamConverter::CreateDefaultProperty()
{
    CSimuBoilingDrum::CreateDefaultProperty();
    AddDoubleProperty(11, "总传热系数", &m_surface.u, "W/(m^2*K)");
    AddDoubleProperty(12, "总传热面积", &m_surface.area, "m^2");
}

void CSimuStreamConverter::Serialize(CArchive& ar)
{
    // Goes straight to CSimuConnDevice, past the boiling drum's own level, so what the drum has to
    // keep must be listed here. The loading half must follow the same order.
    CSimuConnDevice::Serialize(ar);
    State& s = m_state;
    Design& d = m_design;
    if (ar.IsStoring()) {
        ar << kStreamConverterVersion << s.level << s.pressure << s.temperature << d.radius << d.length << d.elevation
           << s.reserved << s.liquidMass << s.liquidMoles << s.volume << s.vapour << s.liquidDensity
           << d.maximumPressure << d.initialPressure << d.initialTemperature << m_surface.u << m_surface.area
           << s.vapourPressure << s.initialised << m_heatingLagStarted;
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
        WriteCompensateHistory(ar, m_heatingLag, kLagStages);
        WriteCompensateHistory(ar, m_spareLag, kLagStages);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> s.level >> s.pressure >> s.temperature >> d.radius >> d.length >> d.elevation >> s.reserved >>
        s.liquidMass >> s.liquidMoles >> s.volume >> s.vapour >> s.liquidDensity >> d.maximumPressure >>
        d.initialPressure >> d.initialTemperature >> m_surface.u >> m_surface.area;
    // A version 0 record has no separate vapour pressure and takes the drum pressure for it.
    s.vapourPressure = s.pressure;
    if (version >= 1)
        ar >> s.vapourPressure;
    // Records before version 2 count as already started, so the next step does not call Start()
    // over the loaded values.
    s.initialised = true;
    if (version >= 2)
        ar >> s.initialised;
    // Without a stored flag the lag counts as not started, and the first heated step replaces the
    // history loaded below with the inlet temperature.
    m_heatingLagStarted = false;
    if (version >= 3)
        ar >> m_heatingLagStarted;
    const bool storesSteam = version >= kStreamConverterSteamVersion;
    if (storesSteam)
        m_steam.Read(ar);
    ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
    ReadCompensateHistory(ar, m_heatingLag, kLagStages);
    ReadCompensateHistory(ar, m_spareLag, kLagStages);
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
    SetDefaultConnPointPositions();
    // Records without steam, including those stored above, get it back here, once state, design
    // and compositions are loaded.
    if (!storesSteam)
        HoldSteamOfPressure();
}

MaterialSet* CSimuStreamConverter::GetMaterialSet(CSimuConnPoint* point)
{
    return PortOf(point) == kSteamPort ? SteamComposition() : nullptr;
}

int CSimuStreamConverter::PhaseState(CSimuConnPoint* point)
{
    // Both heating ports report liquid too, whatever the medium carries.
    return PortOf(point) == kSteamPort ? MATERIAL_PHASE_GAS : MATERIAL_PHASE_LIQUID;
}

double CSimuStreamConverter::Pressure(CSimuConnPoint* point)
{
    const State& s = m_state;
    switch (PortOf(point)) {
    // The feed meets the drum pressure plus a liquid column. The level is a percentage of the
    // diameter: at 50 with a radius of 1 m the water stands 1 m high, and an elevation of 2 m
    // makes the column 3 m. A full drum answers with its maximum pressure instead.
    case kFeedWater:
        if (IsFullLevel(s.level))
            return m_design.maximumPressure;
        return s.pressure +
               (2.0 * s.level * m_design.radius / 100.0 + m_design.elevation) * (s.liquidDensity * kGravity);
    case kSteamPort: return s.vapourPressure;
    default: return s.pressure;
    }
}

// Pairs the two heating points with each other, so the medium's path can be followed through the
// device; feed water and steam end here and get null.
CSimuConnPoint* CSimuStreamConverter::GetThroughConnPoint(CSimuConnPoint* point)
{
    if (!IsAtPort(point))
        return nullptr;
    switch (PortOf(point)) {
    case kHeatingIn: return GetConnPointByIndex(1);
    case kHeatingOut: return GetConnPointByIndex(0);
    default: return nullptr;
    }
}

bool CSimuStreamConverter::isSource(CSimuConnPoint* point)
{
    if (!point)
        return true;
    const UINT port = PortOf(point);
    // IsAtPort is tested first so that at() is not reached for a point at no port. The heating
    // outlet is left out because its medium only passes through.
    return IsAtPort(point) && GetPortTable().at(port).direction == -1 && port != kHeatingOut;
}

bool CSimuStreamConverter::isSink(CSimuConnPoint* point)
{
    if (!point)
        return true;
    const UINT port = PortOf(point);
    return IsAtPort(point) && GetPortTable().at(port).direction == 1 && port != kHeatingIn;
}

bool CSimuStreamConverter::isHeatExchangeEquipment(CSimuConnPoint* point)
{
    const UINT port = PortOf(point);
    return port == kHeatingIn || port == kHeatingOut;
}

void CSimuStreamConverter::DoSimulationOnce(double dt)
{
    for (UINT port : {kHeatingIn, kHeatingOut, kFeedWater, kSteamPort}) {
        if (!PortStream(port)) {
            // It keeps nothing of what its lines carry.
            m_state.initialised = false;
            CountCarriedDropped(*this, dt);
            return;
        }
    }
    // Also runs when a step follows one in which a port lacked its stream, since that step cleared
    // the flag.
    if (!m_state.initialised)
        Start();
    CalHeatingDuty();
    CalBoilerState();
    CalHeatingOutTemperature();
    FinishStep();
}

void CSimuStreamConverter::CalHeatingDuty()
{
    // Set before the early returns, so a step without heat does not reuse the last step's values.
    m_heatingDuty = 0.0;
    m_heatingOutletGuess = kDefaultOutletGuess;
    CSimuStream* medium = PortStream(kHeatingIn);
    const double flow = medium->MoleFlow();
    const double inlet = medium->Temperature();
    const double T = m_state.temperature;
    // The temperature difference is a divisor below, so a medium as warm as the water must leave
    // here.
    if (std::fabs(flow) < kNegligible || std::fabs(inlet - T) < kNegligible)
        return;
    const double given = medium->Enthalpy() - GetMixPMaterialSetEnthalpy(T, medium->GetPhaseList());
    const double capacity = flow * given / (inlet - T);
    // No capacity rate passes no heat.
    if (std::fabs(capacity) < kNegligible)
        return;
    // The water side counts as one temperature. With area times coefficient 10000 and capacity
    // 5000 the effectiveness is 1 - exp(-2), about 0.865; a medium entering at 150 C against water
    // at 100 C then leaves near 106.8 C. A reversed flow makes the capacity negative, and the
    // clamp turns that into no heat. A medium colder than the water gives a negative duty and
    // cools it.
    const double effectiveness =
        std::clamp(1.0 - std::exp(-(m_surface.area * m_surface.u) / capacity), 0.0, 1.0);
    m_heatingDuty = effectiveness * flow * given;
    m_heatingOutletGuess = inlet - m_heatingDuty / capacity;
}

void CSimuStreamConverter::CalHeatingOutTemperature()
{
    CSimuStream* medium = PortStream(kHeatingIn);
    CSimuStream* outlet = PortStream(kHeatingOut);
    const double inlet = medium->Temperature();
    double temperature = inlet;
    if (std::fabs(m_heatingDuty) >= kNegligible) {
        // Uses the duty as the water balance left it; the guess still comes from the uncut duty
        // and only starts the search. A duty that is not negligible implies a flow that is not
        // zero, so the division holds.
        const double cooled = CalMixPMaterialSetTbyH(
            medium->GetPhaseList(), medium->Enthalpy() - m_heatingDuty / medium->MoleFlow(), m_heatingOutletGuess);
        if (cooled == kNoTemperature) {
            // When no temperature is found the outlet keeps its previous one, and the lag is not
            // advanced.
            temperature = outlet->Temperature();
        } else {
            // Filling the history with the inlet temperature lets the outlet move away from the
            // inlet gradually rather than from an unrelated value.
            if (!m_heatingLagStarted) {
                SetCompensateHistory(m_heatingLag, inlet);
                m_heatingLagStarted = true;
            }
            temperature = DoDynamicCompensate(cooled, kStreamConverterLagSteps, kStreamConverterLagOrder, m_heatingLag);
        }
    }
    outlet->SetTemperature(temperature);
    PassContentsOn(*medium, *outlet);
}

bool CSimuStreamConverter::UpdateLiquidInventory(double heldHeat)
{
    State& s = m_state;
    CSimuStream* feed = PortStream(kFeedWater);
    const MaterialSet* water = feed->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    TakeGasIntoSteam(*feed, feed->MoleFlow());
    double feedHeat = 0.0;
    if (!water->empty()) {
        const double taken = feed->MoleFlow() * feed->GetPhaseFraction(MATERIAL_PHASE_LIQUID);
        if (std::fabs(taken) >= kNegligible) {
            ExchangeWater({{water, taken}});
            feedHeat = taken * GetMaterialSetLiquidEnthalpy(water, feed->Temperature());
        }
    }
    // Tested after the feed is taken in, so a dry drum can fill within the step. False tells
    // CalBoilerState to stop before boiling or warming.
    if (GetPhaseComposition(MATERIAL_PHASE_LIQUID)->empty() || std::fabs(s.liquidMoles) < kNegligible) {
        s.level = 0.0;
        return false;
    }
    s.liquidEnthalpy = heldHeat + feedHeat;
    return FindLevel();
}

void CSimuStreamConverter::CalBoilerState()
{
    State& s = m_state;
    // The vapour the last step made leaves the water first, so the water
    // that stays holds its own heat only: its boiling took the vapour's
    // latent heat from it already.
    const double lastVapour = TakeLastVapourOut();
    // Moles and molar enthalpy are both taken before the feed changes amount and composition;
    // their product is the heat the held water brings into the step.
    const double heldBefore = s.liquidMoles;
    const double enthalpyBefore = GetMaterialSetLiquidEnthalpy(GetPhaseComposition(MATERIAL_PHASE_LIQUID), s.temperature);
    if (!UpdateLiquidInventory(enthalpyBefore * heldBefore))
        return;
    const double bubble = BubblePoint();
    if (bubble == kNoTemperature)
        return;
    const bool boiling = s.temperature >= kStreamConverterBoilingShare * bubble;
    // Must come before the duty is added, because the bound compares against the enthalpy without
    // it.
    const double ceiling = BoundHeatingDutyByWater(bubble, boiling);
    s.liquidEnthalpy += m_heatingDuty;
    if (!boiling) {
        WarmBelowBoiling(ceiling);
        return;
    }
    CSimuStreamLine* line = nullptr;
    Boil(line, lastVapour, ceiling);
}

double CSimuStreamConverter::BoundHeatingDutyByWater(double bubble, bool boiling)
{
    // Only heating is bounded; a zero or negative duty passes unchanged. The test also keeps the
    // clamp's upper limit above its lower one.
    if (!(m_heatingDuty > 0.0))
        return kNoCeiling;
    const State& s = m_state;
    const double medium = PortStream(kHeatingIn)->Temperature();
    // The enthalpy the water would have at the medium's temperature: as vapour when boiling,
    // otherwise as liquid no hotter than the bubble point.
    const double takes =
        boiling ? s.liquidMoles * GetMaterialSetGasEnthalpy(GetPhaseComposition(MATERIAL_PHASE_GAS), medium)
                : s.liquidMoles *
                      GetMaterialSetLiquidEnthalpy(GetPhaseComposition(MATERIAL_PHASE_LIQUID), std::min(medium, bubble));
    // Only the gap to that enthalpy may be filled: if the water can hold 500 and has 460, a duty
    // of 60 becomes 40; if it already has 510, the duty becomes 0.
    m_heatingDuty = std::clamp(takes - s.liquidEnthalpy, 0.0, m_heatingDuty);
    return m_heatingDuty > 0.0 ? medium : kNoCeiling;
}

void CSimuStreamConverter::ResetSystemCoolCondition()
{
    ResetDrum();
    m_heatingDuty = 0.0;
    // Makes the next heated step refill the lag from its inlet, so temperatures from before the
    // reset do not linger.
    m_heatingLagStarted = false;
    m_heatingOutletGuess = kDefaultOutletGuess;
}

CSimuStreamConverter& CSimuStreamConverter::CopyDeviceParameters(CSimuStreamConverter& source)
{
    CopyDesign(source);
    return *this;
}
