/*
 * Simulates a vessel whose liquid is fed, drained and boiled by condensing steam. The central
 * calculation, Boil, works on a copy of the held state and returns a Boiling; BoilOff then takes
 * vapour out of that copy. During a tick, DriveLines and HandOnDrivenLines use these to write the
 * vapour line, leaving the members untouched, so each starts from the same contents.
 * DoSimulationOnce repeats the calculation, reconciles it with the flow the line ended up with,
 * and only then commits pressure, moles, compositions, temperature and lag.
 */
#include "engine/models/heattransfer/SimuReboilerwithWater.h"

#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/heattransfer/BoilUpLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/HeatingMedium.h"
#include "engine/models/HeatingMediumOutlet.h"
#include "engine/models/LiquidFeed.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

IMPLEMENT_SERIAL(CSimuReboilerwithWater, CSimuHeatExchangerFrame, 0)

namespace {

using namespace equipment;

// Being a namespace-scope constant, this registers the type and its factory during static
// initialization, before any device is created by type.
const CSimuObjectTypeRegistration kReboilerwithWaterRegistration(SIMUOBJECT_REBOILER_WITH_WATER, SimuObjectKind::Device,
                                                                 &CreateSimuObject<CSimuReboilerwithWater>);

constexpr const char* kReboilerwithWaterCaption = "再沸器";
constexpr double kReboilerwithWaterLagSteps = 3.0;
constexpr int kReboilerwithWaterLagOrder = 2;
// The vapour flow moves by 1/60 of its gap while boiling, by 1/10 towards 0
// otherwise, and stops below 0.01 mol/s.
constexpr double kBoilingRelaxation = 60.0;
constexpr double kQuietRelaxation = 10.0;
// From rest, a target below 0.6 mol/s moves the flow by less than 0.01 in a step (0.54 / 60 =
// 0.009), so it is set back to zero and boiling does not start.
constexpr double kSmallestVapourFlow = 0.01;

// The liquid composition a stream carries; null when it carries no liquid.
const MaterialSet* CarriedLiquid(CSimuStream* stream)
{
    if (!stream)
        return nullptr;
    const MaterialSet* liquid = stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    // An empty composition counts as no liquid, so Boil needs to test just one pointer before it
    // subtracts the bottom flow.
    return liquid && !liquid->empty() ? liquid : nullptr;
}

// The device at the to end of the stream's line and its point there.
struct LineEnd {
    CSimuConnDevice* device = nullptr;
    CSimuConnPoint* point = nullptr;
};
// Either member can be null: both are when the stream has no line or the line has no to point, and
// the device alone is when the point has no owner.
LineEnd DownstreamEndOf(CSimuStream& stream)
{
    CSimuStreamLine* line = stream.GetOwner();
    CSimuConnPoint* point = line ? line->GetToConnPoint() : nullptr;
    return {point ? point->GetOwner() : nullptr, point};
}

} // namespace

CSimuReboilerwithWater::CSimuReboilerwithWater()
    : CSimuHeatExchangerFrame(kReboilerwithWaterCaption, DefaultConnPointsOf(SIMUOBJECT_REBOILER_WITH_WATER))
{
    // The reset derives the volume and seeds the lag history from the design defaults, which the
    // member initializers do not do.
    ResetSystemCoolCondition();
}

CSimuReboilerwithWater::CSimuReboilerwithWater(DWORD id)
    : CSimuHeatExchangerFrame(id, kReboilerwithWaterCaption, DefaultConnPointsOf(SIMUOBJECT_REBOILER_WITH_WATER))
{
    ResetSystemCoolCondition();
}

void CSimuReboilerwithWater::CreateDefaultProperty()
{
    // Calls the CSimuConnDevice version by name, passing over the direct base
    // CSimuHeatExchangerFrame. The properties below receive addresses of members, so those members
    // must stay in place for as long as the properties are used.
    CSimuConnDevice::CreateDefaultProperty();
    AddDoubleProperty(2, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(3, "液位", &m_state.level, "%");
    AddDoubleProperty(4, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(5, "半径", &m_design.radius, "m");
    AddDoubleProperty(6, "高度", &m_design.height, "m");
    AddDoubleProperty(11, "换热效率", &m_efficiency, "%");
    AddDoubleProperty(7, "初始压强", &m_design.initialPressure, "Pa");
    AddDoubleProperty(8, "初始温度", &m_design.initialTemperature, "C");
    AddDoubleProperty(9, "最大压力", &m_design.maximumPressure, "Pa");
    AddDoubleProperty(10, "离地高度", &m_design.elevation, "m");
}

// The archive has no field names, so the load branch must read the same fields, with the same
// types and in the same order, as the store branch writes them. A field added to one side alone
// shifts everything after it.
void CSimuReboilerwithWater::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_stored << m_efficiency << m_spareA << m_state.liquidHeight << m_state.level
           << m_state.pressure << m_state.temperature << m_design.radius << m_design.height << m_design.elevation
           << m_spareB << m_state.moles << m_volume << m_volumeLitres << m_state.vapourFlow << m_state.density
           << m_design.maximumPressure << m_design.initialPressure << m_design.initialTemperature;
        SaveConnPointPositionSet(m_positions, ar);
        WriteCompensateHistory(ar, m_lag, kLagStages);
        WriteMaterialSet(m_liquid, ar);
        WriteMaterialSet(m_vapour, ar);
        SaveAllProperties(ar);
        return;
    }
    // The version is read to consume its slot in the archive; no branch below depends on it.
    std::int32_t version = 0;
    ar >> version >> m_stored >> m_efficiency >> m_spareA >> m_state.liquidHeight >> m_state.level
        >> m_state.pressure >> m_state.temperature >> m_design.radius >> m_design.height >> m_design.elevation
        >> m_spareB >> m_state.moles >> m_volume >> m_volumeLitres >> m_state.vapourFlow >> m_state.density
        >> m_design.maximumPressure >> m_design.initialPressure >> m_design.initialTemperature;
    LoadConnPointPositionSet(m_positions, ar);
    ReadCompensateHistory(ar, m_lag, kLagStages);
    ReadMaterialSet(ar, &m_liquid);
    ReadMaterialSet(ar, &m_vapour);
    LoadPropertiesAndBindToData(ar);
}

MaterialSet* CSimuReboilerwithWater::GetMaterialSet(CSimuConnPoint* point)
{
    // Hands out the member itself, not a copy: the contents behind the pointer change when
    // DoSimulationOnce commits a step. The steam points get the liquid too.
    return IsNamed(point, kTop) ? &m_vapour : &m_liquid;
}

int CSimuReboilerwithWater::PhaseState(CSimuConnPoint* point)
{
    return IsNamed(point, kTop) ? MATERIAL_PHASE_GAS : MATERIAL_PHASE_LIQUID;
}

double CSimuReboilerwithWater::Pressure(CSimuConnPoint* point)
{
    // Only the bottom point sees a liquid head. It stands on the initial pressure, not on the
    // vapour-side m_state.pressure the other points report: 2 m of liquid at 1000 kg/m3 gives 2000
    // * kGravity + 101325 Pa. An empty vessel gives density 0, hence just the initial pressure.
    if (!IsNamed(point, kBottom))
        return m_state.pressure;
    const double density =
        m_liquid.empty()
            ? 0.0
            : GetMaterialSetDensity(&m_liquid, MATERIAL_PHASE_LIQUID, m_state.temperature, m_state.pressure);
    return density * kGravity * m_state.liquidHeight + m_design.initialPressure;
}

bool CSimuReboilerwithWater::DoInitialize()
{
    // The base runs first because TopLine finds its stream by role, and the roles are set up
    // there. The line is switched off whatever the base returns.
    const bool initialized = CSimuHeatExchangerFrame::DoInitialize();
    if (CSimuStreamLine* line = TopLine())
        line->SetEnable(false);
    return initialized;
}

CSimuConnPoint* CSimuReboilerwithWater::GetThroughConnPoint(CSimuConnPoint* point)
{
    // isHeatExchangeEquipment is defined by this result being non-null, so the pair named here
    // also decides which points count as heat exchange.
    return PartnerByName(point, PositionNames()[kSteamIn], PositionNames()[kSteamOut]);
}

bool CSimuReboilerwithWater::isSource(CSimuConnPoint* point)
{
    // A null point answers true both here and in isSink, while the two steam points answer false
    // in both.
    return !point || IsNamed(point, kBottom) || IsNamed(point, kTop);
}

bool CSimuReboilerwithWater::isSink(CSimuConnPoint* point)
{
    return !point || IsNamed(point, kFeed);
}

bool CSimuReboilerwithWater::hasMaterial(CSimuConnPoint* point)
{
    if (IsNamed(point, kTop))
        return m_design.initialPressure < m_state.pressure;
    return IsNamed(point, kBottom) && m_state.liquidHeight > 0.0;
}

bool CSimuReboilerwithWater::hasStorageSpace(CSimuConnPoint* point)
{
    // Only the feed can be refused, and only at full level; the other points report space whatever
    // the level.
    return !IsNamed(point, kFeed) || !IsFullLevel(m_state.level);
}

// Besides returning the duty, this writes the condensate stream: temperature, phase compositions
// and phase state. Boil calls it once on each of its paths so that the condensate is stated even
// when the heat is of no use. The duty is returned before the efficiency is applied; Boil does
// that. Without both steam streams nothing is written and the duty is 0.
double CSimuReboilerwithWater::CalSteamHeatDuty(double liquidRoom)
{
    CSimuStream* steam = StreamOf(kSteamIn);
    CSimuStream* condensate = StreamOf(kSteamOut);
    if (!steam || !condensate)
        return 0.0;
    // The steam comes as its line carries it, through whatever forks or
    // devices stand before the line; steam of one phase condenses into the
    // phase beyond, steam of several passes in its own phases.
    const int steamPhase = steam->PhaseState();
    const MaterialSet* steamSet = nullptr;
    // The range test relies on the liquid, gas and solid phase values lying together between these
    // two bounds. A state outside them leaves steamSet null, and the stream's full phase list is
    // used instead.
    if (steamPhase >= MATERIAL_PHASE_LIQUID && steamPhase <= MATERIAL_PHASE_SOLID)
        steamSet = steam->GetPhaseComposition(steamPhase);
    if (steamSet && steamSet->empty())
        steamSet = nullptr;
    const LineEnd down = DownstreamEndOf(*condensate);
    condensate->SetTemperature(down.device ? down.device->Temperature(down.point) : kDefaultTemperature);
    const int phase = PhaseBeyondOutlet(down.device, down.point);
    // With no device beyond, the condensate keeps the phases it already carries and has just its
    // temperature set to the default.
    if (down.device) {
        CSimuMixPhaseMaterialHolder contents;
        if (steamSet && phase >= MATERIAL_PHASE_LIQUID && phase <= MATERIAL_PHASE_SOLID)
            contents.SetPhaseMaterialSet(steamSet, 1.0, static_cast<MaterialPhaseState>(phase));
        else
            contents.SetMixPMaterialSet(steam->GetPhaseList());
        condensate->SetMixPhaseMaterialSet(*contents.GetPhaseList());
    }
    // The liquid takes the steam's heat less what the surface loses.
    const double contentsRoom = m_efficiency > 0.0 ? liquidRoom * 100.0 / m_efficiency : kBoilingContentsRoom;
    // The room is a limit on what the liquid takes, so it is divided by the efficiency to limit
    // what the steam gives: 8000 J of room at 80 % allows 10000 J from the steam, of which Boil
    // passes on 8000. An efficiency of 0 would divide by zero, so the default room is used there.
    const BoundLeaving leaving =
        BoundLeavingMedium({steam->MoleFlow(), steam->Temperature(), steam->Enthalpy()}, *condensate->GetPhaseList(),
                           condensate->Temperature(), m_state.temperature, contentsRoom);
    if (leaving.lawShare < 1.0) {
        CSimuMixPhaseMaterialHolder phases;
        BlendLeavingPhases(leaving, *steam->GetPhaseList(), *condensate->GetPhaseList(), phases);
        condensate->SetMixPhaseMaterialSet(*phases.GetPhaseList());
    }
    if (leaving.changed)
        condensate->SetTemperature(leaving.temperature);
    // The phase state is taken from the final phase list, so it must follow the blending above.
    condensate->SetPhaseState(StatedOutletPhase(*condensate->GetPhaseList(), phase));
    // Both enthalpies are per mole and are read after the condensate is fully written. For
    // example, 2 mol/s falling from 48000 to 8000 J/mol gives 80000 W. A condensate with more
    // enthalpy than the steam yields 0, not cooling.
    return std::max(0.0, steam->MoleFlow() * (steam->Enthalpy() - condensate->Enthalpy()));
}

CSimuStreamLine* CSimuReboilerwithWater::TopLine() const
{
    CSimuStream* top = StreamOf(kTop);
    return top ? top->GetOwner() : nullptr;
}

// Members are read but not changed, and the lag advances on a copy, so calling this several times
// in a tick does not age the device. The condensate stream is still written through
// CalSteamHeatDuty. No step length comes in: flows in mol/s are added to moles as they are, so one
// call counts one second of flow.
CSimuReboilerwithWater::Boiling CSimuReboilerwithWater::Boil()
{
    Boiling boiling;
    boiling.pressure = m_state.pressure;
    // The vessel boils at the pressure of the device its vapour goes to; with no such device the
    // last pressure stands.
    if (CSimuStreamLine* line = TopLine(); line && line->GetToDevice())
        boiling.pressure = line->GetToDevice()->Pressure(line->GetToConnPoint());
    boiling.moles = m_state.moles;
    boiling.liquid = m_liquid;
    boiling.vapour = m_vapour;
    boiling.temperature = m_state.temperature;
    boiling.lag = m_lag;
    // These references alias the result, so every change to n, held or temperature below is
    // returned to the caller.
    double& n = boiling.moles;
    MaterialSet& held = boiling.liquid;
    double& temperature = boiling.temperature;
    // Total enthalpy of the old contents, taken before mixing alters their composition. Feed and
    // drain then add or subtract their own enthalpy, and the new temperature is solved from the
    // sum.
    double enthalpy = n * GetMaterialSetLiquidEnthalpy(&held, temperature);
    // The gas the feed brings rises through the liquid to the vapour line.
    const LiquidFeed feed = SplitLiquidFeed(StreamOf(kFeed), temperature);
    boiling.passingGas = feed.gas;
    boiling.passingMoles = feed.gasMoles;
    if (!feed.liquid.empty()) {
        const double flow = feed.liquidMoles;
        // The mix must come before n grows, since it weighs the old contents by n: 100 mol held
        // and 5 fed are mixed 100 to 5, and then n becomes 105.
        held = MixMaterialSet(held, feed.liquid, n, flow);
        n += flow;
        enthalpy += flow * GetMaterialSetLiquidEnthalpy(&feed.liquid, feed.temperature);
    }
    if (CSimuStream* bottom = StreamOf(kBottom); const MaterialSet* liquid = CarriedLiquid(bottom)) {
        const double flow = bottom->MoleFlow();
        // A negative amount takes the drained liquid out of the mixture, again weighed by n before
        // it is reduced.
        held = MixMaterialSet(held, *liquid, n, -flow);
        n -= flow;
        enthalpy -= flow * GetMaterialSetLiquidEnthalpy(liquid, bottom->Temperature());
    }
    if (n <= 0.0) {
        // The steam side is stated every step.
        CalSteamHeatDuty();
        boiling.outcome = Boiling::Outcome::Empty;
        // An emptied vessel drifts through the lag towards the initial temperature instead of
        // jumping to it.
        temperature = DoDynamicCompensate(m_design.initialTemperature, kReboilerwithWaterLagSteps,
                                          kReboilerwithWaterLagOrder, boiling.lag);
        return boiling;
    }
    // Also fills boiling.vapour with the equilibrium vapour, which BoilOffNow later uses as the
    // composition to boil off.
    const double bubble = CalBubblePointT(&held, &boiling.vapour, boiling.pressure, temperature);
    // A liquid the steam cannot boil (held under a pressure at which it
    // boils hotter than the steam) takes no more than brings it up to the
    // steam's temperature, however few its moles.
    CSimuStream* steam = StreamOf(kSteamIn);
    const double medium = steam ? steam->Temperature() : kNoTemperature;
    // Without steam or without a bubble point there is no bound to work out, and the default room
    // applies. Otherwise the room is the enthalpy still missing at steam temperature: 100 mol at
    // 7500 J/mol there, holding 700000 J now, leave 50000 J.
    const bool belowBoiling = bubble != kNoTemperature && steam && medium < bubble;
    const double room =
        belowBoiling ? n * GetMaterialSetLiquidEnthalpy(&held, medium) - enthalpy : kBoilingContentsRoom;
    const double heat = CalSteamHeatDuty(room) * m_efficiency / 100.0;
    // A leftover of rounding keeps its temperature.
    const double heated = CHolderScale::Cylinder(m_design.radius, m_design.height).Holds(n)
                              ? CalLiquidTbyH(&held, (enthalpy + heat) / n, temperature)
                              : temperature;
    // The outcome stays Unsettled: moles and liquid already include feed and drain, but the
    // temperature, the lag and a vapour flow of 0 are as set at the start.
    if (heated == kNoTemperature || bubble == kNoTemperature)
        return boiling;
    boiling.outcome = Boiling::Outcome::Boiled;
    // Boiling holds the liquid at its bubble point, and its lag remembers no
    // more than that.
    temperature = LagHeldAt(heated, bubble, kReboilerwithWaterLagSteps, kReboilerwithWaterLagOrder, boiling.lag);
    double target = 0.0;
    double relaxation = kQuietRelaxation;
    // Both temperatures must qualify: the unlagged one shows there is surplus heat, the lagged one
    // that the vessel itself has warmed up to the bubble point.
    if (heated > bubble && temperature >= bubble) {
        const double latent = GetMaterialSetGasEnthalpy(&boiling.vapour, bubble) -
                              GetMaterialSetLiquidEnthalpy(&boiling.vapour, bubble);
        const double excess =
            n * (GetMaterialSetLiquidEnthalpy(&held, heated) - GetMaterialSetLiquidEnthalpy(&held, bubble));
        if (latent > 0.0 && excess > 0.0) {
            // Heat beyond the bubble point becomes vapour, at most all the liquid. With 100 mol,
            // 800 J/mol of surplus and a latent heat of 40000 J/mol the target is 80000 / 40000 =
            // 2; from a flow of 0.8 this step gives 0.8 + 1.2 / 60 = 0.82.
            target = std::min(excess / latent, n);
            relaxation = kBoilingRelaxation;
        }
    }
    double& vapour = boiling.vapourFlow;
    vapour = m_state.vapourFlow + (target - m_state.vapourFlow) / relaxation;
    // Without a cut-off the decay would approach zero but take very long to reach it. From 0.5
    // with target 0 the flow goes 0.45, 0.405 and so on, and becomes zero at the 38th step.
    if (vapour < kSmallestVapourFlow)
        vapour = 0.0;
    return boiling;
}

// Example: 10 mol of liquid hold 2 of A and 8 of B, and 5 mol at 60 % A are wanted, that is 3 A
// and 2 B. The first take gives 2 A and 2 B, leaving 6 B; the missing 1 mol comes from those. The
// vapour is 5 mol with 2 A and 3 B, and 5 mol of B remain.
CSimuReboilerwithWater::Boiling CSimuReboilerwithWater::BoilOff(Boiling boiling, MaterialSet composition, double moles)
{
    boiling.vapourFlow = 0.0;
    // Written as a negation so that a NaN amount also boils nothing off.
    if (!(moles > 0.0))
        return boiling;
    double& n = boiling.moles;
    const TakenMoles lighter = TakeAtMostHeld(boiling.liquid, n, composition, moles);
    boiling.liquid = MixMaterialSet(boiling.liquid, lighter.composition, n, -lighter.moles);
    // Held at zero or above because n is the upper bound of the clamp below, which must not lie
    // under its lower bound of 0.
    n = std::max(0.0, n - lighter.moles);
    const double rest = std::clamp(moles - lighter.moles, 0.0, n);
    // The rest has the liquid's own composition, so removing it changes n but leaves
    // boiling.liquid as it is.
    boiling.vapour = MixMaterialSet(lighter.composition, boiling.liquid, lighter.moles, rest);
    boiling.vapourFlow = lighter.moles + rest;
    n -= rest;
    return boiling;
}

CSimuReboilerwithWater::Boiling CSimuReboilerwithWater::BoilOffNow()
{
    Boiling boiling = Boil();
    if (boiling.outcome != Boiling::Outcome::Boiled) {
        // The feed's gas is kept in passingMoles, so Leaving can still be above zero when nothing
        // boils.
        boiling.vapourFlow = 0.0;
        return boiling;
    }
    // The wanted flow and the composition are copied out first, because boiling is moved into the
    // call that needs them.
    const double wanted = boiling.vapourFlow;
    MaterialSet equilibrium = boiling.vapour;
    return BoilOff(std::move(boiling), std::move(equilibrium), wanted);
}

double CSimuReboilerwithWater::Boiling::Leaving() const
{
    return vapourFlow + passingMoles;
}

MaterialSet CSimuReboilerwithWater::Boiling::LeavingVapour() const
{
    return passingMoles > 0.0 ? MixMaterialSet(vapour, passingGas, vapourFlow, passingMoles) : vapour;
}

bool CSimuReboilerwithWater::HandsOnAgainFrom(CSimuConnPoint* point)
{
    return IsNamed(point, kTop);
}

// Returns whether the line's flow changed, judged by reading it back after the write. In the
// limited pass a smaller flow is still written: with 2 mol/s on the line, a result of 3 is left
// alone but 1.5 lowers it.
bool CSimuReboilerwithWater::DriveLines(ForkOutflow outflow, double)
{
    CSimuStreamLine* line = TopLine();
    if (!line)
        return false;
    const Boiling boiling = BoilOffNow();
    const double carried = line->MoleFlow();
    const double leaving = boiling.Leaving();
    // Once limited, a line a fork after it cut is never raised: the rest
    // stays in the liquid.
    if (outflow == ForkOutflow::Limited && leaving > carried)
        return false;
    MaterialSet vapour = boiling.LeavingVapour();
    WriteBoilUpToLine(*line, leaving, boiling.temperature, boiling.pressure, leaving > 0.0 ? &vapour : nullptr);
    return line->MoleFlow() != carried;
}

// Keeps the line's flow and restates what it carries. The device is not changed here;
// DoSimulationOnce later takes the same flow off the inventory.
void CSimuReboilerwithWater::HandOnDrivenLines(double)
{
    CSimuStreamLine* line = TopLine();
    if (!line)
        return;
    const double carried = std::max(0.0, line->MoleFlow());
    Boiling boiling = BoilOffNow();
    if (boiling.Leaving() != carried) {
        // A fork after the line took less than leaves, or what reaches the
        // reboiler changed since the passes: the line's flow stands.
        boiling = Boil();
        // Gas has first claim on the line: with 1.0 mol/s carried and 0.3 of gas, 0.7 boils off;
        // with 0.2 carried, only gas leaves and nothing boils.
        const double gasOut = std::min(carried, boiling.passingMoles);
        boiling.passingMoles = gasOut;
        if (boiling.outcome == Boiling::Outcome::Boiled) {
            MaterialSet equilibrium = boiling.vapour;
            boiling = BoilOff(std::move(boiling), std::move(equilibrium), carried - gasOut);
        } else {
            boiling.vapourFlow = 0.0;
        }
    }
    MaterialSet vapour = boiling.LeavingVapour();
    WriteBoilUpToLine(*line, carried, boiling.temperature, boiling.pressure, carried > 0.0 ? &vapour : nullptr);
}

// Called from DoSimulationOnce alone. HandOnDrivenLines makes the same split without CountDropped,
// so gas let off is counted in the step and not in the passes before it.
CSimuReboilerwithWater::Boiling CSimuReboilerwithWater::TakeOffWhatTheLineCarries(const CSimuStreamLine& line)
{
    // The feed's gas leaves first; what of it the line cannot carry is let
    // off. The rest of what the line carries boils off the liquid.
    Boiling boiling = Boil();
    const double carried = std::max(0.0, line.MoleFlow());
    const double gasOut = std::min(carried, boiling.passingMoles);
    CountDropped(boiling.passingGas, boiling.passingMoles - gasOut);
    boiling.passingMoles = gasOut;
    if (boiling.outcome != Boiling::Outcome::Boiled) {
        boiling.vapourFlow = 0.0;
        return boiling;
    }
    // What the line holds, not a fresh equilibrium, decides which components leave the liquid, so
    // that the inventory loses what the line took away.
    const MaterialSet* lineVapour = line.GetPhaseComposition(MATERIAL_PHASE_GAS);
    MaterialSet boiled = lineVapour ? *lineVapour : MaterialSet();
    if (gasOut > 0.0) {
        // The line's composition includes the gas, which never was in the liquid, so it is taken
        // out first. With 2 mol/s of half A and half B, of which 0.5 is passing B, the liquid
        // gives 1 A and 0.5 B: 1.5 mol/s at two thirds A.
        CMaterialAmounts amounts(boiled, carried);
        amounts.Take(boiling.passingGas, gasOut);
        boiled = amounts.Composition();
    }
    return BoilOff(std::move(boiling), std::move(boiled), carried - gasOut);
}

void CSimuReboilerwithWater::DoSimulationOnce(double dt)
{
    CSimuStreamLine* line = TopLine();
    if (!line) {
        // Without a vapour line there is nothing to boil into, so no balance is made and the step
        // goes to the reset path.
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    Boiling boiling = BoilOffNow();
    if (boiling.Leaving() != line->MoleFlow()) {
        // A fork after the line took less than leaves: what the line
        // carries leaves, the rest stays liquid.
        boiling = TakeOffWhatTheLineCarries(*line);
    }
    m_state.pressure = boiling.pressure;
    m_state.moles = boiling.moles;
    m_liquid = std::move(boiling.liquid);
    m_vapour = std::move(boiling.vapour);
    // Pressure, moles and compositions are already committed, so feed and drain are not lost;
    // temperature, lag, vapour flow and level wait for a step that finds a temperature.
    if (boiling.outcome == Boiling::Outcome::Unsettled)
        return;
    m_state.temperature = boiling.temperature;
    m_lag = boiling.lag;
    m_state.vapourFlow = boiling.vapourFlow;
    // Returns before the density is worked out, so the last density is kept and no property is
    // asked of an empty liquid.
    if (boiling.outcome == Boiling::Outcome::Empty) {
        m_state.liquidHeight = 0.0;
        m_state.level = 0.0;
        return;
    }
    // Must follow the commits above, as it reads the new liquid, temperature and pressure.
    m_state.density = GetMaterialSetDensity(&m_liquid, MATERIAL_PHASE_LIQUID, m_state.temperature, m_state.pressure);
    const double section = std::numbers::pi * m_design.radius * m_design.radius;
    // Moles to mass to volume to height: 100000 mol at 18 g/mol are 1800 kg, 1.8 m3 at 1000 kg/m3,
    // and 0.573 m in a vessel of radius 1; at height 3 that is a level of 19.1 %. The small term
    // keeps a zero density from dividing by zero, and the section test does so for a zero radius.
    m_state.liquidHeight = section < kNegligible ? 0.0
                                                 : GetMaterialSetMolecularWeight(&m_liquid) * m_state.moles / 1000.0 /
                                                       (m_state.density + 1e-5) / section;
    m_state.level = m_design.height < kNegligible ? 0.0 : m_state.liquidHeight / m_design.height * 100.0;
}

void CSimuReboilerwithWater::AddHeldMoles(MaterialSet& tally)
{
    // Only liquid is tallied: m_vapour is a composition without an amount of its own, since vapour
    // leaves in the step that makes it.
    TallyMoles(tally, m_liquid, m_state.moles);
}

void CSimuReboilerwithWater::LimitOutflows(double dt)
{
    // Uses the inventory from the last committed step, so feed arriving in this tick does not
    // raise what the bottom may draw.
    LimitOutletLines(PointsOf(kBottom), m_state.moles, dt);
    const double room = std::numbers::pi * m_design.radius * m_design.radius * (m_design.height - m_state.liquidHeight);
    LimitFeedLinesToRoom(PointsOf(kFeed), room, FeedFilling::WholeStream, dt);
}

// Restores the running state from m_design, which it leaves alone together with the efficiency.
// The constructors rely on it as well.
void CSimuReboilerwithWater::ResetSystemCoolCondition()
{
    m_spareA = 0.0;
    m_spareB = 0.0;
    m_state.liquidHeight = 0.0;
    m_state.level = 0.0;
    m_state.pressure = m_design.initialPressure;
    m_state.temperature = m_design.initialTemperature;
    m_state.moles = 0.0;
    m_state.vapourFlow = 0.0;
    m_state.density = 1000.0;
    // With the default radius 1 and height 3 this is 9.42 m3, or about 9425 litres.
    m_volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.height;
    m_volumeLitres = 1000.0 * m_volume;
    // The history is set to the same temperature as the state; otherwise the first step would
    // still feel the previous run.
    SetCompensateHistory(m_lag, m_design.initialTemperature);
    m_liquid.clear();
    m_vapour.clear();
}

// Copies design values and the caption only. The running state and the derived volume keep their
// former values until ResetSystemCoolCondition works them out from the new design.
CSimuReboilerwithWater& CSimuReboilerwithWater::CopyDeviceParameters(CSimuReboilerwithWater& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_design.radius = source.m_design.radius;
    m_design.height = source.m_design.height;
    m_design.elevation = source.m_design.elevation;
    m_design.initialTemperature = source.m_design.initialTemperature;
    m_design.initialPressure = source.m_design.initialPressure;
    m_design.maximumPressure = source.m_design.maximumPressure;
    return *this;
}
