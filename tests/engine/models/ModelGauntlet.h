#pragma once

// The gauntlet every holding and pass-through model runs: the model on its
// own or between tees, fed, drained and heated or cooled through valves,
// driven into one extreme state after a run-in (drained to a leftover,
// filled past its brim, fed a trickle, shut in while heated, its valves
// slammed, its feed switching composition or swinging in temperature,
// emptied and refilled again and again, returned to its cold state between
// ticks). A model joins by one row: how it is made and which of its points
// take feeds, media and products.

#include "tests/engine/models/PlantValueBounds.h"
#include "tests/support/EnginePlantBuilder.h"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <vector>

class CMarvoltSimuEngine;

// A source's entry of that material in the liquid or in the gas, at that
// share.
inline CEnginePlantBuilder::SourceEntry AsLiquid(UINT material, double fraction)
{
    return {MATERIAL_PHASE_LIQUID, material, fraction};
}

inline CEnginePlantBuilder::SourceEntry AsGas(UINT material, double fraction)
{
    return {MATERIAL_PHASE_GAS, material, fraction};
}

// What a source supplies: its pressure (Pa), temperature (degrees C) and
// contents.
struct GauntletStream {
    double pressure;
    double temperature;
    std::vector<CEnginePlantBuilder::SourceEntry> contents;
};

// A stream into one of the model's points through a valve.
struct GauntletInlet {
    std::size_t point;
    GauntletStream stream;
};

// A heating or cooling medium: into one point through a valve, out of
// another straight to a sink.
struct GauntletMedium {
    std::size_t in;
    std::size_t out;
    GauntletStream stream;
};

struct GauntletModel {
    const char* name;
    // Adds the model, set up to run, to the plant.
    CSimuConnDevice* (*add)(CEnginePlantBuilder& plant);
    // The feed whose composition switches; between tees it comes through
    // the first.
    GauntletInlet feed;
    // What the feed switches to.
    std::vector<CEnginePlantBuilder::SourceEntry> switched;
    // The model's other feeds.
    std::vector<GauntletInlet> otherFeeds;
    std::vector<GauntletMedium> media;
    // The points the model's products leave by, each through a valve to
    // the atmosphere; between tees the first leaves into the second.
    std::vector<std::size_t> products;
    // Every valve's opening in normal running, %.
    double opening = 20.0;
};
void PrintTo(const GauntletModel& model, std::ostream* out);

enum class GauntletPlacement {
    Alone,
    // Its feed comes through a tee whose other branch drains, and its first
    // product leaves into a tee whose two branches drain.
    BetweenTees,
};

enum class GauntletState {
    // Feeds shut, drains wide open and widened, media on.
    DrainedToALeftover,
    // Feeds wide open and widened, drains shut, media on.
    FilledPastItsBrim,
    // Feeds at a millionth of their full flow.
    FedATrickle,
    // Feeds and drains shut, media on.
    ShutInWhileHeated,
    // Every valve shut and wide open on alternate ticks.
    ValvesSlammed,
    // The feed switches composition every few ticks.
    FeedSwitching,
    // The feed's temperature 300 K above its own on every other tick.
    FeedTemperatureSwinging,
    // Drained with its drains wide open and widened, then filled with its
    // feeds wide open and widened, again and again.
    EmptiedAndRefilled,
    // Every few ticks the plant returns to its cold state ("模型回冷态")
    // before the tick and is started again at once: its valves at their
    // opening and every machine and burner switched on.
    ResetToTheColdState,
};

// What of the plant is made first, between tees: the tee its feed comes
// through, the model, the tee its first product leaves into. A device
// made earlier steps earlier among those that do not feed one another, and
// its forks sweep their pressures earlier.
enum class GauntletPart { FeedTee, Model, ProductTee };
using GauntletOrder = std::array<GauntletPart, 3>;
inline constexpr GauntletOrder kModelFirst{GauntletPart::Model, GauntletPart::FeedTee, GauntletPart::ProductTee};

// Their names, for the tests that take them as parameters.
void PrintTo(GauntletPlacement placement, std::ostream* out);
void PrintTo(GauntletState state, std::ostream* out);

// The model's plant: built on a published engine, worked into a state.
class CModelGauntlet {
public:
    CModelGauntlet(CMarvoltSimuEngine& engine, const GauntletModel& model, GauntletPlacement placement,
                   const GauntletOrder& order = kModelFirst);

    // Sets the plant's valves and feed for that tick of the state (0 its
    // first); before the state the plant runs with every valve at the
    // model's opening. True when it returned the plant to its cold state.
    bool Act(GauntletState state, int tick);
    // The bounds of the plant's values in that state, its feed as hot as
    // the state brings it.
    CPlantValueBounds BoundsIn(GauntletState state);
    // The model the plant was built round.
    CSimuConnDevice* Model() const { return m_device; }

private:
    // Every valve of a role to that opening, %.
    static void Open(const std::vector<CSimuValve*>& valves, double opening);
    // Every valve of a role to a hundred times a valve's usual Kv.
    static void Widen(const std::vector<CSimuValve*>& valves);
    // Through a new drain valve to the atmosphere.
    void Drain(CSimuConnPoint* from);
    // The cold state, then every machine and burner of the plant switched
    // on as an operator starts them again.
    void ResetAndStartAgain();

    CEnginePlantBuilder m_plant;
    const GauntletModel& m_model;
    CSimuConnDevice* m_device = nullptr;
    CSimuSource* m_feedSource = nullptr;
    std::vector<CSimuValve*> m_feeds;
    std::vector<CSimuValve*> m_drains;
    std::vector<CSimuValve*> m_media;
};
