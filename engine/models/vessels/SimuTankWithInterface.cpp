/*
 * Keeps a standing tank's liquid as one mass, one composition and one temperature, and derives the
 * level, the outlet pressure and two layer compositions from them. DoInitialize has to bind the
 * connection points first, since a step reads its streams through those bindings. A step mixes the
 * feeds in, takes the draws out with the layer compositions left by the previous split, updates
 * mass and level, solves the temperature from an enthalpy balance and finally splits the liquid
 * anew. The point queries and LimitOutflows read that same state.
 */
#include "engine/models/vessels/SimuTankWithInterface.h"

#include "engine/core/HolderScale.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/LiquidFeed.h"
#include "engine/thermo/EquationSolvers.h"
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

IMPLEMENT_SERIAL(CSimuTankWithInterface, CSimuEquipment, 0)

namespace {

using namespace equipment;

constexpr std::int32_t kTankWithInterfaceVersion = 0;
constexpr const char* kTankWithInterfaceCaption = "带界位储液罐";
// In % of the height. Pressure and hasMaterial both test against it, so the side outlet gains its
// liquid head and its material at the same level.
constexpr double kSideOutletLevel = 50.0;
// A layer needs at least this share of a component to count it.
constexpr double kSignificantFraction = 0.01;
constexpr double kTankWithInterfaceSplitTolerance = 1e-7;
constexpr double kSplitStep = 0.1;
constexpr double kSplitStepFactor = 0.1;

// One stream's share of the step: mole and mass flow, temperature and the
// liquid it carries; nothing for a missing stream. A feed brings its liquid
// only: the gas it brings the tank, without a gas space, lets off.
struct StreamShare {
    // A null stream leaves moles and mass at 0 and the liquid empty, so the balances can add and
    // subtract every share without testing for a missing line.
    explicit StreamShare(CSimuStream* stream)
    {
        if (!stream)
            return;
        moles = stream->MoleFlow();
        mass = stream->MassFlow();
        temperature = stream->Temperature();
        liquid = *stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    }
    explicit StreamShare(const LiquidFeed& feed)
        : moles(feed.liquidMoles), mass(feed.liquidMass), temperature(feed.temperature), liquid(feed.liquid)
    {
    }
    double moles = 0.0;
    double mass = 0.0;
    double temperature = kDefaultTemperature;
    MaterialSet liquid;
};

// The holdup's moles of each component with the feeds added and the draws
// taken, each partial sum raised to 0, as fractions again.
MaterialSet MixFeedAndDrawOff(const MaterialSet& holdup, double n0,
                              std::initializer_list<std::pair<const MaterialSet*, double>> flows)
{
    MaterialSet mixed;
    for (const auto& [material, fraction] : holdup)
        mixed[material] = fraction * n0;
    // The order of the flows matters because each partial sum is cut at 0. With 2 mol held, a feed
    // of 3 and a draw of 4, feeding first leaves 1 mol; drawing first would stop at 0 and end with
    // 3. Callers therefore list the feeds before the draws, which they pass as negative amounts.
    for (const auto& [set, amount] : flows)
        for (const auto& [material, fraction] : *set)
            mixed[material] = std::max(0.0, mixed[material] + amount * fraction);
    if (!mixed.empty())
        NormalizeMaterialSet(&mixed);
    return mixed;
}

} // namespace

CSimuTankWithInterface::CSimuTankWithInterface() : CSimuEquipment(kTankWithInterfaceCaption)
{
    // Volume and capacity are derived from the design and the density. With the default radius 2
    // m, height 3 m and 1000 kg/m3 they come to about 37.7 m3 and 37,700 kg.
    m_state.volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.height;
    m_state.capacity = m_state.volume * m_state.liquidDensity;
}

void CSimuTankWithInterface::CreateDefaultProperty()
{
    // The properties hold pointers into m_state and m_design, so they show the live values, and
    // those members must outlive them.
    CSimuConnDevice::CreateDefaultProperty();
    AddDoubleProperty(2, "压力", &m_state.pressure, "Pa");
    AddDoubleProperty(3, "液位", &m_state.level, "%");
    AddDoubleProperty(4, "温度", &m_state.temperature, "℃");
    AddDoubleProperty(5, "界位", &m_state.interfaceLevel, "%");
    AddDoubleProperty(6, "半径", &m_design.radius, "m");
    AddDoubleProperty(7, "高度", &m_design.height, "m");
    AddDoubleProperty(8, "最大压力", &m_design.maximumPressure, "Pa");
    AddDoubleProperty(9, "离地高度", &m_design.aboveGround, "m");
}

void CSimuTankWithInterface::CreateDefaultComponent()
{
    // The points come from the same table that RoleOf compares against, which is what lets a
    // default point be recognised by its place.
    CreateDefaultConnPoints(*this, default_conn_points::kTankWithInterface);
}

CSimuTankWithInterface::Role CSimuTankWithInterface::RoleOf(const CSimuConnPoint* point) const
{
    if (!point)
        return kRoleCount;
    // The table's entries must stand in the order of the Role enumeration, as the index found is
    // cast straight to a role. Coordinates are compared exactly, so a point moved even slightly
    // has no role.
    const auto& places = default_conn_points::kTankWithInterface;
    for (std::size_t role = 0; role < kRoleCount; ++role)
        if (point->X() == places[role].x && point->Y() == 0.0 && point->Z() == places[role].z)
            return static_cast<Role>(role);
    return kRoleCount;
}

bool CSimuTankWithInterface::DoInitialize()
{
    // Clearing first keeps no pointer to a point that has since left the list or its place.
    m_points.fill(nullptr);
    for (CSimuConnPoint* point : GetConnPointList())
        if (const Role role = RoleOf(point); role != kRoleCount)
            m_points[role] = point;
    return true;
}

CSimuStream* CSimuTankWithInterface::StreamOf(Role role) const
{
    // Null both for an unbound role and for a bound point without a line; StreamShare accepts
    // either.
    return m_points[role] ? m_points[role]->GetLinkStream() : nullptr;
}

void CSimuTankWithInterface::DoConfigure()
{
    flow::OpenPropertyEditor(*this, this);
}

MaterialSet* CSimuTankWithInterface::GetMaterialSet(CSimuConnPoint* point)
{
    // The outlets hand out the layer compositions themselves, which the next split overwrites in
    // place. Feeds and unrecognised points get the whole liquid.
    switch (RoleOf(point)) {
    case kBottomOutlet: return &m_lower;
    case kSideOutlet: return &m_upper;
    default: return GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    }
}

double CSimuTankWithInterface::LiquidDensityNow()
{
    return GetMaterialSetDensity(GetPhaseComposition(MATERIAL_PHASE_LIQUID), MATERIAL_PHASE_LIQUID,
                                 m_state.temperature, m_state.pressure);
}

double CSimuTankWithInterface::OutletPressure()
{
    // Adds the weight of the liquid column to the tank pressure: 2 m at 1000 kg/m3 adds about 19.6
    // kPa. An empty tank gives just the tank pressure.
    return LiquidDensityNow() * kGravity * m_state.levelHeight + m_state.pressure;
}

double CSimuTankWithInterface::Pressure(CSimuConnPoint* point)
{
    switch (RoleOf(point)) {
    case kFeed1:
    case kFeed2: return IsFullLevel(m_state.level) ? m_design.maximumPressure : m_state.pressure;
    case kBottomOutlet: return OutletPressure();
    case kSideOutlet: return m_state.level > kSideOutletLevel ? OutletPressure() : m_state.pressure;
    default: return kDefaultPressure;
    }
}

bool CSimuTankWithInterface::BearsItsRole(const CSimuConnPoint* point, Role role) const
{
    // Place alone is not enough: the point must also be the one bound in m_points, because the
    // step moves material only through bound points.
    return point != nullptr && RoleOf(point) == role && m_points[role] == point;
}

bool CSimuTankWithInterface::hasMaterial(CSimuConnPoint* point)
{
    if (BearsItsRole(point, kBottomOutlet))
        return m_state.levelHeight > 0.0;
    return BearsItsRole(point, kSideOutlet) && m_state.level > kSideOutletLevel;
}

bool CSimuTankWithInterface::hasStorageSpace(CSimuConnPoint* point)
{
    return BearsItsRole(point, kFeed1) || BearsItsRole(point, kFeed2);
}

void CSimuTankWithInterface::DoSimulationOnce(double)
{
    // With no line on any bound point nothing can change, so the whole state stays as it is.
    if (std::none_of(m_points.begin(), m_points.end(),
                     [](CSimuConnPoint* point) { return point && point->GetLinkStream(); }))
        return;
    MaterialSet& liquid = *GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const std::array<LiquidFeed, 2> feeds{SplitLiquidFeed(StreamOf(kFeed1), m_state.temperature),
                                          SplitLiquidFeed(StreamOf(kFeed2), m_state.temperature)};
    // Counted ahead of the early return below, so that gas from a feed without liquid is still
    // accounted for while the tank is empty.
    for (const LiquidFeed& feed : feeds)
        CountDropped(feed.gas, feed.gasMoles);
    // An empty tank needs a composition and a temperature to start from. If both feeds bring
    // liquid, the second one's values remain, but with no mass held yet n0 is 0 and the mixing
    // below weighs only the real feed amounts.
    if (liquid.empty()) {
        for (const LiquidFeed& feed : feeds) {
            if (!feed.liquid.empty()) {
                liquid = feed.liquid;
                m_state.temperature = feed.temperature;
            }
        }
        if (liquid.empty())
            return;
        // Listed in the holder's phases, which the record stores: a saved
        // project keeps the liquid's composition.
        SetPhaseFraction(MATERIAL_PHASE_LIQUID, 1.0);
    }
    const StreamShare feed1(feeds[0]);
    const StreamShare bottom(StreamOf(kBottomOutlet));
    const StreamShare feed2(feeds[1]);
    const StreamShare side(StreamOf(kSideOutlet));
    const double molecularWeight = GetMaterialSetMolecularWeight(&liquid);
    // Mass is in kg and molecular weight in g/mol, hence the 1000: 18,000 kg at 18 g/mol is
    // 1,000,000 mol. A weight near zero gives 0 moles instead of a division by it.
    const double n0 = std::fabs(molecularWeight) < kNegligible ? 0.0 : m_state.liquidMass * 1000.0 / molecularWeight;
    // Moles and enthalpy must be taken before the next statement replaces the composition, since
    // the heat balance needs the contents as they stood before the step.
    const double h = GetMaterialSetLiquidEnthalpy(&liquid, m_state.temperature);
    // The draws use m_lower and m_upper as the last split left them, the same sets GetMaterialSet
    // gives the outlets.
    liquid = MixFeedAndDrawOff(liquid, n0,
                               {{&feed1.liquid, feed1.moles},
                                {&feed2.liquid, feed2.moles},
                                {&m_lower, -bottom.moles},
                                {&m_upper, -side.moles}});

    // Uses the new composition but still the old temperature, which is solved further down.
    m_state.liquidDensity = LiquidDensityNow();
    m_state.volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.height;
    m_state.capacity = m_state.liquidDensity * m_state.volume;
    // Written as a negation so that a density that is not a number also takes this branch, before
    // anything divides by it.
    if (!(m_state.liquidDensity > 0.0)) {
        // A liquid without density (nothing of any component left) counts
        // as empty.
        CountedReset([this] { ResetSystemCoolCondition(); });
        return;
    }
    const double net = feed2.moles + feed1.moles - bottom.moles - side.moles;
    const double mass = m_state.liquidMass + feed2.mass + feed1.mass - bottom.mass - side.mass;
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. With a capacity of 37,700 kg, a sum of 38,000 kg is held at 37,700 and the
    // other 300 kg count as dropped.
    m_state.liquidMass = std::clamp(mass, 0.0, std::max(0.0, m_state.capacity));
    // A full tank drops what it cannot hold.
    if (mass > m_state.liquidMass && molecularWeight > 0.0)
        CountDropped(liquid, (mass - m_state.liquidMass) * 1000.0 / GetMaterialSetMolecularWeight(&liquid));
    const double area = std::numbers::pi * m_design.radius * m_design.radius;
    m_state.levelHeight = area > 0.0 ? m_state.liquidMass / m_state.liquidDensity / area : 0.0;
    m_state.level =
        m_design.height > 0.0 ? std::clamp(m_state.levelHeight / m_design.height * 100.0, 0.0, 100.0) : 0.0;
    // With practically no mass left there is nothing to heat or split, so the temperature and both
    // layers stay as they were.
    if (std::fabs(m_state.liquidMass) < kNegligible)
        return;

    // Enthalpy in, plus that held, less that drawn, divided by the resulting moles gives the molar
    // enthalpy the new temperature must match. For equal heat capacities, 100 mol held at 20
    // degrees and 100 mol fed at 40 end at 30. This has to precede the split, which overwrites the
    // layers drawn here and reads the new temperature.
    if (const double moles = n0 + net; CHolderScale(m_state.volume).Holds(moles)) {
        // Each outlet carries off its own layer, at the liquid's temperature.
        const double heat = GetMaterialSetLiquidEnthalpy(&feed1.liquid, feed1.temperature) * feed1.moles + h * n0 +
                            GetMaterialSetLiquidEnthalpy(&feed2.liquid, feed2.temperature) * feed2.moles -
                            GetMaterialSetLiquidEnthalpy(&m_lower, m_state.temperature) * bottom.moles -
                            GetMaterialSetLiquidEnthalpy(&m_upper, m_state.temperature) * side.moles;
        const double T = CalLiquidTbyH(&liquid, heat / moles, m_state.temperature);
        // If the solver finds no temperature or returns a non-finite one, the previous value
        // stays.
        if (T != kNoTemperature && std::isfinite(T))
            m_state.temperature = T;
    }
    // The outlet lines take the layers when the next tick begins; in this
    // one they carry what they took when it began.
    SplitLiquidPhases(n0);
}

double CSimuTankWithInterface::HeldMoles() const
{
    const double molecularWeight = GetMaterialSetMolecularWeight(&Liquid());
    // A liquid without molecular weight, such as an empty one, counts as 0 moles.
    return molecularWeight > 0.0 ? m_state.liquidMass * 1000.0 / molecularWeight : 0.0;
}

void CSimuTankWithInterface::AddHeldMoles(MaterialSet& tally)
{
    TallyMoles(tally, Liquid(), HeldMoles());
}

void CSimuTankWithInterface::LimitOutflows(double dt)
{
    std::vector<CSimuConnPoint*> outlets;
    for (Role role : {kBottomOutlet, kSideOutlet})
        if (m_points[role])
            outlets.push_back(m_points[role]);
    // Both outlets go into one call with one amount, so they share the held moles rather than each
    // being allowed all of them.
    LimitOutletLines(outlets, HeldMoles(), dt);
}

void CSimuTankWithInterface::SinglePhase()
{
    // Both outlets then draw the same mixture, and an interface level of 0 marks that there is no
    // separate lower layer.
    m_lower = Liquid();
    m_upper = Liquid();
    m_state.interfaceLevel = 0.0;
}

void CSimuTankWithInterface::SplitLiquidPhases(double moles)
{
    const MaterialSet& liquid = Liquid();
    const auto significant = std::count_if(liquid.begin(), liquid.end(),
                                           [](const auto& entry) { return entry.second > kSignificantFraction; });
    // Fractions 0.6, 0.395 and 0.005 count as two significant components and stay one layer; 0.5,
    // 0.3 and 0.2 count as three and go on to the split.
    if (liquid.size() <= 2 || significant <= 2) {
        SinglePhase();
        return;
    }
    // Unknowns: the lower and upper layers' moles, then the lower layer's
    // fractions; the upper layer's fraction of component i is K_i x_i.
    std::vector<CSimuMaterial*> materials;
    std::vector<double> K;
    std::vector<double> v{moles * 0.5, moles * 0.5};
    for (const auto& [material, fraction] : liquid) {
        materials.push_back(material);
        // The coefficients are taken once at the current temperature and stay constant while the
        // solver iterates.
        K.push_back(material->GetPhaseEquilibrium(m_state.temperature, 1));
        v.push_back(fraction);
    }
    const std::size_t n = materials.size();
    std::vector<double> feed(n);
    std::transform(liquid.begin(), liquid.end(), feed.begin(),
                   [&](const auto& entry) { return entry.second * moles; });
    // There are n + 2 equations for n + 2 unknowns: each layer's fractions must sum to 1, and each
    // component's moles in the two layers must add up to its moles in the liquid. Together they
    // also make the layers' moles add up to the total.
    const auto residuals = [&](const std::vector<double>& u) {
        std::vector<double> F(n + 2);
        double upper = 0.0;
        double lower = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = u[i + 2];
            upper += K[i] * x;
            lower += x;
            F[i + 1] = u[0] * x + u[1] * K[i] * x - feed[i];
        }
        F[0] = upper - 1.0;
        F[n + 1] = lower - 1.0;
        return F;
    };
    const int solved
        = SolveNonlinearEquations(v, residuals, kTankWithInterfaceSplitTolerance, kSplitStep, kSplitStepFactor);
    // A negative or non-finite amount or fraction is no physical split even if the solver reports
    // success, so it too falls back to one layer.
    if (solved <= 0 || std::any_of(v.begin(), v.end(), [](double value) { return value < 0.0 || !std::isfinite(value); })) {
        SinglePhase();
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        m_lower[materials[i]] = v[i + 2];
        m_upper[materials[i]] = K[i] * v[i + 2];
    }
    const double mass = v[0] * GetMaterialSetMolecularWeight(&m_lower) / 1000.0;
    const double density = GetMaterialSetDensity(&m_lower, MATERIAL_PHASE_LIQUID, m_state.temperature, kDefaultPressure);
    const double area = std::numbers::pi * m_design.radius * m_design.radius;
    if (density == 0.0 || !(area > 0.0) || !(m_design.height > 0.0))
        return;
    // The lower layer's mass becomes a volume, then a height, then a share of the tank's height.
    // At radius 2 m, 12,566 kg at 1000 kg/m3 stand about 1 m high, which is 33.3 % of 3 m.
    m_state.interfaceLevel = std::clamp(mass / density / area / m_design.height * 100.0, 0.0, 100.0);
}

void CSimuTankWithInterface::ResetSystemCoolCondition()
{
    // Clears the contents and both layers but leaves the design alone. The emptied composition
    // makes the next step start again from whatever liquid a feed brings.
    m_state.liquidMass = 0.0;
    m_state.volume = std::numbers::pi * m_design.radius * m_design.radius * m_design.height;
    m_state.capacity = m_state.volume * m_state.liquidDensity;
    m_state.levelHeight = 0.0;
    m_state.level = 0.0;
    m_state.pressure = kDefaultPressure;
    m_state.temperature = kDefaultTemperature;
    m_state.liquidDensity = 1000.0;
    m_state.interfaceLevel = 0.0;
    m_lower.clear();
    m_upper.clear();
    GetPhaseComposition(MATERIAL_PHASE_LIQUID)->clear();
}

CSimuTankWithInterface& CSimuTankWithInterface::CopyDeviceParameters(CSimuTankWithInterface& source)
{
    SetCaption(flow::CopiedCaption(source));
    // Only the design is copied; the contents stay this tank's own, and volume and capacity follow
    // the new size at the next reset or step that computes them.
    m_design = source.m_design;
    return *this;
}

void CSimuTankWithInterface::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        // Reading below must follow this exact order, as the values carry no names. The point
        // bindings are not stored, so DoInitialize has to run after loading.
        ar << kTankWithInterfaceVersion << m_state.levelHeight << m_state.level << m_design.radius << m_design.height
           << m_state.pressure << m_state.temperature << m_state.volume << m_state.liquidMass << m_state.capacity
           << m_state.liquidDensity << m_design.maximumPressure << m_design.aboveGround << m_state.interfaceLevel;
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        WriteMaterialSet(m_lower, ar);
        WriteMaterialSet(m_upper, ar);
        return;
    }
    std::int32_t version = 0; // every stored version reads alike
    ar >> version >> m_state.levelHeight >> m_state.level >> m_design.radius >> m_design.height >> m_state.pressure
        >> m_state.temperature >> m_state.volume >> m_state.liquidMass >> m_state.capacity >> m_state.liquidDensity
        >> m_design.maximumPressure >> m_design.aboveGround >> m_state.interfaceLevel;
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
    ReadMaterialSet(ar, &m_lower);
    ReadMaterialSet(ar, &m_upper);
}
