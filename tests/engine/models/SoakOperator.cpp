/*
 * Plays a seeded operator on a plant: each tick it gathers the valves no loop moves, applies the
 * trip and the starving cycle when their turn comes, and then sets one valve picked at random.
 * Each stage hands the next a narrower list, so a valve held by a trip or by the cycle is out of
 * the pick's reach. Scheduled moves happen only on the exact tick of their phase, so Act has to be
 * called for every tick in order. All random choices draw on one generator, so adding or removing
 * a draw changes every later action of a seed.
 */
#include "tests/engine/models/SoakOperator.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "tests/engine/models/SoakControls.h"
#include "tests/engine/models/SoakPlants.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuValve.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kTopLevel = 0xFFFFFFFF;

// The valves no control loop moves.
std::vector<CSimuValve*> ValvesOf(CMarvoltSimuEngine& engine, const CSoakControls& controls)
{
    std::vector<CSimuValve*> valves;
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        if (auto* valve = dynamic_cast<CSimuValve*>(device); valve && !controls.Moves(*valve))
            valves.push_back(valve);
    // Sorting by ID makes a seed's picks, and the valve that sticks, independent of the order of
    // the device list.
    std::sort(valves.begin(), valves.end(), [](auto* a, auto* b) { return a->GetID() < b->GetID(); });
    return valves;
}

// A feed: the line into the valve comes from a source.
bool IsFeed(CSimuValve& valve)
{
    // A valve with no line on this side is not a feed.
    const CSimuStream* in = valve.GetConnPointByIndex(0)->GetLinkStream();
    return in && dynamic_cast<CSimuSource*>(in->GetFromDevice());
}

// A drain: the line out of the valve goes to a sink.
bool IsDrain(CSimuValve& valve)
{
    const CSimuStream* out = valve.GetConnPointByIndex(1)->GetLinkStream();
    return out && dynamic_cast<CSimuSink*>(out->GetToDevice());
}

} // namespace

void CSoakOperator::Act(CMarvoltSimuEngine& engine, CSoakControls& controls, int tick)
{
    const std::vector<CSimuValve*> valves = ValvesOf(engine, controls);
    // The trip comes before the cycle, so that the cycle cannot reopen a valve the trip has all
    // but shut.
    const std::vector<CSimuValve*> untripped = Trip(valves, controls, tick);
    const std::vector<CSimuValve*> movable = m_style == Style::Extremes ? Cycle(untripped, tick) : untripped;
    // Needs at least one movable valve, as the upper bound is the count less one.
    std::uniform_int_distribution<std::size_t> pick(0, movable.size() - 1);
    CSimuValve* valve = movable[pick(m_random)];
    Open(*valve, Opening());
    if (tick % 50 == 49)
        for (CSimuConnDevice* device : engine.GetSimuDeviceList())
            if (auto* pump = dynamic_cast<CSimuPump*>(device))
                pump->SetRunning(!pump->IsRunning());
    // Ticks 900 and 1500 are counted from the start of the run, not within a cycle, so the fault
    // comes once. The trips hold over ticks 500 to 799 and 1700 to 1999, either side of it. The
    // valve is the one with the lowest ID in the full list, whatever the trip or cycle withholds.
    if (tick == 900)
        engine.SetFaultByIDandIndex(valves.front()->GetID(), kTopLevel, CSimuValve::Stuck);
    if (tick == 1500)
        engine.ClearFaultState();
    if (tick % 100 == 99 && controls.Count() > 0)
        MoveSetPoint(controls);
}

void CSoakOperator::MoveSetPoint(CSoakControls& controls)
{
    std::uniform_int_distribution<std::size_t> pick(0, controls.Count() - 1);
    CSLPIDCtrlModule& controller = controls.Controller(pick(m_random));
    const double share = std::uniform_real_distribution<double>(0.3, 0.7)(m_random);
    // With a range of 1e5 to 2e5, shares of 0.3 to 0.7 give set points from 1.3e5 to 1.7e5, clear
    // of both ends.
    controller.SetSP(controller.GetPVLow() + share * (controller.GetPVHigh() - controller.GetPVLow()));
}

void CSoakOperator::Open(CSimuValve& valve, double opening)
{
    valve.SetOpening(TraineeOpening(opening));
}

// Without valves to shut there is no trip at all, and the named loop is left alone too. Clearing
// puts the loop back in AUTO but does not reopen the valves: they stay all but shut until a later
// pick or the cycle moves them.
std::vector<CSimuValve*> CSoakOperator::Trip(const std::vector<CSimuValve*>& valves, CSoakControls& controls,
                                              int tick)
{
    if (m_trip.shutValves.empty())
        return valves;
    const int phase = tick % kCycle;
    for (std::size_t n = 0; n < controls.Count(); ++n) {
        CSLPIDCtrlModule& loop = controls.Controller(n);
        if (loop.GetTag().str() != m_trip.openedLoop)
            continue;
        if (phase == kTripped) {
            // MANUAL comes first, so that the loop's own control action does not replace the
            // output set next.
            loop.SetMode(SL_MODE_MANUAL);
            loop.SetOP(loop.GetOPHigh());
        }
        if (phase == kTripCleared)
            loop.SetMode(SL_MODE_AUTO);
    }
    if (phase < kTripped || phase >= kTripCleared)
        return valves;
    std::vector<CSimuValve*> untripped;
    for (CSimuValve* valve : valves) {
        // Valves are matched by caption among those no loop moves, so a caption of a loop's valve
        // would have no effect here.
        if (std::ranges::find(m_trip.shutValves, valve->GetCaption().str()) == m_trip.shutValves.end())
            untripped.push_back(valve);
        else if (phase == kTripped)
            Open(*valve, kAllButShut);
    }
    return untripped;
}

double CSoakOperator::AnyOpening()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}

double CSoakOperator::Opening()
{
    if (m_style == Style::Random)
        return AnyOpening();
    // Both bounds are included, so each of the four cases has a one in four chance.
    switch (std::uniform_int_distribution<int>(0, 3)(m_random)) {
    case 0: return 0.0;
    case 1: return Trickle();
    case 2: return AnyOpening();
    default: return kWideOpen;
    }
}

double CSoakOperator::Trickle()
{
    return std::uniform_real_distribution<double>(0.01, 0.09)(m_random);
}

double CSoakOperator::TrickleOrShut()
{
    return std::bernoulli_distribution(0.5)(m_random) ? Trickle() : 0.0;
}

// Phases repeat every 1200 ticks, so tick 1600 is phase 400 and starves the plant again. At
// kRefilled only the feeds are opened; a drain shut at kShutIn stays shut until a pick moves it.
std::vector<CSimuValve*> CSoakOperator::Cycle(const std::vector<CSimuValve*>& valves, int tick)
{
    const int phase = tick % kCycle;
    for (CSimuValve* valve : valves) {
        if (IsFeed(*valve) && phase == kStarved)
            Open(*valve, TrickleOrShut());
        if (IsFeed(*valve) && phase == kRefilled)
            Open(*valve, AnyOpening());
        if (IsDrain(*valve) && phase == kStarved)
            Open(*valve, std::bernoulli_distribution(0.5)(m_random) ? kWideOpen : 0.0);
        if (IsDrain(*valve) && phase == kShutIn)
            Open(*valve, 0.0);
    }
    // From phase 400 to 899 feeds and drains are kept from the pick, which could otherwise undo
    // the starving or the shutting in.
    if (phase < kStarved || phase >= kRefilled)
        return valves;
    std::vector<CSimuValve*> between;
    std::ranges::copy_if(valves, std::back_inserter(between), [](CSimuValve* valve) {
        return !IsFeed(*valve) && !IsDrain(*valve);
    });
    // A plant with no valve between devices falls back to the whole list, as the pick cannot work
    // on an empty one.
    return between.empty() ? valves : between;
}
