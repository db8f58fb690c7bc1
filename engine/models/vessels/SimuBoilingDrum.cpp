#include "engine/models/vessels/SimuBoilingDrum.h"

#include "engine/core/CarriedLine.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/HeatingMedium.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/FixedPointBracket.h"
#include "engine/thermo/HorizontalLevel.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/StreamLineFunctors.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

IMPLEMENT_DYNAMIC(CSimuBoilingDrum, CSimuEquipment)

namespace {

using namespace equipment;

constexpr double kBoilingDrumLagSteps = 3.0;
constexpr int kBoilingDrumLagOrder = 4;
// The vapour solve settles to 0.01 mol, and with less than 10 mol of water
// to a thousandth of the water (a hundredth of a mole boiled off two moles
// cools them by kelvins, and the steam port answers their vapour pressure),
// though never finer than rounding lets the gas space's moles tell.
constexpr double kVapourTolerance = 0.01;
constexpr double kVapourShareTolerance = 1e-3;
constexpr double kFinestVapourTolerance = 1e-9;
constexpr int kVapourBisections = 100;
// The last bits a pressure is raised by so that the gas space holds the
// moles it came from.
constexpr int kPressureBits = 8;
// The bubble point is sought from at least this temperature.
constexpr double kBubbleGuess = 100.0;

// The vapour law over the vapour the water can make, none to all of it:
// beyond, the water has no temperature, and the law, answering no pressure
// there, a false fixed point (the gas space's moles condensing).
class CVapourWithinWater : public CBaseFunctor {
public:
    CVapourWithinWater(CBaseFunctor& law, double water) : m_law(law), m_water(water) {}
    double Calculate(double x) override { return m_law.Calculate(std::clamp(x, 0.0, m_water)); }

private:
    CBaseFunctor& m_law;
    double m_water;
};

// The law's fixed point from start, to that tolerance: a few moles of water
// under a large gas space make a mole more vapour cool the water by kelvins
// and the steam the space holds at its vapour pressure by many moles, so the
// secant steps fly off; the bracket they found is halved then. None where
// neither settles.
std::optional<double> SolveVapour(CBaseFunctor& law, double start, double tolerance)
{
    CFixedPointBracket bracketed(law);
    int converged = 0;
    double vapour = SolveFixedPoint(start, tolerance, &converged, &bracketed);
    if (!converged && bracketed.Brackets())
        vapour = bracketed.Bisect(tolerance, kVapourBisections, &converged);
    return converged ? std::optional<double>(vapour) : std::nullopt;
}

} // namespace

CSimuBoilingDrum::CSimuBoilingDrum(DWORD id, const CString& caption, SIMUOBJECT_TYPE type)
    : CSimuEquipment(id, caption), m_type(type)
{
    m_state.volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.length;
    m_state.gasVolume = m_state.volume;
    SetCompensateHistory(m_temperatureLag, m_design.initialTemperature);
    SetDefaultConnPointPositions();
}

CSimuBoilingDrum::CSimuBoilingDrum(const CString& caption, SIMUOBJECT_TYPE type) : CSimuEquipment(caption), m_type(type)
{
    m_state.volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.length;
    m_state.gasVolume = m_state.volume;
    SetCompensateHistory(m_temperatureLag, m_design.initialTemperature);
    SetDefaultConnPointPositions();
}

void CSimuBoilingDrum::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    AddDoubleProperty(2, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(3, "液位", &m_state.level, "%");
    AddDoubleProperty(4, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(5, "半径", &m_design.radius, "m");
    AddDoubleProperty(6, "高度", &m_design.length, "m");
    AddDoubleProperty(7, "初始压强", &m_design.initialPressure, "Pa");
    AddDoubleProperty(8, "初始温度", &m_design.initialTemperature, "C");
    AddDoubleProperty(9, "最大压力", &m_design.maximumPressure, "Pa");
    AddDoubleProperty(10, "离地高度", &m_design.elevation, "m");
}

void CSimuBoilingDrum::SetDefaultConnPointPositions()
{
    Ports() = DefaultPortTable(DefaultConnPointsOf(m_type));
}

void CSimuBoilingDrum::CreateDefaultComponent()
{
    SetDefaultConnPointPositions();
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(m_type));
}

bool CSimuBoilingDrum::DoInitialize()
{
    m_portStreams.assign(GetPortTable().size(), nullptr);
    for (CSimuConnPoint* point : GetConnPointList())
        m_portStreams[PortOf(point)] = point->GetLinkStream();
    // The vapour solve asks the steam line for its flow at trial pressures
    // without damping, and so the line runs: from the binding on, so that a
    // reopened drum's line runs as the one that went on.
    if (CSimuStreamLine* line = SteamLine())
        line->SetDynamicCompensateFlag(0);
    return true;
}

CSimuStreamLine* CSimuBoilingDrum::SteamLine() const
{
    CSimuStream* steam = PortStream(SteamPort());
    CSimuConnPoint* from = steam ? steam->GetFromConnPoint() : nullptr;
    return from ? from->GetLinkStreamLine() : nullptr;
}

void CSimuBoilingDrum::Start()
{
    m_state.pressure = m_design.initialPressure;
    m_state.temperature = m_design.initialTemperature;
    m_state.vapourPressure = m_state.pressure;
    SetCompensateHistory(m_temperatureLag, m_design.initialTemperature);
    SetCompensateHistory(m_spareLag, 0.0);
    for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS}) {
        const bool listed = std::any_of(GetPhaseList()->begin(), GetPhaseList()->end(),
                                        [phase](const PhaseMaterialSet& entry) { return entry.phase == phase; });
        if (listed)
            SetPhaseFraction(phase, 0.5);
        else
            GetPhaseList()->push_back({phase, GetPhaseComposition(phase), 0.5});
    }
    m_state.initialised = true;
}

double CSimuBoilingDrum::CalCurTemperature(double x)
{
    const double n = m_state.liquidMoles;
    if (!Scale().Holds(n))
        return kNoTemperature;
    MaterialSet* liquid = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const double T = m_state.temperature;
    const double latent =
        GetMaterialSetGasEnthalpy(GetPhaseComposition(MATERIAL_PHASE_GAS), T) - GetMaterialSetLiquidEnthalpy(liquid, T);
    return CalLiquidTbyH(liquid, (m_state.liquidEnthalpy - latent * x) / n, T);
}

void CSimuBoilingDrum::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, *GetPhaseComposition(MATERIAL_PHASE_LIQUID), m_state.liquidMoles);
    TallyMoles(tally, VapourOfGasSet(), -m_state.vapour);
    m_steam.AddTo(tally);
}

void CSimuBoilingDrum::LimitOutflows(double dt)
{
    CSimuStream* steam = PortStream(SteamPort());
    LimitOutletStreams({&steam, 1}, m_steam.Moles(), dt);
    std::vector<CSimuConnPoint*> feeds;
    std::vector<CSimuConnPoint*> steamOutlet;
    for (CSimuConnPoint* point : GetConnPointList()) {
        const UINT port = PortOf(point);
        if (std::ranges::find(FeedPorts(), port) != FeedPorts().end())
            feeds.push_back(point);
        else if (port == SteamPort())
            steamOutlet.push_back(point);
    }
    LimitFeedGasToItsDrive(feeds, steamOutlet, m_steam.Moles(), GasSpace(), m_design.initialPressure,
                           m_state.temperature, dt);
}

MaterialSet* CSimuBoilingDrum::SteamComposition()
{
    return m_steam.Composition().empty() ? GetPhaseComposition(MATERIAL_PHASE_GAS) : &m_steam.Composition();
}

void CSimuBoilingDrum::TakeGasIntoSteam(const CSimuStream& stream, double flow)
{
    if (flow <= 0.0)
        return;
    for (const PhaseMaterialSet& phase : *stream.GetPhaseList())
        if (phase.phase != MATERIAL_PHASE_LIQUID && phase.composition)
            m_steam.Add(*phase.composition, phase.fraction * flow);
}

void CSimuBoilingDrum::ExchangeWater(const WaterExchange& exchange)
{
    State& s = m_state;
    MaterialSet& water = *GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet held;
    TallyMoles(held, water, std::max(s.liquidMoles, 0.0));
    for (const auto& [composition, moles] : exchange)
        if (composition)
            TallyMoles(held, *composition, moles);
    double total = 0.0;
    for (auto& [material, moles] : held) {
        if (moles < 0.0) {
            CountDropped({{material, 1.0}}, moles);
            moles = 0.0;
        }
        total += moles;
    }
    s.liquidMoles = total;
    // Emptied, the water keeps the composition it had.
    if (total <= 0.0)
        return;
    for (auto& entry : held)
        entry.second /= total;
    water = std::move(held);
}

double CSimuBoilingDrum::TakeLastVapourOut()
{
    State& s = m_state;
    const double vapour = s.vapour;
    if (std::fabs(vapour) >= kNegligible) {
        const MaterialSet leaving = VapourOfGasSet();
        ExchangeWater({{&leaving, -vapour}});
    }
    // Taken out once: a step that ends before the next vapour solve leaves
    // none to take again.
    s.vapour = 0.0;
    return vapour;
}

bool CSimuBoilingDrum::FindLevel()
{
    State& s = m_state;
    const MaterialSet* liquid = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    s.liquidDensity = GetMaterialSetDensity(liquid, MATERIAL_PHASE_LIQUID, s.temperature, s.pressure);
    s.volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.length;
    const double capacity = s.liquidDensity * s.volume;
    // No density or no volume holds nothing.
    if (std::fabs(s.liquidDensity) < kNegligible || capacity <= 0.0) {
        s.level = 0.0;
        return false;
    }
    const double weight = GetMaterialSetMolecularWeight(liquid);
    if (weight > 0.0 && weight * s.liquidMoles / 1000.0 > capacity) {
        // Water beyond the capacity overflows, with its share of the heat.
        const double kept = capacity * 1000.0 / weight;
        CountDropped(*liquid, s.liquidMoles - kept);
        s.liquidEnthalpy *= kept / s.liquidMoles;
        s.liquidMoles = kept;
    }
    s.liquidMass = std::clamp(weight * s.liquidMoles / 1000.0, 0.0, capacity);
    s.gasVolume = (1.0 - s.liquidMass / capacity) * s.volume;
    if (std::fabs(s.gasVolume) < kNegligible) {
        s.level = 100.0;
        return true;
    }
    s.level = CalHorizontalLevelRatio(s.liquidMass / s.liquidDensity, m_design.radius, m_design.length) * 100.0;
    return true;
}

double CSimuBoilingDrum::BubblePoint()
{
    MaterialSet* vapour = GetPhaseComposition(MATERIAL_PHASE_GAS);
    const double bubble = CalBubblePointT(GetPhaseComposition(MATERIAL_PHASE_LIQUID), vapour, m_state.pressure,
                                          std::max(m_state.temperature, kBubbleGuess));
    // The vapour's fractions sum to one, so that x moles of it are x moles.
    NormalizeMaterialFractions(vapour);
    return bubble < 0.0 ? kNoTemperature : bubble;
}

bool CSimuBoilingDrum::WarmBelowBoiling(double ceiling)
{
    State& s = m_state;
    // A leftover of rounding keeps its temperature.
    const double T = Scale().Holds(s.liquidMoles)
                         ? CalLiquidTbyH(GetPhaseComposition(MATERIAL_PHASE_LIQUID),
                                         s.liquidEnthalpy / s.liquidMoles, s.temperature)
                         : s.temperature;
    if (T < 0.0)
        return false;
    s.temperature = LagHeldAt(T, ceiling, kBoilingDrumLagSteps, kBoilingDrumLagOrder, m_temperatureLag);
    s.vapour = 0.0;
    s.vapourPressure = s.pressure;
    return true;
}

bool CSimuBoilingDrum::Boil(CSimuStreamLine*& line, double start, double ceiling)
{
    State& s = m_state;
    MaterialSet* liquid = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    line = SteamLine();
    double vapour = start;
    if (line) {
        const double gasMoles = s.pressure * s.gasVolume / (kGasConstant * (s.temperature + kKelvin));
        CCalVaporByQFunction vapourAt(line, s.gasVolume, gasMoles, 1.0, this, liquid);
        CCarriedLine carried(*line);
        const double tolerance
            = std::clamp(kVapourShareTolerance * s.liquidMoles, kFinestVapourTolerance, kVapourTolerance);
        std::optional<double> solved = SolveVapour(vapourAt, start, tolerance);
        if (solved && CalCurTemperature(*solved) < 0.0) {
            CVapourWithinWater withinWater(vapourAt, s.liquidMoles);
            solved = SolveVapour(withinWater, std::clamp(start, 0.0, s.liquidMoles), tolerance);
        }
        carried.Restore();
        line->SetResultToChildObjects();
        if (!solved)
            return false;
        vapour = *solved;
    }
    s.vapour = std::clamp(vapour, 0.0, s.liquidMoles);
    m_steam.Add(*GetPhaseComposition(MATERIAL_PHASE_GAS), s.vapour);
    const double T = CalCurTemperature(s.vapour);
    if (T < 0.0)
        return false;
    s.vapourPressure = GetMaterialSetEquilP(liquid, std::min(T, ceiling));
    s.temperature = LagHeldAt(T, ceiling, kBoilingDrumLagSteps, kBoilingDrumLagOrder, m_temperatureLag);
    s.pressure = GetMaterialSetEquilP(liquid, s.temperature);
    return true;
}

void CSimuBoilingDrum::ResetDrum()
{
    State& s = m_state;
    s.level = 0.0;
    s.liquidMass = 0.0;
    s.reserved = 0.0;
    s.vapour = 0.0;
    s.liquidMoles = 0.0;
    s.pressure = kDefaultPressure;
    s.temperature = kDefaultTemperature;
    s.liquidDensity = 1000.0;
    s.vapourPressure = kDefaultPressure;
    s.gasVolume = s.volume;
    s.initialised = false;
    ClearMixPMaterialSet();
    m_steam.Clear();
}

double CSimuBoilingDrum::GasSpace() const
{
    const State& s = m_state;
    const double capacity = s.liquidDensity * s.volume;
    return capacity > 0.0 ? (1.0 - std::clamp(s.liquidMass / capacity, 0.0, 1.0)) * s.volume : s.volume;
}

double CSimuBoilingDrum::SteamOfPressure() const
{
    const State& s = m_state;
    const double aboveInitial = GasMolesAbove(s.pressure, m_design.initialPressure, GasSpace(), s.temperature);
    return s.initialised ? std::max(aboveInitial, s.vapour) : 0.0;
}

void CSimuBoilingDrum::HoldSteamOfPressure()
{
    m_steam.Hold(*GetPhaseComposition(MATERIAL_PHASE_GAS), SteamOfPressure());
}

MaterialSet CSimuBoilingDrum::VapourOfGasSet() const
{
    const MaterialSet& gas = *GetPhaseComposition(MATERIAL_PHASE_GAS);
    const MaterialSet& water = *GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet vapour;
    for (const auto& entry : gas)
        if (water.contains(entry.first))
            vapour.insert(entry);
    if (vapour.size() != gas.size())
        NormalizeMaterialFractions(&vapour);
    return vapour;
}

double CSimuBoilingDrum::PressureHolding(double moles, double gasSpace) const
{
    const State& s = m_state;
    double pressure = GasPressureAbove(moles, m_design.initialPressure, gasSpace, s.temperature);
    // The gas law's rounding may leave the pressure a last bit short of the
    // moles.
    for (int bit = 0; bit < kPressureBits && GasMolesAbove(pressure, m_design.initialPressure, gasSpace, s.temperature) < moles;
         ++bit)
        pressure = std::nextafter(pressure, std::numeric_limits<double>::infinity());
    return pressure;
}

void CSimuBoilingDrum::FinishStep()
{
    State& s = m_state;
    m_steam.TakeCarried(PortStream(SteamPort()));
    // The steam of the components the water holds, which condenses into it
    // and which it makes up, and the gas of any other (a feed's, or one the
    // water has lost), which stays on top.
    const MaterialSet& water = *GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet steam;
    MaterialSet foreign;
    double held = 0.0;
    double heldForeign = 0.0;
    for (const auto& [material, fraction] : m_steam.Composition()) {
        const double moles = fraction * m_steam.Moles();
        const bool condenses = water.contains(material);
        (condenses ? steam : foreign)[material] = moles;
        (condenses ? held : heldForeign) += moles;
    }
    // Boiling, the pressure is the water's equilibrium pressure and the
    // water makes up steam the gas space lacks at it. Below boiling, or
    // with less water than that, or without water, or with more gas that
    // does not condense than the gas space holds at it, the pressure is the
    // one all the gas held presses.
    const double gasSpace = GasSpace();
    const bool dry = GetPhaseComposition(MATERIAL_PHASE_LIQUID)->empty() || std::fabs(s.liquidMoles) < kNegligible;
    const double atPressure = GasMolesAbove(s.pressure, m_design.initialPressure, gasSpace, s.temperature);
    const double lacking = atPressure - held - heldForeign;
    const bool madeUp = s.vapour > 0.0 && lacking <= s.liquidMoles - s.vapour;
    const bool steamHeldPresses = gasSpace > 0.0 && (dry || (lacking > 0.0 && !madeUp) || heldForeign > atPressure);
    if (steamHeldPresses)
        s.pressure = PressureHolding(held + heldForeign, gasSpace);
    // The steam leaves at the water's vapour pressure only while the water
    // makes vapour that holds the pressure. Where it makes none (below
    // boiling, a vapour solve that found none or failed, leaving the port at
    // a trial) or too little, the steam leaves at the drum's pressure; an
    // emptied drum's at no more than its blow-down leaves.
    if (steamHeldPresses || s.vapour <= 0.0)
        s.vapourPressure = dry ? std::min(s.vapourPressure, s.pressure) : s.pressure;
    // The vapour solve's trials left the steam line, and the pipes and
    // valves on it, at a trial pressure; the forks behind read the line,
    // and a pipe up to a shut valve shows the last pressure handed to it,
    // so both stand at the port's.
    if (CSimuStreamLine* line = SteamLine()) {
        line->SetPressure(s.vapourPressure);
        line->SetResultToChildObjects();
    }
    // The gas that does not condense stays, as much of it as the gas space
    // holds at the pressure (a drum standing full holds none of it: it
    // leaves, counted as dropped). Steam beyond the rest condenses into the
    // water as the steam it is, and boiling water makes up what it lacks as
    // the vapour it makes: the steam held keeps its own composition,
    // however little water there is to trade with.
    const MaterialSet made = VapourOfGasSet();
    const double kept = SteamOfPressure();
    MaterialSet keptGas;
    const double foreignKept = std::min(heldForeign, kept);
    if (heldForeign > 0.0)
        TallyMoles(keptGas, foreign, foreignKept / heldForeign);
    if (foreignKept < heldForeign) {
        MaterialSet let;
        TallyMoles(let, foreign, 1.0 - foreignKept / heldForeign);
        CountDropped(let, 1.0);
    }
    const double steamKept = kept - foreignKept;
    MaterialSet keptSteam;
    if (steamKept <= held) {
        if (held > 0.0)
            TallyMoles(keptSteam, steam, steamKept / held);
    } else {
        keptSteam = steam;
        TallyMoles(keptSteam, made, steamKept - held);
    }
    TallyMoles(keptGas, keptSteam, 1.0);
    MaterialSet keptComposition = keptGas.empty() ? made : keptGas;
    NormalizeMaterialFractions(&keptComposition);
    // The record tells the gas held by the gas set and the pressure, and the
    // next step takes this tick's vapour out of the water as the gas set's
    // share of what the water holds: the gas set becomes the composition of
    // all the gas held, and the water takes now the difference that share
    // makes to this tick's vapour.
    *GetPhaseComposition(MATERIAL_PHASE_GAS) = keptComposition;
    const MaterialSet leaving = VapourOfGasSet();
    ExchangeWater({{&steam, 1.0}, {&keptSteam, -1.0}, {&leaving, s.vapour}, {&made, -s.vapour}});
    HoldSteamOfPressure();
}

void CSimuBoilingDrum::CopyDesign(CSimuBoilingDrum& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_design = source.m_design;
}
