/*
 * Steps a cooled vessel with separate liquid and gas holdups through one simulation step.
 * LimitOutflows first scales the connected lines, trying the step on copies of the holdups;
 * DoSimulationOnce then books what the lines carry, works out the coolant's duty, condenses gas
 * with it and warms the coolant outlet. The steps share m_state, m_liquid and m_gas, and the
 * pressure used to decide what condenses is the one the previous step left, since it is renewed
 * only inside Condense. The trial and the real step use the same helpers, so a change to one
 * sequence has to be made in the other.
 */
#include "engine/models/heattransfer/SimuCondenserwithLevel.h"

#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/models/heattransfer/CoolantSide.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(CSimuCondenserwithLevel, CSimuHeatExchangerFrame, 0)

namespace {

using namespace equipment;

// A namespace-scope object whose constructor registers the type at start-up; no other code here
// refers to it by name.
const CSimuObjectTypeRegistration kCondenserwithLevelRegistration(SIMUOBJECT_CONDENSER_WITH_LEVEL,
                                                                  SimuObjectKind::Device,
                                                                  &CreateSimuObject<CSimuCondenserwithLevel>);

constexpr const char* kCondenserwithLevelCaption = "冷凝器（带液位）";
constexpr double kCondenserwithLevelLagSteps = 3.0;
// Has to fit the kLagStages (5) stages of m_lag, so the two are to be changed together.
constexpr int kCondenserwithLevelLagOrder = 4;
// The volume (m3) the gas pressure is taken over when the cylinder has none.
constexpr double kSmallestVolume = 1e-5;
// The share of the feeds a limited step takes is found to 2^-40 of them.
constexpr int kShareHalvings = 40;

} // namespace

CSimuCondenserwithLevel::CSimuCondenserwithLevel()
    : CSimuHeatExchangerFrame(kCondenserwithLevelCaption, DefaultConnPointsOf(SIMUOBJECT_CONDENSER_WITH_LEVEL))
{
    // Feeds and bottom outlets may be several points, which is why the code walks PointsOf for
    // these two roles but takes a single StreamOf for each coolant role.
    AllowManyPoints(kFeed);
    AllowManyPoints(kBottom);
    // Fills the lag history with one temperature, so the first lagged answers start from a steady
    // value.
    SetCompensateHistory(m_lag, kDefaultTemperature);
}

CSimuCondenserwithLevel::CSimuCondenserwithLevel(DWORD id)
    : CSimuHeatExchangerFrame(id, kCondenserwithLevelCaption, DefaultConnPointsOf(SIMUOBJECT_CONDENSER_WITH_LEVEL))
{
    AllowManyPoints(kFeed);
    AllowManyPoints(kBottom);
    SetCompensateHistory(m_lag, kDefaultTemperature);
}

// Each property is given the address of a member, not its value, so these members must stay in
// place while the properties exist. The numbers do not follow the order of the calls: 15 is added
// before 13.
void CSimuCondenserwithLevel::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    AddDoubleProperty(2, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(3, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(4, "液位", &m_state.level, "%");
    AddDoubleProperty(5, "半径", &m_design.radius, "m");
    AddDoubleProperty(6, "高度", &m_design.height, "m");
    AddDoubleProperty(7, "冷凝后温度", &m_design.condensed, "℃");
    AddDoubleProperty(8, "最大压力", &m_design.maximumPressure, "Pa");
    AddDoubleProperty(9, "初始温度", &m_design.initialTemperature, "℃");
    AddDoubleProperty(10, "初始压强", &m_design.initialPressure, "Pa");
    AddDoubleProperty(11, "传热系数", &m_design.u, " ");
    AddDoubleProperty(12, "传热面积", &m_design.area, "m3");
    AddDoubleProperty(15, "换热效率", &m_efficiency, "%");
    AddDoubleProperty(13, "离地高度", &m_design.elevation, "m");
}

// The archive has no field names, so the loading half must read the same fields in the same order
// and with the same types as the storing half. The version is written as 0 and read back, but
// nothing branches on it; a new field needs a matching change on both sides.
void CSimuCondenserwithLevel::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_design.radius << m_design.height << m_design.elevation
           << m_design.initialTemperature << m_design.initialPressure << m_design.maximumPressure << m_design.u
           << m_design.area << m_efficiency << m_design.condensed << m_state.liquidMoles << m_state.gasMoles
           << m_state.liquidDensity << m_state.level << m_state.levelHeight << m_state.pressure
           << m_state.temperature << m_state.gasTemperature;
        // The history is stored with kLagStages entries, so changing that constant also changes
        // the archive layout.
        WriteCompensateHistory(ar, m_lag, kLagStages);
        WriteMaterialSet(m_liquid, ar);
        WriteMaterialSet(m_gas, ar);
        SaveConnPointPositionSet(m_positions, ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_design.radius >> m_design.height >> m_design.elevation >> m_design.initialTemperature
        >> m_design.initialPressure >> m_design.maximumPressure >> m_design.u >> m_design.area >> m_efficiency
        >> m_design.condensed >> m_state.liquidMoles >> m_state.gasMoles >> m_state.liquidDensity >> m_state.level
        >> m_state.levelHeight >> m_state.pressure >> m_state.temperature >> m_state.gasTemperature;
    ReadCompensateHistory(ar, m_lag, kLagStages);
    ReadMaterialSet(ar, &m_liquid);
    ReadMaterialSet(ar, &m_gas);
    LoadConnPointPositionSet(m_positions, ar);
    LoadPropertiesAndBindToData(ar);
}

void CSimuCondenserwithLevel::DoAfterModifyConnPoint()
{
    m_positions = RenameConnPointPositions(*this, m_positions, PositionNames()[kFeed], PositionNames()[kBottom]);
    CSimuHeatExchangerFrame::DoAfterModifyConnPoint();
}

// The bottom point adds the liquid head to the gas pressure: with 1000 kg/m3 and a 0.5 m level,
// about 1000 x 9.8 x 0.5 = 4900 Pa. An empty vessel has levelHeight 0, so the bottom then shows
// the gas pressure alone.
double CSimuCondenserwithLevel::Pressure(CSimuConnPoint* point)
{
    if (IsNamed(point, kFeed))
        return m_state.pressure;
    if (IsNamed(point, kBottom))
        return m_state.liquidDensity * kGravity * m_state.levelHeight + m_state.pressure;
    return kDefaultPressure;
}

// Pairs the two coolant points with each other. isHeatExchangeEquipment depends on a null answer
// for the other points, which belong to the holdup.
CSimuConnPoint* CSimuCondenserwithLevel::GetThroughConnPoint(CSimuConnPoint* point)
{
    return PartnerByName(point, PositionNames()[kCoolantIn], PositionNames()[kCoolantOut]);
}

// Tests the level height, not the moles, so the answer changes when Condense recomputes the level
// and not while material is being exchanged.
bool CSimuCondenserwithLevel::hasMaterial(CSimuConnPoint* point)
{
    return IsNamed(point, kBottom) && m_state.levelHeight > 0.0;
}

bool CSimuCondenserwithLevel::hasStorageSpace(CSimuConnPoint* point)
{
    return !IsNamed(point, kFeed) || !IsFullLevel(m_state.level);
}

// Material is exchanged before the duty is worked out, so what was fed in this step can already be
// cooled and condensed in it. CalCoolingDuty must come before Condense, which changes the holdups
// the duty is based on.
void CSimuCondenserwithLevel::DoSimulationOnce(double)
{
    ExchangeMaterial();
    const double duty = CalCoolingDuty();
    // Only the efficient share of the duty reaches the holdup, while the coolant is warmed by the
    // whole of it: at a duty of 1000 and 90 %, Condense gets 900 and UpdateCoolantOutlet gets
    // 1000.
    Condense(duty * m_efficiency / 100.0);
    UpdateCoolantOutlet(duty);
}

void CSimuCondenserwithLevel::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, m_liquid, m_state.liquidMoles);
    TallyMoles(tally, m_gas, m_state.gasMoles);
}

// The bottom lines are limited before the feeds because the trial step behind the feed limit also
// reads the flows at the bottom points.
void CSimuCondenserwithLevel::LimitOutflows(double dt)
{
    LimitOutletLines(PointsOf(kBottom), m_state.liquidMoles, dt);
    LimitFeedsToTheirPressure();
}

// Finds the largest common share of the feed flows that keeps the gas pressure after the step
// within the limit, then scales the feed lines by it. Without a feed that brings gas into the
// vessel nothing is scaled, so feeds of liquid alone pass through here unchanged.
void CSimuCondenserwithLevel::LimitFeedsToTheirPressure()
{
    // The pressure that drives the strongest feed that brings gas.
    double drive = 0.0;
    bool bringsGas = false;
    for (CSimuConnPoint* point : PointsOf(kFeed)) {
        CSimuStream* stream = point->GetLinkStream();
        CSimuStreamLine* line = stream ? stream->GetOwner() : nullptr;
        // Skips points without a line as well as feeds that carry no gas or run backwards, so they
        // have no say in the driving pressure.
        if (!line || !(stream->MoleFlow() * stream->GetPhaseFraction(MATERIAL_PHASE_GAS) > 0.0))
            continue;
        drive = std::max(drive, equipment::FeedDrive(*line));
        bringsGas = true;
    }
    if (!bringsGas)
        return;
    // The feeds may press the gas up to the drive, or, where what is held
    // already stands above it, no higher than the step without them leaves
    // it. The share they bring is found on the step itself: what the
    // coolant condenses depends on the temperatures the feeds mix to.
    const double limit = std::max(drive, PressureAfterFeeding(0.0));
    if (PressureAfterFeeding(1.0) <= limit)
        return;
    // Bisection with a fixed invariant: allowed keeps within the limit and refused exceeds it.
    // Share 0 meets the limit by the way the limit is built, and share 1 has just failed it. If
    // the pressure rose evenly from 100000 to 200000 Pa with a limit of 130000, the shares tried
    // would be 0.5 (refused), 0.25 (allowed), 0.375 (refused), closing in on 0.3.
    double allowed = 0.0;
    double refused = 1.0;
    for (int halving = 0; halving < kShareHalvings; ++halving) {
        const double share = 0.5 * (allowed + refused);
        (PressureAfterFeeding(share) <= limit ? allowed : refused) = share;
    }
    // Uses the allowed end of the bracket, so the remaining error of the search falls below the
    // limit and not above it.
    ScaleLinesAt(PointsOf(kFeed), allowed);
}

// Runs the exchange, duty and condensing of DoSimulationOnce on copies, leaving the members
// untouched. A share of 0 still lets the outlets draw. The copied pressure stays at its value from
// before the step, as it does in the real step until Condense replaces it.
double CSimuCondenserwithLevel::PressureAfterFeeding(double share) const
{
    State trial = m_state;
    MaterialSet liquid = m_liquid;
    MaterialSet gas = m_gas;
    ExchangePhase(MATERIAL_PHASE_LIQUID, liquid, trial.liquidMoles, trial.temperature, share);
    ExchangePhase(MATERIAL_PHASE_GAS, gas, trial.gasMoles, trial.gasTemperature, share);
    const double duty = CoolingDutyOf(trial, liquid, gas) * m_efficiency / 100.0;
    return GasPressure(trial.gasMoles - CondensedBy(duty, gas, trial), trial.gasTemperature);
}

// Takes the whole cylinder, without subtracting the liquid, so the level has no effect on the gas
// pressure. The fallback keeps GasPressure from dividing by zero when the radius or height is
// zero.
double CSimuCondenserwithLevel::GasVolume() const
{
    const double cylinder = m_design.radius * m_design.radius * m_design.height;
    return cylinder > 0.0 ? std::numbers::pi * cylinder : kSmallestVolume;
}

void CSimuCondenserwithLevel::ExchangeMaterial()
{
    ExchangePhase(MATERIAL_PHASE_LIQUID, m_liquid, m_state.liquidMoles, m_state.temperature);
    ExchangePhase(MATERIAL_PHASE_GAS, m_gas, m_state.gasMoles, m_state.gasTemperature);
}

// Updates one phase's moles, composition and temperature in two passes, draws first and feeds
// second, so an outlet cannot take what is fed in the same step. It writes through its reference
// arguments, which lets PressureAfterFeeding run it on copies and ExchangeMaterial on the members.
void CSimuCondenserwithLevel::ExchangePhase(MaterialPhaseState phase, MaterialSet& held, double& moles,
                                            double& temperature, double feedShare) const
{
    // What each point carries of the phase: into the condenser at a feed,
    // out of it at an outlet.
    const auto forEachCarried = [&](auto&& visit) {
        for (Role role : {kFeed, kBottom}) {
            for (CSimuConnPoint* point : PointsOf(role)) {
                CSimuStream* stream = point->GetLinkStream();
                if (!stream)
                    continue;
                const double direction = point->GetStreamDirection();
                // The sign of dn tells the passes apart: positive enters the holdup, negative
                // leaves it. The share applies to points whose direction is inward, so outlet
                // flows keep their full size in a trial step.
                const double flow = stream->MoleFlow() * direction * (direction > 0 ? feedShare : 1.0);
                if (const double dn = stream->GetPhaseFraction(phase) * flow; dn != 0.0)
                    visit(*stream, dn);
            }
        }
    };
    // What is drawn leaves at the holdup's temperature, so what stays keeps
    // it, however little stays: its heat is never the difference of the
    // heat held and the heat drawn, which leaves a rounding for the last
    // moles. An outlet takes at most what the holdup holds.
    forEachCarried([&](CSimuStream& stream, double dn) {
        // Both values are negative, so the larger one is the smaller draw: with 5 mol held and dn
        // = -8, max(-8, -5) draws 5. A further outlet then finds 0 mol and is skipped.
        if (const double drawn = std::max(dn, -std::max(0.0, moles)); dn < 0.0 && drawn != 0.0) {
            held = MixMaterialSetUnclamped(held, *stream.GetPhaseComposition(phase), moles, drawn);
            moles += drawn;
        }
    });
    // What is fed mixes in at its own temperature.
    double heat = GetPhaseEnthalpy(temperature, phase, &held) * moles;
    bool fed = false;
    forEachCarried([&](CSimuStream& stream, double dn) {
        if (dn > 0.0) {
            const MaterialSet* composition = stream.GetPhaseComposition(phase);
            heat += GetPhaseEnthalpy(stream.Temperature(), phase, composition) * dn;
            held = MixMaterialSetUnclamped(held, *composition, moles, dn);
            moles += dn;
            fed = true;
        }
    });
    // Draws alone leave the temperature as it was, so the enthalpy need not be inverted; the
    // second test keeps the division below away from zero moles.
    if (!fed || !(moles > 0.0))
        return;
    const double h = heat / moles;
    const double t = phase == MATERIAL_PHASE_GAS ? CalGasTbyH(&held, h, temperature)
                                                 : CalLiquidTbyH(&held, h, temperature);
    // When no temperature is found for the enthalpy, the old one is kept.
    if (t != kNoTemperature)
        temperature = t;
}

double CSimuCondenserwithLevel::CalCoolingDuty()
{
    return CoolingDutyOf(m_state, m_liquid, m_gas);
}

// Takes the smaller of what the coolant can carry off and what the holdup can give up. It works on
// the holdups passed in, so the trial step and the real one follow one law. A missing coolant line
// or a negligible coolant flow gives no duty.
double CSimuCondenserwithLevel::CoolingDutyOf(const State& s, const MaterialSet& liquid,
                                              const MaterialSet& gas) const
{
    CSimuStream* inlet = StreamOf(kCoolantIn);
    if (!inlet || !StreamOf(kCoolantOut) || std::fabs(inlet->MoleFlow()) < kNegligible)
        return 0.0;
    // The coolant faces the hotter phase; the liquid's temperature counts only while there is
    // liquid, since with none it is just a lagged follower of the gas.
    const double hot = s.liquidMoles > 0.0 ? std::max(s.temperature, s.gasTemperature) : s.gasTemperature;
    const double passed = CoolantDuty(m_design.u * m_design.area, *inlet, hot);
    // What brings the liquid and the gas that condenses to liquid at the
    // condensed temperature (the gas that does not condense is not cooled).
    const double condensed = m_design.condensed;
    const PartOfPhase condensing = Condensing(gas, s);
    // Liquid already below the condensed temperature counts as zero here, so it does not reduce
    // the heat that the condensing gas may give.
    const double limit =
        std::max(0.0, (GetMaterialSetLiquidEnthalpy(&liquid, s.temperature) -
                       GetMaterialSetLiquidEnthalpy(&liquid, condensed)) *
                          s.liquidMoles) +
        (GetMaterialSetGasEnthalpy(&condensing.composition, s.gasTemperature) -
         GetMaterialSetLiquidEnthalpy(&condensing.composition, condensed)) *
            condensing.share * s.gasMoles;
    if (passed > limit)
        return limit;
    return std::max(0.0, passed);
}

double CSimuCondenserwithLevel::Latent(const MaterialSet& gas, double gasTemperature)
{
    return GetMaterialSetGasEnthalpy(&gas, gasTemperature) - GetMaterialSetLiquidEnthalpy(&gas, gasTemperature);
}

PartOfPhase CSimuCondenserwithLevel::Condensing(const MaterialSet& gas, const State& s)
{
    return WhatCondenses(gas, s.temperature, s.pressure);
}

// Divides the duty by the latent heat and caps the result at what can condense: 90000 J at 45000
// J/mol condenses 2 mol, or 1.5 mol if no more is condensable. Where the latent heat is not
// positive the division has no use, and all of the condensable part goes over.
double CSimuCondenserwithLevel::CondensedBy(double duty, const MaterialSet& gas, const State& s)
{
    const PartOfPhase condensing = Condensing(gas, s);
    const double condensable = condensing.share * s.gasMoles;
    if (!(condensable > 0.0))
        return 0.0;
    const double latent = Latent(condensing.composition, s.gasTemperature);
    return latent <= 0.0 ? condensable : std::max(0.0, std::min(duty / latent, condensable));
}

// The initial pressure is a constant base to which the held gas adds nRT/V. With radius 1 m and
// height 2 m the volume is about 6.28 m3, so 1 mol at 20 ℃ adds roughly 388 Pa.
double CSimuCondenserwithLevel::GasPressure(double gasMoles, double gasTemperature) const
{
    return m_design.initialPressure + gasMoles * kGasConstant * (gasTemperature + kKelvin) / GasVolume();
}

// Moves the condensed moles from gas to liquid, then renews pressure, liquid temperature, density
// and level in that order, as each uses the ones before it. What condenses is settled first, while
// s.pressure and m_gas still describe the state the duty was computed from.
void CSimuCondenserwithLevel::Condense(double duty)
{
    State& s = m_state;
    const PartOfPhase condensing = Condensing(m_gas, s);
    const MaterialSet& condensate = condensing.composition;
    const double latent = condensate.empty() ? 0.0 : Latent(condensate, s.gasTemperature);
    const double condensed = CondensedBy(duty, m_gas, s);
    if (condensed != 0.0)
        m_gas = GetNonZeroMaterialSet(MixMaterialSet(m_gas, condensate, s.gasMoles, -condensed));
    s.gasMoles -= condensed;
    s.pressure = GasPressure(s.gasMoles, s.gasTemperature);

    // The duty left after condensing cools the liquid: of 100000 J, 2 mol at 40000 J/mol use
    // 80000, and 20000 come off the liquid's heat. This must be computed before m_liquid and
    // liquidMoles take in the condensate, or the condensate's heat would count twice.
    const double heat = GetMaterialSetLiquidEnthalpy(&m_liquid, s.temperature) * s.liquidMoles +
                        condensed * GetMaterialSetLiquidEnthalpy(&condensate, s.gasTemperature) -
                        (duty - latent * condensed);
    if (condensed != 0.0)
        m_liquid = MixMaterialSetUnclamped(m_liquid, condensate, s.liquidMoles, condensed);
    s.liquidMoles += condensed;
    if (s.liquidMoles <= 0.0) {
        s.level = 0.0;
        s.levelHeight = 0.0;
        // The liquid temperature is kept moving even without liquid, because Condensing tests the
        // gas against it; it trails the gas temperature through the same lag.
        s.temperature
            = DoDynamicCompensate(s.gasTemperature, kCondenserwithLevelLagSteps, kCondenserwithLevelLagOrder, m_lag);
        return;
    }
    // A leftover of rounding keeps its temperature.
    if (CHolderScale::Cylinder(m_design.radius, m_design.height).Holds(s.liquidMoles)) {
        const double t = CalLiquidTbyH(&m_liquid, heat / s.liquidMoles, s.temperature);
        if (t == kNoTemperature)
            return;
        s.temperature = DoDynamicCompensate(t, kCondenserwithLevelLagSteps, kCondenserwithLevelLagOrder, m_lag);
    }
    s.liquidDensity = GetMaterialSetDensity(&m_liquid, MATERIAL_PHASE_LIQUID, s.temperature, s.pressure);
    // Grams per mole times moles, over 1000, is kilograms: 1000 mol at 18 g/mol and 1000 kg/m3 is
    // 0.018 m3. At radius 1 m that stands about 0.0057 m high, or 0.29 % of a 2 m cylinder.
    const double liquidVolume =
        s.liquidDensity > 0.0 ? GetMaterialSetMolecularWeight(&m_liquid) * s.liquidMoles / 1000.0 / s.liquidDensity
                              : 0.0;
    const double section = std::numbers::pi * m_design.radius * m_design.radius;
    s.levelHeight = section > 0.0 ? liquidVolume / section : 0.0;
    s.level = m_design.height > 0.0 ? std::clamp(100.0 * s.levelHeight / m_design.height, 0.0, 100.0) : 0.0;
}

void CSimuCondenserwithLevel::UpdateCoolantOutlet(double duty)
{
    CSimuStream* inlet = StreamOf(kCoolantIn);
    CSimuStream* outlet = StreamOf(kCoolantOut);
    if (!inlet || !outlet)
        return;
    HeatCoolantOutlet(*inlet, *outlet, duty);
    outlet->SetInPressure(UpstreamPressure(*inlet));
}

void CSimuCondenserwithLevel::ResetSystemCoolCondition()
{
    m_state = State{};
    m_state.pressure = m_design.initialPressure;
    m_state.temperature = m_design.initialTemperature;
    m_state.gasTemperature = m_design.initialTemperature;
    // Restarts the lag as well, otherwise the first steps after a reset would still answer from
    // the previous run's temperatures.
    SetCompensateHistory(m_lag, m_design.initialTemperature);
    m_liquid.clear();
    m_gas.clear();
    ClearMixPMaterialSet();
}

// Takes over settings, not contents: the holdups, temperatures and lag history of this device stay
// as they are.
CSimuCondenserwithLevel& CSimuCondenserwithLevel::CopyDeviceParameters(CSimuCondenserwithLevel& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_design.radius = source.m_design.radius;
    m_design.height = source.m_design.height;
    m_design.elevation = source.m_design.elevation;
    m_design.initialPressure = source.m_design.initialPressure;
    m_design.condensed = source.m_design.condensed;
    m_design.maximumPressure = source.m_design.maximumPressure;
    return *this;
}
