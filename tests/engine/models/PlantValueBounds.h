#pragma once

// The bounds a running plant's own values keep, each object's taken from
// what reaches it. Every property of every object of the engine (devices,
// streams, instruments, switches and the objects they hold) is walked with
// its children, every entry a named set offers and every component of its
// compositions:
//  - every value is finite;
//  - what reaches an object is every device upstream of it through the
//    lines (which flow from their from point to their to point only) and
//    through the devices between, whose points all exchange material or
//    heat (a heating medium reaches the contents it heats and what leaves
//    them); a line is reached by what reaches either of its ends;
//  - on devices and streams every temperature lies within
//    kTemperatureTolerance of the object's coldest and hottest media: the
//    coldest source that reaches it (a liquid it brings, let down to the
//    plant's lowest sink pressure, may boil there and cool itself to its
//    bubble point: a source is as cold as that where it is colder), or
//    ambient 20 degrees C, at which devices rest, if colder; or, colder
//    still, a liquid the plant may condense let down to its lowest sink:
//    any component reaching the object (brought by a source or made by a
//    reactor) that stays liquid there, cooled to that coldest medium under
//    a gas a source brings (or a reactor makes), at that source's pressure
//    (or the reactor's push) with the heads and rises on the way added,
//    flashed as CondensateFlashTemperature says;
//    and the hottest source or compressor
//    discharge (its maximum) that reaches it, or ambient where nothing
//    does. Reactions and combustion release or take heat, so the reactors
//    have no bounds but absolute zero, and what they reach takes the
//    coldest and hottest temperatures they reached so far as media;
//  - every level lies within 0..100 % (a tower's, whose bottom may flood up
//    the tower, within the tower's height over its bottom's, or over its
//    lowest pool's where it has no bottom height of its own). A vessel's
//    level may pass the brim in the tick in which it fills, as the vessels
//    report an overfill, by no more than kOverfillPerTick; its feeds are
//    then refused, so from then on the liquid it filled with (or, filled to
//    the brim, the brim's) only expands as it warms: by no more than the
//    largest share by which any component it holds, a liquid at the coldest
//    its media give, grows in volume up to its hottest medium (the liquid's
//    volume is the sum of its components');
//  - every pressure lies within 0 and what reaches the object can give it:
//    the strongest push (the highest pressure of the sources reaching it,
//    or of the sink it is, with the heads of the pumps and the rises of the
//    compressors reaching it added; 1 atm at least; raised, where a reactor
//    reaches it, by the ratio of the hottest the reactors reached to its
//    hottest other medium, in kelvin, as the reactions heat the gas they
//    hold), plus the highest vapour
//    pressure that any condensable component the object holds has at the
//    object's hottest medium, plus the static head of the densest of them,
//    or of the components it holds (or its lines carry) in a liquid, as a
//    liquid at the coldest source's temperature, over the object's height
//    and its elevation (a line's: those of its ends). A component is
//    condensable when its vapour pressure at the coldest source's
//    temperature is below the plant's highest push.
// A modeller's settings (initial, design and maximum values, a tray's
// pressure drop, the temperature a condenser's or reboiler's duty brings its
// contents to) are only checked to be finite.

#include "engine/thermo/MaterialSet.h"
#include "platform/afx/AfxTypes.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class CBaseSimuObject;
class CMarvoltSimuEngine;
class CSimuConnDevice;
class CSimuMaterial;
class CSimuProperty;
class CSimuSource;

class CPlantValueBounds {
public:
    // How far beyond its media a temperature may lie, degrees C (the
    // temperature solves stop within this).
    static constexpr double kTemperatureTolerance = 0.5;
    // How far past its brim a vessel's level may reach in the tick it
    // fills, percentage points. A vessel whose feed a tick could lift by
    // many points cuts it to the room above its liquid and stops at the
    // brim; the others take the feed of the tick in which they pass 99 %
    // whole, which carries the soaks' pumped storage tank up to 2.4 points
    // past it.
    static constexpr double kOverfillPerTick = 3.0;
    // Where nothing reaches an object, it rests at ambient conditions.
    static constexpr double kAmbientTemperature = 20.0;
    static constexpr double kAtmosphere = 101325.0;

    // The plant must be built; its lines, sources, sinks, pumps,
    // compressors and reactors are read here. A source whose temperature
    // swings up to a higher one while the plant runs is given with that.
    explicit CPlantValueBounds(CMarvoltSimuEngine& engine,
                               const std::unordered_map<const CSimuSource*, double>& swingsUpTo = {});

    // Every value of the plant outside its bounds, described; empty while
    // every value is sound. Call it after every tick: the reactors' hottest
    // temperatures and the levels are followed from one call to the next.
    std::vector<std::string> UnsoundValues();

    // What reaches the device or line: its hottest medium (without the
    // reactors') and its strongest push.
    double MediumOf(const CBaseSimuObject& object) const;
    double PushOf(const CBaseSimuObject& object) const;

    struct Range {
        double low;
        double high;
    };
    // The coldest and the hottest temperature the object's own values show
    // now (low above high where it shows none).
    static Range TemperaturesOf(CBaseSimuObject& object);

private:
    enum class Kind { Other, Setting, Temperature, Level, Pressure };
    // What reaches a device or a line: the hottest source or compressor
    // discharge, the highest pressure of a source (or of the sink it is),
    // the heads and rises added on the way, and the reactors (indexes into
    // m_reactors).
    struct Reach {
        double medium = kAmbientTemperature;
        double coldest = kAmbientTemperature;
        double pressure = kAtmosphere;
        double added = 0.0;
        std::set<std::size_t> reactors;
        // Each component a source brings in a gas or a reactor makes, and
        // the highest pressure of a source that brings it or pushes that
        // reactor.
        std::map<CSimuMaterial*, double> gases;
        // Every component a source brings or a reactor makes.
        std::set<CSimuMaterial*> components;

        double Push() const { return pressure + added; }
        void Merge(const Reach& other);
    };
    // How the values of the object being walked are bounded; its pressure
    // bound is found when a pressure first asks for it.
    struct ObjectBounds {
        CBaseSimuObject* object = nullptr;
        bool physical = false;
        const Reach* reach = nullptr;
        double medium = 0.0;
        double push = 0.0;
        double lowestTemperature = 0.0;
        double highestTemperature = 0.0;
        // The highest level, %.
        double brim = 100.0;
        // How high a liquid may stand in it above the ground, m.
        double height = 0.0;
        std::optional<double> highestPressure;
        // How many times its volume the liquid it holds may grow to as it
        // warms.
        std::optional<double> expansion;
    };
    static Kind KindOf(const CSimuProperty& property);
    // The device and what its outlets reach, following the lines
    // downstream through the devices between.
    static std::set<CBaseSimuObject*> ReachedFrom(CSimuConnDevice& device);
    // Every component the object holds, its compositions show or the lines
    // at its points carry; for a line, what the devices at its ends hold.
    // With liquidOnly, those it holds or they carry in a liquid.
    static MaterialSet HeldComponents(CBaseSimuObject& object, bool liquidOnly = false);
    // The tallest the object stands (its heights, lengths and diameters)
    // over its elevation, m.
    static double HeightOf(CBaseSimuObject& object);

    // Each device adds what it gives to the reach of what it reaches.
    void Spread(CSimuConnDevice& device, const std::unordered_map<const CSimuSource*, double>& swingsUpTo);
    // The coldest the source's liquid reaches boiling at the plant's lowest
    // sink pressure: its bubble point there (infinite without liquid).
    double FlashedLiquidTemperatureOf(CSimuSource& source) const;
    // The coldest a liquid condensed where that reaches, let down to the
    // plant's lowest sink pressure, may flash to.
    double FlashedCondensateTemperatureOf(const Reach& reach);
    // What does not change while a plant runs: whether the object is a
    // device or a line, a reactor, the highest level it shows and what
    // reaches it.
    struct Shape {
        DWORD id = 0;
        bool physical = false;
        bool reactor = false;
        double brim = 100.0;
        double height = 0.0;
        // Null where nothing was found to reach it (the objects a device
        // holds).
        const Reach* reach = nullptr;
    };
    Shape ShapeOf(CBaseSimuObject& object) const;
    const Reach& ReachOf(const CBaseSimuObject& object) const;
    // A child (a pump of a pump group) is bounded as the object it is part of.
    ObjectBounds BoundsOf(CBaseSimuObject& object, const ObjectBounds* parent);
    double HighestPressureOf(ObjectBounds& bounds) const;
    static double ExpansionOf(ObjectBounds& bounds);
    // The range a value of that kind keeps; key names the value from one
    // call to the next (its address).
    Range RangeOf(double value, Kind kind, ObjectBounds& bounds, const void* key);
    void CollectUnsound(CBaseSimuObject& object, const ObjectBounds* parent, std::vector<std::string>& unsound);
    void CollectUnsound(CSimuProperty& property, Kind kind, ObjectBounds& bounds, std::vector<std::string>& unsound);

    CMarvoltSimuEngine& m_engine;
    double m_coldestSource = 1e9;
    double m_lowestSink = kAtmosphere;
    double m_highestPush = kAtmosphere;
    std::set<CSimuMaterial*> m_condensable;
    // Each flash worked out, by solvent, gas, temperature and pressure.
    std::map<std::tuple<CSimuMaterial*, CSimuMaterial*, double, double>, double> m_condensateFlashes;
    // Each reactor, the coldest and hottest temperatures it reached and
    // what its reactions make.
    struct Reactor {
        CSimuConnDevice* device;
        Range reached;
        std::set<CSimuMaterial*> made;
    };
    std::vector<Reactor> m_reactors;
    // What reaches each device and line, found once.
    std::unordered_map<const CBaseSimuObject*, Reach> m_reach;
    // Every level at the last call, by its address, and the level at which
    // it last passed the full level.
    std::unordered_map<const void*, double> m_levels;
    std::unordered_map<const void*, double> m_filledLevels;
    // Found once, checked by the IDs, which the engine never reuses.
    std::unordered_map<const CBaseSimuObject*, Shape> m_shapes;
};

// Asserts that every value of the plant keeps its bounds after that tick,
// naming the first that does not.
void ExpectEveryValueSound(CPlantValueBounds& bounds, int tick);
