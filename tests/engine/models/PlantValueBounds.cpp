/*
 * Works out, from a plant's sources, sinks, pumps, compressors and reactors, how hot, cold and
 * pressed each device and line may get, and reports property values outside that. The constructor
 * spreads each device's influence downstream along the lines into a reach per object.
 * UnsoundValues then walks the objects with their children and properties, sorts each value by its
 * unit and name, and holds it against bounds drawn from the object's reach. Reactor temperatures
 * and vessel levels are remembered from one call to the next, so it is meant to be called once
 * after each tick, in order.
 */
#include "tests/engine/models/PlantValueBounds.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyCompositionSet.h"
#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/FlowLaws.h"
#include "engine/flow/SimuPumpBase.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/columns/SimuColumnPool.h"
#include "engine/models/columns/SimuTrayColumn.h"
#include "engine/models/reactors/SimuBaseReactor.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "engine/thermo/SimuReaction.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "processdata/ControlType.h"
#include "tests/engine/models/CompressorParametersOf.h"
#include "tests/engine/models/CondensateFlash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

namespace {

// What rounding may add to a level, percentage points.
constexpr double kLevelRounding = 1e-9;
// What rounding may add to a pressure, as a share of its bound: a holder
// fed up to its drive lands a rounding above it (a tee before it settles at
// 250 000.000 000 24 Pa under a 250 000 Pa source).
constexpr double kPressureRounding = 1e-12;
// The most temperatures at which a liquid's expansion is looked at.
constexpr double kExpansionSamples = 2000.0;

// Find gives the position of the match, and a match at the very start is 0, so the test is against
// zero and not for a true value.
bool Contains(const CString& text, const char* part)
{
    return text.Find(part) >= 0;
}

// Every component with an amount in the composition joins the set.
void AddComponents(const MaterialSet* composition, MaterialSet& held)
{
    // The 1.0 only marks the component as present. Amounts of zero or less do not count, and a
    // null composition adds nothing.
    if (composition)
        for (const auto& [material, amount] : *composition)
            if (amount > 0.0)
                held[material] = 1.0;
}

// Those of every phase, or of the liquid only.
void AddComponents(const MixPMaterialSet* phases, MaterialSet& held, bool liquidOnly)
{
    if (phases)
        for (const PhaseMaterialSet& phase : *phases)
            if (!liquidOnly || phase.phase == MATERIAL_PHASE_LIQUID)
                AddComponents(phase.composition, held);
}

} // namespace

// Widens this reach until it covers the other one too: highs take the greater, the coldest the
// lesser, and sets are joined. The added pressure takes the greater of the two and not the sum,
// since both reaches may already hold the head of the same pump.
void CPlantValueBounds::Reach::Merge(const Reach& other)
{
    medium = std::max(medium, other.medium);
    coldest = std::min(coldest, other.coldest);
    pressure = std::max(pressure, other.pressure);
    added = std::max(added, other.added);
    reactors.insert(other.reactors.begin(), other.reactors.end());
    // A gas not yet in this reach starts at zero and so takes the other's pressure as it is.
    for (const auto& [gas, pressure] : other.gases)
        gases[gas] = std::max(gases[gas], pressure);
    components.insert(other.components.begin(), other.components.end());
}

// The order of the passes matters. The lowest sink must be known before Spread boils the sources'
// liquids down to it, the reactors' pressures are read only once each device has spread its own,
// and the highest push is taken after the lines have got their reaches.
CPlantValueBounds::CPlantValueBounds(CMarvoltSimuEngine& engine,
                                     const std::unordered_map<const CSimuSource*, double>& swingsUpTo)
    : m_engine(engine)
{
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        if (auto* sink = dynamic_cast<CSimuSink*>(device))
            m_lowestSink = std::min(m_lowestSink, sink->Pressure(nullptr));
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        Spread(*device, swingsUpTo);
    // What a reactor makes is held at the pressure that pushes the reactor.
    for (const Reactor& reactor : m_reactors) {
        // Read after the spreading is done, when the reactor's reach holds the greatest pressure
        // of what feeds it.
        const double pressure = ReachOf(*reactor.device).pressure;
        for (CBaseSimuObject* reached : ReachedFrom(*reactor.device))
            for (CSimuMaterial* made : reactor.made) {
                Reach& reach = m_reach[reached];
                reach.gases[made] = std::max(reach.gases[made], pressure);
            }
    }
    // A line is reached by what reaches either of its ends.
    std::vector<std::pair<CSimuStream*, Reach>> lines;
    for (CBaseSimuObject* object : engine.GetSimuObjectList())
        if (auto* stream = dynamic_cast<CSimuStream*>(object)) {
            // Spreading only goes downstream, so a line into a sink would miss the sink's
            // pressure. With 3e5 Pa behind it and a sink at 4e5 Pa, the line's reach gets 4e5 Pa
            // by the merge.
            Reach reach = ReachOf(*stream);
            for (CSimuConnDevice* end : {stream->GetFromDevice(), stream->GetToDevice()})
                if (end)
                    reach.Merge(ReachOf(*end));
            lines.emplace_back(stream, std::move(reach));
        }
    for (auto& [stream, reach] : lines)
        m_reach[stream] = std::move(reach);
    for (auto& [object, reach] : m_reach) {
        m_highestPush = std::max(m_highestPush, reach.Push());
        // The flash starts from the coldest medium as it stood before this line lowers it. Where
        // no gas can boil off the result is infinity and the coldest stays.
        reach.coldest = std::min(reach.coldest, FlashedCondensateTemperatureOf(reach));
    }
    // A component whose equilibrium pressure at the coldest source is below the highest push can
    // turn liquid somewhere in the plant. One at 2e3 Pa under a push of 4e5 Pa is in the set; one
    // at 6e6 Pa is not.
    for (const auto& [id, material] : engine.GetSimuMaterialBank()->GetMaterials())
        if (material->GetEquilP(m_coldestSource) < m_highestPush)
            m_condensable.insert(material.get());
}

// Writes what one device brings into the reach of itself and of what lies downstream of it. Maxima
// and minima make the order of the devices irrelevant, and the added pressures are sums, which do
// not depend on it either.
void CPlantValueBounds::Spread(CSimuConnDevice& device,
                               const std::unordered_map<const CSimuSource*, double>& swingsUpTo)
{
    const auto spread = [&](auto give) {
        for (CBaseSimuObject* reached : ReachedFrom(device))
            give(m_reach[reached]);
    };
    if (auto* source = dynamic_cast<CSimuSource*>(&device)) {
        const double temperature = source->Temperature(nullptr);
        const auto swing = swingsUpTo.find(source);
        // The swing widens the hot side only, and a swing below the present temperature changes
        // nothing.
        const double hottest = swing != swingsUpTo.end() ? std::max(temperature, swing->second) : temperature;
        const double pressure = source->Pressure(nullptr);
        // Liquid let down to the lowest sink cools itself by boiling, so what is downstream may be
        // colder than the source. With no liquid the flash gives infinity and the source's
        // temperature stands.
        const double coldest = std::min(temperature, FlashedLiquidTemperatureOf(*source));
        // Takes the source's own temperature, not the flashed one: it later decides what can
        // condense and how dense the liquids are.
        m_coldestSource = std::min(m_coldestSource, temperature);
        MaterialSet brought;
        MaterialSet gases;
        AddComponents(source->GetPhaseList(), brought, false);
        if (const MixPMaterialSet* phases = source->GetPhaseList())
            for (const PhaseMaterialSet& phase : *phases)
                if (phase.phase == MATERIAL_PHASE_GAS && phase.fraction > 0.0)
                    AddComponents(phase.composition, gases);
        // Components of each phase are noted, but only those in a gas phase get a pressure, which
        // the condensate flash later needs.
        spread([&](Reach& reach) {
            reach.medium = std::max(reach.medium, hottest);
            reach.coldest = std::min(reach.coldest, coldest);
            reach.pressure = std::max(reach.pressure, pressure);
            for (const auto& [material, present] : brought)
                reach.components.insert(material);
            for (const auto& [gas, present] : gases)
                reach.gases[gas] = std::max(reach.gases[gas], pressure);
        });
    } else if (auto* sink = dynamic_cast<CSimuSink*>(&device)) {
        const double pressure = sink->Pressure(nullptr);
        spread([&](Reach& reach) { reach.pressure = std::max(reach.pressure, pressure); });
    } else if (auto* pump = dynamic_cast<CSimuPumpBase*>(&device)) {
        const double head = flow::kPascalPerMetreOfHead * std::max(pump->GetHead(), 0.0);
        // Heads add up along a line of pumps: 3e5 Pa and 2e5 Pa give 5e5 Pa behind the second. In
        // a recycle loop a pump still counts once, since the objects reached form a set.
        spread([&](Reach& reach) { reach.added += head; });
    } else if (CompressorParameters* compressor = CompressorParametersOf(device)) {
        spread([&](Reach& reach) {
            // A compressor may heat its gas up to this limit, so the limit counts as a medium of
            // its own for what lies downstream.
            reach.medium = std::max(reach.medium, compressor->maxDischargeTemperature);
            reach.added += std::max(compressor->maxPressureIncrease, 0.0);
        });
    } else if (auto* reactor = dynamic_cast<CSimuBaseReactor*>(&device)) {
        // The index is taken before the reactor is appended below, so it is the place the reactor
        // will have in the list. Reaches keep this number, and the list must therefore not be
        // reordered.
        const std::size_t index = m_reactors.size();
        std::set<CSimuMaterial*> made;
        for (const CSimuReaction* reaction : reactor->GetReactionList())
            for (const auto& [product, coefficient] : reaction->GetProducts())
                made.insert(product);
        spread([&](Reach& reach) {
            reach.reactors.insert(index);
            reach.components.insert(made.begin(), made.end());
        });
        // The range starts inside out, from infinity down to absolute zero, so that the first
        // temperature read replaces both ends.
        m_reactors.push_back({&device, {std::numeric_limits<double>::infinity(), kAbsoluteZero}, std::move(made)});
    }
}

// Takes the lowest bubble point, at the lowest sink's pressure, of the source's liquid phases.
// Phases without a share or a composition, and those for which no bubble point is found, are
// passed over; if none is left the result is infinity, which a minimum ignores.
double CPlantValueBounds::FlashedLiquidTemperatureOf(CSimuSource& source) const
{
    double coldest = std::numeric_limits<double>::infinity();
    if (const MixPMaterialSet* phases = source.GetPhaseList())
        for (const PhaseMaterialSet& phase : *phases)
            if (phase.phase == MATERIAL_PHASE_LIQUID && phase.fraction > 0.0 && phase.composition) {
                MaterialSet vapour;
                const double boiling =
                    CalBubblePointT(phase.composition, &vapour, m_lowestSink, source.Temperature(nullptr));
                if (boiling != kNoTemperature)
                    coldest = std::min(coldest, boiling);
            }
    return coldest;
}

// Finds how cold a condensate may get when a gas dissolved in it under pressure boils off at the
// lowest sink. It tries each gas of the reach with each component that can be its solvent and
// keeps the lowest temperature, or infinity where no pair fits.
double CPlantValueBounds::FlashedCondensateTemperatureOf(const Reach& reach)
{
    const double cooled = reach.coldest;
    // A gas that stays liquid at the coldest medium and boils at the lowest
    // sink, dissolved in a component that stays liquid at both.
    const auto boilsOff = [&](CSimuMaterial* material) {
        // The equilibrium pressure is weighed by the activity: 2e5 Pa at an activity of 0.8 is
        // 1.6e5 Pa, which boils off at a sink of 1e5 Pa.
        return material->GetEquilP(cooled) * material->GetActivity(cooled) > m_lowestSink;
    };
    double coldest = std::numeric_limits<double>::infinity();
    for (const auto& [gas, pressure] : reach.gases) {
        if (gas->CannotStayLiquid(cooled) || !boilsOff(gas))
            continue;
        for (CSimuMaterial* solvent : reach.components) {
            if (solvent->CannotStayLiquid(cooled) || boilsOff(solvent))
                continue;
            // Many objects share the same media, so each flash is worked out once and kept under
            // what it depends on. The lowest sink is not part of the key, because it is settled
            // before the first flash.
            const auto key = std::tuple{solvent, gas, cooled, pressure + reach.added};
            auto found = m_condensateFlashes.find(key);
            if (found == m_condensateFlashes.end())
                found = m_condensateFlashes
                            .emplace(key, CondensateFlashTemperature(*solvent, *gas, cooled, std::get<3>(key),
                                                                     m_lowestSink))
                            .first;
            coldest = std::min(coldest, found->second);
        }
    }
    return coldest;
}

// An object that nothing reaches gets one shared, empty reach, so callers need no test for a
// missing one.
const CPlantValueBounds::Reach& CPlantValueBounds::ReachOf(const CBaseSimuObject& object) const
{
    static const Reach nothing;
    const auto found = m_reach.find(&object);
    return found != m_reach.end() ? found->second : nothing;
}

double CPlantValueBounds::MediumOf(const CBaseSimuObject& object) const
{
    return ReachOf(object).medium;
}

double CPlantValueBounds::PushOf(const CBaseSimuObject& object) const
{
    return ReachOf(object).Push();
}

// The reactors are read before the walk, so that a device is judged by this tick's reactor
// temperatures wherever it stands in the list. A second call in the same tick would take this
// tick's levels for the last tick's and so withhold the allowance for a vessel that has just
// filled.
std::vector<std::string> CPlantValueBounds::UnsoundValues()
{
    for (Reactor& reactor : m_reactors) {
        const Range now = TemperaturesOf(*reactor.device);
        // The range only widens: once a reactor has been at 600 degrees, what it sent downstream
        // may still be that hot after the reactor itself has cooled.
        reactor.reached = {std::min(reactor.reached.low, now.low), std::max(reactor.reached.high, now.high)};
    }
    std::vector<std::string> unsound;
    for (CBaseSimuObject* object : m_engine.GetSimuObjectList())
        CollectUnsound(*object, nullptr, unsound);
    return unsound;
}

// Goes by the unit first and the name second. A percentage is a level only if its name says so;
// other percentages, being Other, need only be finite.
CPlantValueBounds::Kind CPlantValueBounds::KindOf(const CSimuProperty& property)
{
    const CString& unit = property.GetUnit();
    const CString& name = property.GetName();
    Kind kind = Kind::Other;
    if (unit == "℃" || unit == "C")
        kind = Kind::Temperature;
    else if (unit == "Pa")
        kind = Kind::Pressure;
    else if (unit == "%" && (Contains(name, "液位") || Contains(name, "界位")))
        kind = Kind::Level;
    if (kind == Kind::Other)
        return kind;
    // Initial, design and maximum values, a tray's pressure drop and the
    // temperature a condenser's or reboiler's duty brings its contents to.
    for (const char* setting : {"初始", "设计", "最大", "压降", "冷凝后"})
        if (Contains(name, setting))
            return Kind::Setting;
    return kind;
}

// Spans the temperatures the object shows now. Settings are left out by their kind, so a design
// temperature does not widen a reactor's range. An object without a finite temperature gives the
// inside-out range, which leaves the range it is joined with as it was.
CPlantValueBounds::Range CPlantValueBounds::TemperaturesOf(CBaseSimuObject& object)
{
    Range span{std::numeric_limits<double>::infinity(), kAbsoluteZero};
    const auto take = [&](double value) {
        // A value that is not a number must not get into a bound; the walk over the properties
        // reports it instead.
        if (std::isfinite(value))
            span = {std::min(span.low, value), std::max(span.high, value)};
    };
    for (CSimuProperty* property : object.GetPropertySet()) {
        if (KindOf(*property) != Kind::Temperature)
            continue;
        if (auto* set = dynamic_cast<CSimuPropertyDoubleSet*>(property)) {
            if (const SimuNamedDoubles* values = set->GetOwnerValues())
                for (const auto& [name, value] : *values)
                    if (value)
                        take(*value);
        } else {
            take(property->GetData());
        }
    }
    return span;
}

// Follows the lines from their starting points to the devices they lead to, beginning with the
// device itself. It never goes against a line's direction, whatever way the flow may run.
std::set<CBaseSimuObject*> CPlantValueBounds::ReachedFrom(CSimuConnDevice& device)
{
    std::set<CBaseSimuObject*> reached{&device};
    std::vector<CSimuConnDevice*> pending{&device};
    while (!pending.empty()) {
        CSimuConnDevice* from = pending.back();
        pending.pop_back();
        for (CSimuConnPoint* point : from->GetConnPointList()) {
            CSimuStream* stream = point->GetLinkStream();
            // Only lines that start at this point lead on, and a line already in the set is not
            // followed again, which ends the search in a recycle loop.
            if (!stream || stream->GetFromConnPoint() != point || !reached.insert(stream).second)
                continue;
            CSimuConnPoint* to = stream->GetToConnPoint();
            if (CSimuConnDevice* next = to ? to->GetOwner() : nullptr; next && reached.insert(next).second)
                pending.push_back(next);
        }
    }
    return reached;
}

// Gathers the components an object may contain: its own phases, those of the lines joined to it
// and those in its composition properties. A line also asks the devices at its ends; these look
// only at their lines' phases and not back through them, so the recursion stops after one level.
MaterialSet CPlantValueBounds::HeldComponents(CBaseSimuObject& object, bool liquidOnly)
{
    MaterialSet held;
    if (auto* holder = dynamic_cast<CSimuMixPhaseMaterialHolder*>(&object))
        AddComponents(holder->GetPhaseList(), held, liquidOnly);
    if (auto* device = dynamic_cast<CSimuConnDevice*>(&object))
        for (CSimuConnPoint* point : device->GetConnPointList())
            if (CSimuStream* stream = point->GetLinkStream())
                AddComponents(stream->GetPhaseList(), held, liquidOnly);
    // A line stands at the pressure of the devices at its ends.
    if (auto* stream = dynamic_cast<CSimuStream*>(&object))
        for (CSimuConnPoint* end : {stream->GetFromConnPoint(), stream->GetToConnPoint()})
            if (CSimuConnDevice* device = end ? end->GetOwner() : nullptr)
                for (const auto& [material, present] : HeldComponents(*device, liquidOnly))
                    held[material] = present;
    for (CSimuProperty* property : object.GetPropertySet()) {
        if (auto* list = dynamic_cast<CSimuPropertyListComposition*>(property))
            AddComponents(list->GetMixPMaterialSet(), held, liquidOnly);
        // The compositions below carry no phase, so they cannot be told to be liquid.
        if (liquidOnly)
            continue;
        if (auto* composition = dynamic_cast<CSimuPropertyComposition*>(property))
            AddComponents(composition->GetMaterialSet(), held);
        if (auto* set = dynamic_cast<CSimuPropertyCompositionSet*>(property))
            if (const SimuNamedCompositions* compositions = set->GetOwnerCompositions())
                for (const auto& [name, composition] : *compositions)
                    AddComponents(composition, held);
    }
    return held;
}

// Collects what BoundsOf keeps between ticks: the object's reach, its id, what sort of object it
// is, its brim and its height. A dimension changed later is not seen while the object keeps its
// id.
CPlantValueBounds::Shape CPlantValueBounds::ShapeOf(CBaseSimuObject& object) const
{
    Shape shape;
    // The pointer may be kept, as the reaches are filled during construction and not changed after
    // it.
    if (const auto found = m_reach.find(&object); found != m_reach.end())
        shape.reach = &found->second;
    shape.id = object.GetID();
    shape.physical = dynamic_cast<CSimuConnDevice*>(&object) || dynamic_cast<CSimuStream*>(&object);
    shape.reactor = dynamic_cast<CSimuBaseReactor*>(&object) != nullptr;
    // A tower's levels are of its bottom, and a flooded tower fills up
    // towards its top.
    CSimuProperty* towerHeight = nullptr;
    CSimuProperty* bottomHeight = nullptr;
    for (CSimuProperty* property : object.GetPropertySet()) {
        if (property->GetName() == "塔高")
            towerHeight = property;
        if (property->GetName() == "塔釜高度")
            bottomHeight = property;
    }
    // A tray column without a bottom height of its own floods up from its
    // lowest pool.
    double bottom = bottomHeight ? bottomHeight->GetData() : 0.0;
    if (auto* column = dynamic_cast<CSimuTrayColumn*>(&object); column && !bottomHeight)
        for (const auto& pool : column->Pools())
            if (pool->GetBottomHeight() > 0.0)
                bottom = bottom > 0.0 ? std::min(bottom, pool->GetBottomHeight()) : pool->GetBottomHeight();
    // Levels are in per cent of the bottom's height, so a 20 m tower over a 4 m bottom has its
    // brim at 500 %. A bottom height of zero is not divided by.
    if (towerHeight && bottom > 0.0)
        shape.brim = std::max(100.0, 100.0 * towerHeight->GetData() / bottom);
    shape.height = HeightOf(object);
    // A line shows the pressure at the points of its ends.
    if (auto* stream = dynamic_cast<CSimuStream*>(&object))
        for (CSimuConnDevice* end : {stream->GetFromDevice(), stream->GetToDevice()})
            if (end)
                shape.height = std::max(shape.height, HeightOf(*end));
    return shape;
}

// Joins the kept shape with what the reactors have reached so far, so the bounds must be made anew
// for each call of UnsoundValues.
CPlantValueBounds::ObjectBounds CPlantValueBounds::BoundsOf(CBaseSimuObject& object, const ObjectBounds* parent)
{
    const auto known = m_shapes.find(&object);
    // The shapes are kept by address, and a new object may come to lie where a deleted one was;
    // the id tells the two apart.
    const Shape shape =
        known != m_shapes.end() && known->second.id == object.GetID() ? known->second : (m_shapes[&object] = ShapeOf(object));
    ObjectBounds bounds;
    bounds.object = &object;
    // A child of a device or line is judged as part of it and, having no reach of its own, takes
    // its parent's below.
    bounds.physical = shape.physical || (parent && parent->physical);
    if (!bounds.physical)
        return bounds;
    bounds.reach = shape.reach ? shape.reach : parent ? parent->reach : &ReachOf(object);
    bounds.medium = bounds.reach->medium;
    double coldest = bounds.reach->coldest;
    for (std::size_t reactor : bounds.reach->reactors) {
        bounds.medium = std::max(bounds.medium, m_reactors[reactor].reached.high);
        coldest = std::min(coldest, m_reactors[reactor].reached.low);
    }
    // Within lets both ends of a range pass, so a reactor's low end is the next number above
    // absolute zero, which makes absolute zero itself unsound.
    bounds.lowestTemperature = shape.reactor ? std::nextafter(kAbsoluteZero, 0.0) : coldest - kTemperatureTolerance;
    // With media of 127 degrees C and a reactor that has reached 327, the absolute temperatures
    // are about 400 and 600 K, and a push of 2e5 Pa becomes about 3e5 Pa below.
    bounds.push = bounds.reach->Push();
    // A reactor's reactions heat what it holds past its media, and a gas
    // heated where it stands presses harder by its absolute temperature, in
    // the reactor and on to the lines and devices it presses on.
    if (bounds.medium > bounds.reach->medium)
        bounds.push *= (bounds.medium + equipment::kKelvin) / (bounds.reach->medium + equipment::kKelvin);
    bounds.highestTemperature =
        shape.reactor ? std::numeric_limits<double>::infinity() : bounds.medium + kTemperatureTolerance;
    bounds.brim = shape.brim;
    bounds.height = shape.height;
    return bounds;
}

// Estimates how high liquid can stand over the ground from the lengths among the properties. A
// vessel of radius 1.5 m and length 6 m, raised by 2 m, gives the greater of 3 and 6, plus 2, so 8
// m.
double CPlantValueBounds::HeightOf(CBaseSimuObject& object)
{
    double tallest = 0.0;
    double elevation = 0.0;
    for (CSimuProperty* property : object.GetPropertySet()) {
        if (property->GetUnit() != "m" || !std::isfinite(property->GetData()))
            continue;
        const CString& name = property->GetName();
        const double length = std::max(property->GetData(), 0.0);
        // Tested before the others because this name also contains the character for height and
        // would otherwise be counted as a height and as an elevation.
        if (name == "离地高度")
            elevation = length;
        else if (Contains(name, "半径"))
            tallest = std::max(tallest, 2.0 * length);
        else if (Contains(name, "高") || Contains(name, "长"))
            tallest = std::max(tallest, length);
    }
    return tallest + elevation;
}

// Adds to the push the greatest vapour pressure among the condensable components and the weight of
// the heaviest liquid over the object's height. A push of 3e5 Pa, a vapour pressure of 1e5 Pa and
// 10 m of a liquid of 1000 kg/m3 give about 4.98e5 Pa. The result is kept in the bounds, so the
// components are gathered at most once per object and walk.
double CPlantValueBounds::HighestPressureOf(ObjectBounds& bounds) const
{
    if (!bounds.highestPressure) {
        double vapourPressure = 0.0;
        double density = 0.0;
        for (const auto& [material, present] : HeldComponents(*bounds.object))
            if (m_condensable.contains(material)) {
                // The vapour pressure is taken at the hottest medium and the density at the
                // coldest source, although the two do not occur together, so that the bound errs
                // on the high side.
                vapourPressure = std::max(vapourPressure, material->GetEquilP(bounds.medium));
                density = std::max(density, material->GetDensity(m_coldestSource, bounds.push, MATERIAL_PHASE_LIQUID));
            }
        // A model may hold as liquid what would not condense (a separator
        // sends to its liquid what its efficiencies do not separate), and
        // that liquid stands on the outlets below it too.
        for (const auto& [material, present] : HeldComponents(*bounds.object, true))
            density = std::max(density, material->GetDensity(m_coldestSource, bounds.push, MATERIAL_PHASE_LIQUID));
        bounds.highestPressure = bounds.push + vapourPressure + density * equipment::kGravity * bounds.height;
    }
    return *bounds.highestPressure;
}

// Gives the greatest ratio of densest to lightest that a held component's liquid has between the
// object's temperature bounds: 1000 and 900 kg/m3 give about 1.11. It is never below 1 and is kept
// in the bounds like the highest pressure.
double CPlantValueBounds::ExpansionOf(ObjectBounds& bounds)
{
    if (!bounds.expansion) {
        const double low = bounds.lowestTemperature;
        const double high = bounds.highestTemperature;
        // A reactor has no upper temperature, so the expansion of its liquid has no limit either.
        if (!std::isfinite(low) || !std::isfinite(high))
            return *(bounds.expansion = std::numeric_limits<double>::infinity());
        // The densities follow the temperature smoothly: a kelvin apart,
        // their extremes are found to a part in a million.
        const int steps = static_cast<int>(std::clamp(std::ceil(high - low), 1.0, kExpansionSamples));
        double expansion = 1.0;
        for (const auto& [material, present] : HeldComponents(*bounds.object)) {
            double densest = 0.0;
            double lightest = std::numeric_limits<double>::infinity();
            // The temperatures between the ends are tried too, as a liquid may be densest in
            // between, as water is near 4 degrees C.
            for (int step = 0; step <= steps; ++step) {
                const double density =
                    material->GetDensity(low + (high - low) * step / steps, kAtmosphere, MATERIAL_PHASE_LIQUID);
                densest = std::max(densest, density);
                lightest = std::min(lightest, density);
            }
            expansion =
                std::max(expansion, lightest > 0.0 ? densest / lightest : std::numeric_limits<double>::infinity());
        }
        bounds.expansion = expansion;
    }
    return *bounds.expansion;
}

// Gives the range a value may lie in. For a level it also moves the remembered state on, so it
// must be called once per value and tick, with a key that stays the same from tick to tick.
CPlantValueBounds::Range CPlantValueBounds::RangeOf(double value, Kind kind, ObjectBounds& bounds, const void* key)
{
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    // Infinite ends do not let everything pass: Within still turns away what is not finite.
    if (!bounds.physical)
        return {-kUnbounded, kUnbounded};
    switch (kind) {
    case Kind::Temperature: return {bounds.lowestTemperature, bounds.highestTemperature};
    case Kind::Pressure:
        // Within the push, a pressure needs no look at what the object holds.
        return {0.0, (1.0 + kPressureRounding) *
                         (value <= (1.0 + kPressureRounding) * bounds.push ? bounds.push : HighestPressureOf(bounds))};
    case Kind::Level: {
        // Stores this tick's level and gives back the last one. A level seen for the first time
        // counts as coming from an empty vessel.
        const double before = std::exchange(m_levels[key], value);
        const double brim = bounds.brim + kLevelRounding;
        // The tick in which a vessel fills may carry it a little past the
        // brim; from then on its feeds are refused, and the liquid it
        // filled with only expands as it warms.
        if (before <= equipment::kFullLevel) {
            // Overwritten on each tick that began below full, so what remains is the level at
            // which the vessel filled.
            m_filledLevels[key] = value;
            return {0.0, brim + kOverfillPerTick};
        }
        // Reached when the vessel was already full before this tick. A tower past the full level
        // but still under a brim of 500 % ends here, without a look at its liquid's expansion.
        if (value <= brim)
            return {0.0, brim};
        // Filled to 100.2 % over a brim of 100 %, with an expansion of 1.05, a vessel may show up
        // to about 105.2 %.
        return {0.0, std::max(brim, m_filledLevels[key]) * ExpansionOf(bounds) + kLevelRounding};
    }
    case Kind::Other:
    case Kind::Setting: break;
    }
    return {-kUnbounded, kUnbounded};
}

namespace {

// A missing composition has no amounts that could be wrong and counts as finite.
bool AllFinite(const MaterialSet* composition)
{
    return !composition || std::ranges::all_of(*composition, [](const auto& entry) { return std::isfinite(entry.second); });
}

// The test for a finite value is needed beside the comparisons, because infinity would fit a range
// whose ends are infinite.
bool Within(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

// Writes the object's caption, style and id, for a line its two ends, then the property with its
// entry, the value and the range it missed, so that a failure can be traced without a debugger.
std::string Described(CBaseSimuObject& object, const CSimuProperty& property, const CString& entry, double value,
                      double low, double high)
{
    std::ostringstream text;
    text << object.GetCaption().GetString();
    // A device of several kinds is named by its kind too.
    if (auto* device = dynamic_cast<CSimuConnDevice*>(&object); device && !device->GetDeviceStyle().IsEmpty())
        text << " [" << device->GetDeviceStyle().GetString() << "]";
    text << " (" << object.GetID() << ") ";
    // A line is named by its ends.
    if (auto* stream = dynamic_cast<CSimuStream*>(&object))
        for (const auto& [end, device] : {std::pair{"from", stream->GetFromDevice()}, std::pair{"to", stream->GetToDevice()}})
            if (device)
                text << end << " " << device->GetCaption().GetString() << " (" << device->GetID() << ") ";
    text << property.GetName().GetString();
    if (!entry.IsEmpty())
        text << "/" << entry.GetString();
    text << " = " << value << ", outside " << low << " .. " << high;
    return text.str();
}

} // namespace

// The children are handed the address of this call's bounds, which live until the recursion
// returns. The object's properties share the same bounds, so its highest pressure and its
// expansion are worked out at most once.
void CPlantValueBounds::CollectUnsound(CBaseSimuObject& object, const ObjectBounds* parent,
                                       std::vector<std::string>& unsound)
{
    ObjectBounds bounds = BoundsOf(object, parent);
    for (CSimuProperty* property : object.GetPropertySet())
        CollectUnsound(*property, KindOf(*property), bounds, unsound);
    for (CBaseSimuObject* child : object.GetChildSimuObjectSet())
        CollectUnsound(*child, &bounds, unsound);
}

// Takes a property apart by its type and checks each number in it. The address of the number, or
// of the property holding it, serves as the key by which a level is found again on the next tick.
void CPlantValueBounds::CollectUnsound(CSimuProperty& property, Kind kind, ObjectBounds& bounds,
                                       std::vector<std::string>& unsound)
{
    const auto check = [&](double value, Kind as, const void* key, const CString& entry) {
        if (const Range range = RangeOf(value, as, bounds, key); !Within(value, range.low, range.high))
            unsound.push_back(Described(*bounds.object, property, entry, value, range.low, range.high));
    };
    // A composition's values are its components' amounts.
    const auto checkComposition = [&](const MaterialSet* composition, const CString& entry) {
        // Amounts have no range of their own, so only those that are not finite go on to the
        // check, which then reports them.
        if (composition)
            for (const auto& [material, amount] : *composition)
                if (!std::isfinite(amount))
                    check(amount, Kind::Other, &amount, entry + "/" + material->GetCaption());
    };
    // Numbers, switches and texts hold one value and no children.
    if (property.GetDataValueType() != VALUE_OTHER) {
        check(property.GetData(), kind, &property, CString());
        return;
    }
    if (auto* set = dynamic_cast<CSimuPropertyDoubleSet*>(&property)) {
        if (const SimuNamedDoubles* values = set->GetOwnerValues())
            for (const auto& [name, value] : *values)
                if (value)
                    check(*value, kind, value, name);
    } else if (auto* compositions = dynamic_cast<CSimuPropertyCompositionSet*>(&property)) {
        if (const SimuNamedCompositions* owned = compositions->GetOwnerCompositions())
            for (const auto& [name, composition] : *owned)
                checkComposition(composition, name);
    } else if (auto* composition = dynamic_cast<CSimuPropertyComposition*>(&property)) {
        checkComposition(composition->GetMaterialSet(), CString());
    } else if (auto* list = dynamic_cast<CSimuPropertyListComposition*>(&property)) {
        if (const MixPMaterialSet* phases = list->GetMixPMaterialSet())
            for (const PhaseMaterialSet& phase : *phases) {
                // Most phases end here, before an entry name is formatted for them. Past this
                // point the fraction, the amounts or both are at fault, and the two checks below
                // report only those that are.
                if (std::isfinite(phase.fraction) && AllFinite(phase.composition))
                    continue;
                CString entry;
                entry.Format("phase %d", phase.phase);
                check(phase.fraction, Kind::Other, &phase.fraction, entry);
                checkComposition(phase.composition, entry);
            }
    } else {
        // A property of another type may have both a value and children; each child is sorted by
        // its own unit and name and not by its parent's kind.
        check(property.GetData(), kind, &property, CString());
        for (CSimuProperty* child : property.GetChildPropertySet())
            CollectUnsound(*child, KindOf(*child), bounds, unsound);
    }
}

void ExpectEveryValueSound(CPlantValueBounds& bounds, int tick)
{
    const std::vector<std::string> unsound = bounds.UnsoundValues();
    // The message is put together only on failure, so front is not called on an empty list. The
    // assertion ends this function alone; a caller that wants to stop the run must ask for a fatal
    // failure itself.
    ASSERT_TRUE(unsound.empty()) << unsound.front() << " at tick " << tick << " (and " << unsound.size() - 1
                                 << " more)";
}
