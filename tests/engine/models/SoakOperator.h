#pragma once

// The engine soak's operator: seeded actions at a plant's valves and pumps
// before every tick, each valve set to an opening a trainee can set (a
// fraction 0..1). Every 50th tick it switches every pump, and one valve
// sticks from tick 900 to tick 1500. The valves its control loops move it
// leaves to them, and every 100th tick it sets one loop's set point
// somewhere within the middle of its measuring range.

#include <random>
#include <utility>
#include <string>
#include <vector>

class CMarvoltSimuEngine;
class CSoakControls;
class CSimuValve;

// A trip the plant's trainee runs in every cycle of the operator's: the
// valves of those captions all but shut, which the operator then leaves,
// and the loop of that tag opens its valve wide by hand (MANUAL); cleared,
// the valves move again and the loop is back in AUTO.
struct SoakTrip {
    std::vector<std::string> shutValves;
    std::string openedLoop;
};

class CSoakOperator {
public:
    enum class Style {
        // Each tick one valve to a random opening.
        Random,
        // Each tick one valve shut, trickled (1 to 9 %), to a random
        // opening or wide open; and in every cycle of kCycle ticks
        // the plant is starved and shut in: from kStarved on, every feed
        // (a valve behind a source) trickles or is shut and every drain (a
        // valve before a sink) is opened wide or shut, so that drums drain
        // to near empty and heated pools boil dry, while only the valves
        // between devices move; from kShutIn on every drain is shut; from
        // kRefilled on the feeds open again and every valve moves.
        Extremes,
    };
    static constexpr int kCycle = 1200;
    static constexpr int kStarved = 400;
    static constexpr int kShutIn = 700;
    static constexpr int kRefilled = 900;
    static constexpr double kWideOpen = 1.0;
    // A plant's trip holds from kTripped to kTripCleared of every cycle,
    // clear of the stuck valve's ticks.
    static constexpr int kTripped = 500;
    static constexpr int kTripCleared = 800;
    // The opening of a valve a trip all but shuts: next to nothing passes.
    static constexpr double kAllButShut = 1e-7;

    CSoakOperator(unsigned seed, Style style, SoakTrip trip = {})
        : m_random(seed), m_style(style), m_trip(std::move(trip))
    {
    }

    void Act(CMarvoltSimuEngine& engine, CSoakControls& controls, int tick);

private:
    // Sets the valve's opening (0..1); any other is a fault of the soak.
    static void Open(CSimuValve& valve, double opening);
    // Anywhere from shut to wide open.
    double AnyOpening();
    // Each tick's opening for the valve picked.
    double Opening();
    // 1 to 9 %.
    double Trickle();
    // A trickle, or shut.
    double TrickleOrShut();
    // Sets the valves at each cycle's turn of the extremes; answers the
    // valves the tick's pick may move.
    std::vector<CSimuValve*> Cycle(const std::vector<CSimuValve*>& valves, int tick);
    // Trips the plant and clears the trip at each cycle's turn; answers
    // the valves the tick's pick may move.
    std::vector<CSimuValve*> Trip(const std::vector<CSimuValve*>& valves, CSoakControls& controls, int tick);
    // A set point within the middle of one loop's range.
    void MoveSetPoint(CSoakControls& controls);

    std::mt19937 m_random;
    Style m_style;
    SoakTrip m_trip;
};
