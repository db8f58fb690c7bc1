#pragma once

// The bounds a running plant's own values keep, taken from the plant. Every
// property of every object of the engine (devices, streams, instruments,
// switches and the objects they hold) is walked with its children, every
// entry a named set offers and every component of its compositions:
//  - every value is finite;
//  - on devices and streams every temperature lies above absolute zero and
//    at most kTemperatureTolerance above the hottest medium: the hottest
//    source of the plant. Reactions and combustion release heat, so the
//    reactors have no upper bound, and what their outlets reach (lines,
//    pass-through elements, equipment, sinks) takes the hottest temperature
//    those reactors reached so far as its medium;
//  - every level lies within 0..100 % (a tower's, whose bottom may flood up
//    the tower, within the tower's height over its bottom's). A vessel's
//    level may pass the brim in the tick in which it fills, as the vessels
//    report an overfill; its feeds are then refused, so above the brim it
//    rises by no more than kExpansionPerTick, its liquid's expansion;
//  - every pressure lies within 0 and what the plant can give it: the
//    highest push (the highest source pressure with the heads of all pumps
//    added) plus the highest vapour pressure that any condensable component
//    the object holds has at its hottest medium's temperature. A component
//    is condensable when its vapour pressure at the coldest source's
//    temperature is below the highest push.
// A modeller's settings (initial, design and maximum values, a tray's
// pressure drop) are only checked to be finite.

#include "engine/thermo/MaterialSet.h"
#include "platform/afx/AfxTypes.h"

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CBaseSimuObject;
class CMarvoltSimuEngine;
class CSimuConnDevice;
class CSimuMaterial;
class CSimuProperty;

class CPlantValueBounds {
public:
    // How far above its hottest medium a temperature may lie, degrees C
    // (the temperature solves stop within this).
    static constexpr double kTemperatureTolerance = 0.5;
    // How far a full vessel's level may rise in a tick as its liquid warms
    // and expands, percentage points.
    static constexpr double kExpansionPerTick = 0.1;

    // The plant must be built; sources, pumps and reactors are read here.
    explicit CPlantValueBounds(CMarvoltSimuEngine& engine);

    // Every value of the plant outside its bounds, described; empty while
    // every value is sound. Call it after every tick: the reactors' hottest
    // temperatures and the levels are followed from one call to the next.
    std::vector<std::string> UnsoundValues();

    double HottestSource() const { return m_hottestSource; }
    double HighestPush() const { return m_highestPush; }

private:
    enum class Kind { Other, Setting, Temperature, Level, Pressure };
    // How the values of the object being walked are bounded; its pressure
    // bound is found when a pressure first asks for it.
    struct ObjectBounds {
        CBaseSimuObject* object = nullptr;
        bool physical = false;
        double medium = 0.0;
        double highestTemperature = 0.0;
        // The highest level, %.
        double brim = 100.0;
        std::optional<double> highestPressure;
    };
    struct Range {
        double low;
        double high;
    };

    static Kind KindOf(const CSimuProperty& property);
    // The hottest temperature the object's own values show now.
    static double HottestTemperatureOf(CBaseSimuObject& object);
    // What the device's outlets reach, following the lines downstream.
    static std::set<CBaseSimuObject*> ReachedFrom(CSimuConnDevice& device);
    // Every component the object holds, its compositions show or the lines
    // at its points carry; for a line, what the devices at its ends hold.
    static MaterialSet HeldComponents(CBaseSimuObject& object);

    // What does not change while a plant runs: whether the object is a
    // device or a line, a reactor, and the highest level it shows.
    struct Shape {
        DWORD id = 0;
        bool physical = false;
        bool reactor = false;
        double brim = 100.0;
    };
    static Shape ShapeOf(CBaseSimuObject& object);
    ObjectBounds BoundsOf(CBaseSimuObject& object);
    double HottestMediumOf(CBaseSimuObject& object) const;
    double HighestPressureOf(ObjectBounds& bounds) const;
    // The range a value of that kind keeps; key names the value from one
    // call to the next (its address).
    Range RangeOf(double value, Kind kind, ObjectBounds& bounds, const void* key);
    void CollectUnsound(CBaseSimuObject& object, std::vector<std::string>& unsound);
    void CollectUnsound(CSimuProperty& property, Kind kind, ObjectBounds& bounds, std::vector<std::string>& unsound);

    CMarvoltSimuEngine& m_engine;
    double m_hottestSource = -273.15;
    double m_coldestSource = 1e9;
    double m_highestPush = 0.0;
    std::set<CSimuMaterial*> m_condensable;
    // Each reactor, the hottest temperature it reached, and what its
    // outlets reach.
    struct Reactor {
        CSimuConnDevice* device;
        double hottest;
        std::set<CBaseSimuObject*> reached;
    };
    std::vector<Reactor> m_reactors;
    // Every level at the last call, by its address.
    std::unordered_map<const void*, double> m_levels;
    // Found once, checked by the IDs, which the engine never reuses.
    std::unordered_map<const CBaseSimuObject*, Shape> m_shapes;
};

// Asserts that every value of the plant keeps its bounds after that tick,
// naming the first that does not.
void ExpectEveryValueSound(CPlantValueBounds& bounds, int tick);
