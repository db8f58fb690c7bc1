#include "engine/models/heattransfer/SimuAmmoniaCooler.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/ThroughOutlet.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/models/heattransfer/CoolantSide.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/HorizontalLevel.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(CSimuAmmoniaCooler, CSimuHeatExchangerFrame, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kAmmoniaCoolerRegistration(SIMUOBJECT_AMMONIA_COOLER, SimuObjectKind::Device,
                                                             &CreateSimuObject<CSimuAmmoniaCooler>);

constexpr const char* kAmmoniaCoolerCaption = "氨冷器";
constexpr std::int32_t kAmmoniaCoolerVersion = 0;
// An interim layout that stored the gas held after the state values.
constexpr std::int32_t kAmmoniaCoolerGasVersion = 1;
constexpr int kAmmoniaCoolerLagOrder = 4;
constexpr double kAmmoniaCoolerLagSteps = 3.0;
// Below this share of the bubble point the liquid does not boil.
constexpr double kAmmoniaCoolerBoilingShare = 0.9999;
// Below this gas space (m3) the pressure is the largest pressure.
constexpr double kSmallestGasSpace = 0.001;

// An amount, composition and molar enthalpy of liquid a stream carries; none
// when it carries no liquid.
struct LiquidCarried {
    const MaterialSet* composition = nullptr;
    double flow = 0.0;
    double enthalpy = 0.0;
};
LiquidCarried LiquidOf(CSimuStream* stream)
{
    static const MaterialSet kNone;
    const MaterialSet* liquid = stream ? stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID) : nullptr;
    if (!liquid || liquid->empty())
        return {&kNone};
    return {liquid, stream->MoleFlow(), GetMixPMaterialSetEnthalpy(stream->GetInTemperature(), stream->GetPhaseList())};
}

} // namespace

CSimuAmmoniaCooler::CSimuAmmoniaCooler()
    : CSimuHeatExchangerFrame(kAmmoniaCoolerCaption, DefaultConnPointsOf(SIMUOBJECT_AMMONIA_COOLER))
{
    AllowManyPoints(kGasOut);
    SetCompensateHistory(m_temperatureLag, m_design.initialTemperature);
}

CSimuAmmoniaCooler::CSimuAmmoniaCooler(DWORD id)
    : CSimuHeatExchangerFrame(id, kAmmoniaCoolerCaption, DefaultConnPointsOf(SIMUOBJECT_AMMONIA_COOLER))
{
    AllowManyPoints(kGasOut);
    SetCompensateHistory(m_temperatureLag, m_design.initialTemperature);
}

void CSimuAmmoniaCooler::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    AddDoubleProperty(2, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(3, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(4, "液位", &m_state.level, "%");
    m_liquidProperty = AddProperty(
        std::make_unique<CSimuPropertyComposition>(engine->GetnerateNewPropertyID(), 5, "壳程液相组分", &Liquid()),
        "水 Water", true);
    AddDoubleProperty(6, "半径(大)", &m_design.shellRadius, "m");
    AddDoubleProperty(7, "半径(小)", &m_design.bundleRadius, "m");
    AddDoubleProperty(8, "长度", &m_design.length, "m");
    AddDoubleProperty(9, "传热系数", &m_design.u, "W/㎡·℃");
    AddDoubleProperty(10, "传热面积", &m_design.area, "m2");
    AddDoubleProperty(11, "初始温度", &m_design.initialTemperature, "℃");
    AddDoubleProperty(12, "初始压力", &m_design.initialPressure, "Pa");
    AddDoubleProperty(13, "最大压力", &m_design.maximumPressure, "Pa");
    AddDoubleProperty(14, "离地高度", &m_design.elevation, "m");
    // Published by the next step (a loaded record brings its own).
    m_publishedComponents = kNotPublished;
}

void CSimuAmmoniaCooler::PublishLiquid()
{
    // The liquid is updated in place and gains components only between
    // resets: a new count is a new layout.
    if (!m_liquidProperty || Liquid().size() == m_publishedComponents)
        return;
    DoRegisterCompostion(m_liquidProperty, &Liquid());
    m_publishedComponents = Liquid().size();
}

void CSimuAmmoniaCooler::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    const Design& d = m_design;
    State& s = m_state;
    if (ar.IsStoring()) {
        ar << kAmmoniaCoolerVersion << m_firstRun << d.shellRadius << d.bundleRadius << d.length << d.u << d.area
           << d.elevation << s.pressure << d.maximumPressure << d.initialPressure << d.initialTemperature
           << s.temperature << s.moles << s.mass << s.levelHeight << s.level << s.vapour;
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
        WriteCompensateHistory(ar, m_vapourLag, kLagStages);
        WriteMaterialSet(Liquid(), ar);
        WriteMaterialSet(Vapour(), ar);
        SaveConnPointPositionSet(m_positions, ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_firstRun >> m_design.shellRadius >> m_design.bundleRadius >> m_design.length >> m_design.u >>
        m_design.area >> m_design.elevation >> s.pressure >> m_design.maximumPressure >> m_design.initialPressure >>
        m_design.initialTemperature >> s.temperature >> s.moles >> s.mass >> s.levelHeight >> s.level >> s.vapour;
    const bool storesGas = version >= kAmmoniaCoolerGasVersion;
    if (storesGas)
        m_gas.Read(ar);
    ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
    ReadCompensateHistory(ar, m_vapourLag, kLagStages);
    ReadMaterialSet(ar, &Liquid());
    ReadMaterialSet(ar, &Vapour());
    if (!storesGas)
        HoldWhatThePressureSays();
    LoadConnPointPositionSet(m_positions, ar);
    LoadPropertiesAndBindToData(ar);
}

void CSimuAmmoniaCooler::DoParameterConfigure()
{
    const std::vector<CString>& names = PositionNames();
    EditPositions({names[kFeed], names[kLiquidOut], names[kGasOut], names[kHeatIn], names[kHeatOut]});
}

MaterialSet* CSimuAmmoniaCooler::GetMaterialSet(CSimuConnPoint* point)
{
    if (!IsNamed(point, kGasOut))
        return &Liquid();
    return m_gas.Composition().empty() ? &Vapour() : &m_gas.Composition();
}

int CSimuAmmoniaCooler::PhaseState(CSimuConnPoint* point)
{
    return IsNamed(point, kGasOut) ? MATERIAL_PHASE_GAS : MATERIAL_PHASE_LIQUID;
}

double CSimuAmmoniaCooler::Temperature(CSimuConnPoint* point)
{
    return IsNamed(point, kGasOut) || IsNamed(point, kLiquidOut) ? m_state.temperature : kDefaultTemperature;
}

double CSimuAmmoniaCooler::Pressure(CSimuConnPoint* point)
{
    if (IsNamed(point, kFeed))
        return IsFullLevel(m_state.level) ? m_design.maximumPressure : m_state.pressure;
    if (IsNamed(point, kGasOut))
        return m_state.pressure;
    if (IsNamed(point, kLiquidOut)) {
        const double density = Liquid().empty() ? 0.0
                                                : GetMaterialSetDensity(&Liquid(), MATERIAL_PHASE_LIQUID,
                                                                        m_state.temperature, m_state.pressure);
        return density * kGravity * (m_state.levelHeight + m_design.elevation) + m_state.pressure;
    }
    return kDefaultPressure;
}

CSimuConnPoint* CSimuAmmoniaCooler::GetThroughConnPoint(CSimuConnPoint* point)
{
    return PartnerByName(point, PositionNames()[kHeatIn], PositionNames()[kHeatOut]);
}

bool CSimuAmmoniaCooler::isSource(CSimuConnPoint* point)
{
    return !point || IsNamed(point, kLiquidOut) || IsNamed(point, kGasOut);
}

bool CSimuAmmoniaCooler::hasMaterial(CSimuConnPoint* point)
{
    if (IsNamed(point, kGasOut))
        return m_design.initialPressure < m_state.pressure;
    return IsNamed(point, kLiquidOut) && m_state.levelHeight > 0.0;
}

double CSimuAmmoniaCooler::GetLiquidVolume(double level) const
{
    const double R = m_design.shellRadius;
    const double L = m_design.length;
    if (level <= 0.0)
        return 0.0;
    if (level >= 100.0)
        return std::numbers::pi * R * R * L;
    return CalHorizontalLiquidVolume(2.0 * R * level / 100.0, R, L);
}

double CSimuAmmoniaCooler::GetLevelHeight(double volume) const
{
    return CalHorizontalLiquidHeight(volume, m_design.shellRadius, m_design.length, m_state.levelHeight);
}

double CSimuAmmoniaCooler::GasSpace() const
{
    const double R = m_design.shellRadius;
    return std::numbers::pi * R * R * m_design.length - GetLiquidVolume(m_state.level);
}

double CSimuAmmoniaCooler::GasHeldAtPressure() const
{
    return GasMolesAbove(m_state.pressure, m_design.initialPressure, GasSpace(), m_state.temperature);
}

void CSimuAmmoniaCooler::HoldWhatThePressureSays()
{
    m_gas.Hold(Vapour(), GasHeldAtPressure());
}

double CSimuAmmoniaCooler::SolvePressure(int rounds, double gasMoles, double pressure, double temperature, double dt)
{
    const double gasSpace = GasSpace();
    if (gasSpace < kSmallestGasSpace)
        return m_design.maximumPressure;
    const std::vector<CSimuConnPoint*>& outlets = PointsOf(kGasOut);
    // Where the outlets would draw more than the space holds even at its
    // base pressure (a small space left over a nearly full shell), the law's
    // fixed point lies below the base: the space empties and presses its
    // base, no less; the outflows are limited to the gas it holds. Below the
    // base its ammonia would boil colder than anything that feeds it.
    return std::max(m_design.initialPressure,
                    SolveGasSpacePressure(
                        gasMoles, pressure, temperature, gasSpace, m_design.initialPressure,
                        [&](double P) { return GasOutMolesAtPressure(m_state.pressure, P, outlets, dt); }, rounds));
}

CSimuAmmoniaCooler::Heating CSimuAmmoniaCooler::ReadHeating() const
{
    CSimuStream* inlet = StreamOf(kHeatIn);
    if (!inlet || inlet->GetPhaseList()->empty())
        return {0.0, m_design.initialTemperature, kDefaultPressure, 0.0, 0.0};
    Heating heating;
    heating.flow = inlet->MoleFlow();
    heating.temperature = heating.flow > 0.0 ? inlet->Temperature() : m_design.initialTemperature;
    heating.pressure = UpstreamPressure(*inlet);
    heating.cp = inlet->Cp();
    heating.enthalpy = GetMixPMaterialSetEnthalpy(inlet->Temperature(), inlet->GetPhaseList());
    return heating;
}

void CSimuAmmoniaCooler::WriteHeatingOutlet(const Heating& heating, double temperature)
{
    CSimuStream* inlet = StreamOf(kHeatIn);
    CSimuStream* outlet = StreamOf(kHeatOut);
    if (!inlet || !outlet)
        return;
    outlet->SetTemperature(temperature);
    outlet->SetInPressure(heating.pressure);
    PassContentsOn(*inlet, *outlet);
}

void CSimuAmmoniaCooler::StandEmpty(double heatingTemperature)
{
    m_state.moles = 0.0;
    m_state.levelHeight = 0.0;
    m_state.level = 0.0;
    m_state.vapour = 0.0;
    m_state.temperature
        = DoDynamicCompensate(heatingTemperature, kAmmoniaCoolerLagSteps, kAmmoniaCoolerLagOrder, m_temperatureLag);
}

void CSimuAmmoniaCooler::DoSimulationOnce(double dt)
{
    if (!StreamOf(kFeed)) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    if (m_firstRun) {
        CountedReset([this] {
            ResetSystemCoolCondition();
            m_firstRun = false;
        });
    }
    if (!BalanceAmmonia(dt)) {
        const LiquidCarried feed = LiquidOf(StreamOf(kFeed));
        const LiquidCarried drawn = LiquidOf(StreamOf(kLiquidOut));
        CountDropped(*feed.composition, feed.flow);
        CountDropped(*drawn.composition, -drawn.flow);
    }
    for (CSimuConnPoint* point : PointsOf(kGasOut))
        m_gas.TakeCarried(point->GetLinkStream());
    SettleGasSpace();
}

bool CSimuAmmoniaCooler::BalanceAmmonia(double dt)
{
    State& s = m_state;
    const LiquidCarried feed = LiquidOf(StreamOf(kFeed));
    const LiquidCarried drawn = LiquidOf(StreamOf(kLiquidOut));
    const Heating heating = ReadHeating();
    s.duty = 0.0;
    if (s.moles + feed.flow <= 0.0) {
        StandEmpty(heating.temperature);
        if (heating.flow != 0.0)
            WriteHeatingOutlet(heating, heating.temperature);
        return true;
    }
    // The heat through the wetted share of the bundle.
    const double ammoniaCapacity = CalMixCp(Liquid(), MATERIAL_PHASE_LIQUID, s.temperature) * s.moles;
    const double heatingCapacity = heating.cp * heating.flow;
    const double cMin = std::min(ammoniaCapacity, heatingCapacity);
    const double bundle = std::numbers::pi * m_design.bundleRadius * m_design.bundleRadius * m_design.length;
    const double wetted = bundle > 0.0 ? std::clamp(GetLiquidVolume(s.level) / bundle, 0.0, 1.0) : 0.0;
    const double ntu = cMin == 0.0 ? 0.0 : wetted * m_design.u * m_design.area / cMin;
    double duty = std::max(0.0, (1.0 - std::exp(-ntu)) * cMin * (heating.temperature - s.temperature));
    CSimuStream* inlet = StreamOf(kHeatIn);
    // The process side gives at most what brings it to the boiling
    // ammonia's temperature by its own enthalpy: rated by its heat capacity
    // alone, a stream whose heat capacity exceeds its enthalpy's slope would
    // leave colder than the ammonia that cools it.
    if (heating.flow > 0.0)
        duty = std::min(duty, std::max(0.0, heating.flow * (heating.enthalpy - GetMixPMaterialSetEnthalpy(
                                                                                  s.temperature, inlet->GetPhaseList()))));
    s.duty = duty;
    if (heating.flow != 0.0) {
        const double cooled = CalMixPMaterialSetTbyH(
            inlet->GetPhaseList(), (heating.enthalpy * heating.flow - duty) / heating.flow, heating.temperature);
        if (cooled == kNoTemperature)
            return false;
        WriteHeatingOutlet(heating, cooled);
    }
    if (Liquid().empty())
        UpdateMaterialSet(&Liquid(), *feed.composition);
    if (Liquid().empty()) {
        StandEmpty(heating.temperature);
        return true;
    }
    const double bubble = CalBubblePointT(&Liquid(), &Vapour(), m_design.initialPressure, s.temperature);
    if (bubble == kNoTemperature)
        return false;
    NormalizeMaterialFractions(&Vapour());

    const double heat = GetMaterialSetLiquidEnthalpy(&Liquid(), s.temperature) * s.moles + duty +
                        feed.enthalpy * feed.flow - drawn.enthalpy * drawn.flow;
    const double R = m_design.shellRadius;
    const double density = GetMaterialSetDensity(&Liquid(), MATERIAL_PHASE_LIQUID, s.temperature, s.pressure);
    const double massIn = s.mass + GetMaterialSetMolecularWeight(feed.composition) * feed.flow / 1000.0 -
                          GetMaterialSetMolecularWeight(drawn.composition) * drawn.flow / 1000.0;
    const double mass = std::clamp(massIn, 0.0, std::max(0.0, density * std::numbers::pi * R * R * m_design.length));
    const MaterialSet mixed =
        MixThreeMaterialSets(Liquid(), *feed.composition, *drawn.composition, s.moles, feed.flow, -drawn.flow);
    const double molecularWeight = GetMaterialSetMolecularWeight(&mixed);
    const double n = mass * 1000.0 / (molecularWeight + 1e-5);
    if (!CHolderScale::Cylinder(m_design.shellRadius, m_design.length).Holds(n))
        return false;
    // The moles the mass makes of the mixed liquid, to weigh its composition.
    const double held = molecularWeight > 0.0 ? mass * 1000.0 / molecularWeight : 0.0;
    // What overflows the shell leaves with its share of the enthalpy.
    const double heldHeat = heat * (mass / massIn);
    const double mixedTemperature = CalLiquidTbyH(&mixed, heldHeat / n, s.temperature);
    if (mixedTemperature == kNoTemperature)
        return false;

    MaterialSet boiled;
    if (mixedTemperature <= kAmmoniaCoolerBoilingShare * bubble) {
        if (s.temperature != m_temperatureLag[kAmmoniaCoolerLagOrder - 1].output)
            SetCompensateHistory(m_temperatureLag, s.temperature);
        s.temperature
            = DoDynamicCompensate(mixedTemperature, kAmmoniaCoolerLagSteps, kAmmoniaCoolerLagOrder, m_temperatureLag);
        boiled = BoilOff(DoDynamicCompensate(0.0, kAmmoniaCoolerLagSteps, kAmmoniaCoolerLagOrder, m_vapourLag), mixed,
                         held, 100, dt);
    } else if (duty == 0.0) {
        // Above its bubble point without heat: the excess enthalpy boils off.
        const double boiling = CalBubblePointT(&Liquid(), &Vapour(), s.pressure, s.temperature);
        if (boiling != kNoTemperature)
            s.temperature += (boiling - s.temperature) / 5.0;
        const double excess = heldHeat - GetMaterialSetLiquidEnthalpy(&mixed, s.temperature) * n;
        const double latent =
            GetMaterialSetGasEnthalpy(&Vapour(), s.temperature) - GetMaterialSetLiquidEnthalpy(&Vapour(), s.temperature);
        const double vapour = latent > 0.0 ? std::clamp(excess / latent, 0.0, n) : 0.0;
        boiled = BoilOff(DoDynamicCompensate(vapour, 5.0, 1, m_vapourLag), mixed, held, 60, dt);
    } else {
        const double boiling = CalBubblePointT(&Liquid(), &Vapour(), s.pressure, s.temperature);
        if (boiling == kNoTemperature)
            return false;
        // What is left of the duty once the feed is brought to the boil.
        const double boilingDuty =
            duty - feed.flow * (GetMaterialSetLiquidEnthalpy(feed.composition, boiling) - feed.enthalpy);
        const double latent =
            GetMaterialSetGasEnthalpy(&Vapour(), boiling) - GetMaterialSetLiquidEnthalpy(&Vapour(), boiling);
        // No latent heat boils nothing.
        const double vapour = latent != 0.0 ? std::clamp(boilingDuty / latent, 0.0, n) : 0.0;
        boiled = BoilOff(DoDynamicCompensate(vapour, 30.0, 2, m_vapourLag), mixed, held, 80, dt);
        const double settled = CalBubblePointT(&Liquid(), &Vapour(), s.pressure, s.temperature);
        if (settled != kNoTemperature)
            s.temperature += (settled - s.temperature) / 20.0;
    }
    // What does not fit into the shell overflows.
    if (massIn != mass && molecularWeight > 0.0)
        CountDropped(mixed, (massIn - mass) * 1000.0 / molecularWeight);
    // The liquid loses what boiled off into the gas, whatever vapour it
    // stands in equilibrium with since.
    UpdateMaterialSet(&Liquid(), MixThreeMaterialSets(mixed, boiled, Liquid(), held, -s.vapour, 0.0));
    s.mass = std::max(0.0, mass - GetMaterialSetMolecularWeight(&boiled) * s.vapour / 1000.0);
    SettleLevel();
    PublishLiquid();
    return true;
}

void CSimuAmmoniaCooler::SettleLevel()
{
    State& s = m_state;
    const double liquidWeight = GetMaterialSetMolecularWeight(&Liquid());
    const double liquidDensity = GetMaterialSetDensity(&Liquid(), MATERIAL_PHASE_LIQUID, s.temperature, s.pressure);
    // A liquid without molecular weight or density holds nothing.
    if (s.mass == 0.0 || liquidWeight <= 0.0 || liquidDensity <= 0.0) {
        s.moles = 0.0;
        s.levelHeight = 0.0;
    } else {
        s.moles = s.mass * 1000.0 / liquidWeight;
        s.levelHeight = GetLevelHeight(s.mass / liquidDensity);
    }
    const double R = m_design.shellRadius;
    s.level = R > 0.0 ? s.levelHeight / (2.0 * R) * 100.0 : 0.0;
}

void CSimuAmmoniaCooler::SettleGasSpace()
{
    State& s = m_state;
    if (s.moles > 0.0) {
        // The gas presses no harder than the liquid boils at the hottest it
        // reaches, the heating medium's temperature.
        MaterialSet vapour;
        const double hottest = std::max(s.temperature, ReadHeating().temperature);
        if (const double boiling = CalBubblePointP(&Liquid(), &vapour, hottest); boiling > 0.0)
            s.pressure = std::min(s.pressure, boiling);
        // Gas beyond what the gas space holds at the pressure condenses; the
        // level it raises squeezes the space a little more, and that little
        // condenses too, far too little to raise the level again. The gas
        // left is the vapour of the liquid it stands on.
        if (m_gas.Moles() > GasHeldAtPressure())
            CondenseGasDownTo(GasHeldAtPressure(), true);
        if (s.moles > 0.0)
            CondenseGasDownTo(std::min(m_gas.Moles(), GasHeldAtPressure()), false);
    }
    const bool dry = !(s.moles > 0.0);
    if (dry && !m_gas.Composition().empty())
        Vapour() = m_gas.Composition();
    // Without liquid, or with less gas than the space holds at the pressure
    // (drawn off faster than the pressure allowed for, or the space grown),
    // the pressure is the one the gas held presses.
    if (dry || m_gas.Moles() < GasHeldAtPressure())
        s.pressure = PressureOfGasHeld();
    // A dry shell with (almost) no room lets off what it cannot hold.
    const double excess = m_gas.Moles() - GasHeldAtPressure();
    if (dry && GasSpace() < kSmallestGasSpace && excess > 0.0)
        CountDropped(m_gas.Composition(), excess);
    HoldWhatThePressureSays();
}

void CSimuAmmoniaCooler::CondenseGasDownTo(double held, bool levelFollows)
{
    State& s = m_state;
    const double gas = m_gas.Moles();
    const MaterialSet was = m_gas.Composition();
    // The gas is drawn from all the shell holds, no component beyond what
    // there is of it; the vapour is the gas that stands.
    const MaterialSet shell = MixThreeMaterialSets(Liquid(), was, {}, s.moles, gas, 0.0);
    const TakenMoles kept = TakeAtMostHeld(shell, s.moles + gas, GetNormalizedMaterialSet(Vapour()), held);
    m_gas.Hold(kept.composition, kept.moles);
    const MaterialSet& now = m_gas.Composition();
    if (!now.empty())
        Vapour() = now;
    UpdateMaterialSet(&Liquid(), MixThreeMaterialSets(Liquid(), was, now, s.moles, gas, -m_gas.Moles()));
    s.mass = std::max(0.0, s.mass + (GetMaterialSetMolecularWeight(&was) * gas -
                                     GetMaterialSetMolecularWeight(&now) * m_gas.Moles()) / 1000.0);
    if (levelFollows) {
        SettleLevel();
    } else if (const double liquidWeight = GetMaterialSetMolecularWeight(&Liquid()); liquidWeight > 0.0) {
        s.moles = s.mass * 1000.0 / liquidWeight;
    }
}

double CSimuAmmoniaCooler::PressureOfGasHeld() const
{
    const double gasSpace = GasSpace();
    if (!(m_state.moles > 0.0) && gasSpace < kSmallestGasSpace)
        return m_design.maximumPressure;
    return GasPressureAbove(m_gas.Moles(), m_design.initialPressure, gasSpace, m_state.temperature);
}

MaterialSet CSimuAmmoniaCooler::BoilOff(double vapour, const MaterialSet& liquid, double n, int rounds, double dt)
{
    State& s = m_state;
    // A component the vapour is richer in than the liquid runs out first.
    TakenMoles boiled = TakeAtMostHeld(liquid, n, GetNormalizedMaterialSet(Vapour()), std::min(vapour, n));
    s.vapour = boiled.moles;
    m_gas.Add(boiled.composition, s.vapour);
    s.pressure = SolvePressure(rounds, m_gas.Moles(), s.pressure, s.temperature, dt);
    return std::move(boiled.composition);
}

void CSimuAmmoniaCooler::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, Liquid(), m_state.moles);
    m_gas.AddTo(tally);
}

void CSimuAmmoniaCooler::LimitOutflows(double dt)
{
    LimitOutletLines(PointsOf(kLiquidOut), m_state.moles, dt);
    LimitOutletLines(PointsOf(kGasOut), m_gas.Moles(), dt);
}

void CSimuAmmoniaCooler::ResetSystemCoolCondition()
{
    ClearMixPMaterialSet();
    m_gas.Clear();
    m_state = State{};
    m_state.pressure = m_design.initialPressure;
    m_state.temperature = m_design.initialTemperature;
    SetCompensateHistory(m_temperatureLag, m_design.initialTemperature);
    SetCompensateHistory(m_vapourLag, 0.0);
    m_publishedComponents = kNotPublished;
    PublishLiquid();
}
