#pragma once

// A loop of forks and pass-through devices with no holdup among them (a
// recycle) solved within the tick, as a flowsheet solver iterates a torn
// line: its devices step once, in flow order, each by its own law; what
// came back round the loop to the first of them was then still what went
// round before, so the forks mix what flows into them again and every
// device hands on again, through each side it passes material through, the
// contents now reaching it as its step passed them (as they came, or with
// the share its step condensed moved to the liquid), round after round,
// until what every stream at the loop's devices carries of each component
// in each phase, and its temperature, settles: nothing circulating in the
// loop is made or lost. Where the contents it settles on are lighter than
// its lines back held when the tick's flows were found, less goes round
// (LoopCirculation.h) and they settle again.

#include "engine/core/EquipmentStepOrder.h"
#include "engine/core/SimuStreamFork.h"
#include "engine/core/StreamLineBuilder.h"

#include <span>
#include <vector>

class CSimuStream;

// Whether the loop settled within that many rounds after its devices'
// steps (and again after each lowering of what goes round, for the loops
// among `loops` whose forks it holds): no component's flow in any phase at
// its devices further than 1e-10 of the largest from where its rounds
// lead, no temperature further than 1e-6 K (however slowly they go there,
// as where nearly all of it goes round again), nor moving by more than that
// from one round to the next. One that has not hands on what it reached.
struct RecycleLoopEnds;
bool SolveRecycleLoop(std::span<const EquipmentStep> loop, std::span<const RecycleLoopEnds> loops, double dt,
                      int mostRounds);
// The temperature tolerance of that (K): in the round the solve stops at, a
// stream at the loop's devices may still move that far.
constexpr double kRecycleLoopTemperaturesSettled = 1e-6;
// The stream at a point of the loop's nth device is torn when the device
// that writes its line (the fork it starts at) steps at or after it: the
// device mixes or passes what it brought a round before the solve stops,
// so what it takes in there differs from what the stream then carries by
// as much as the stream moved in that round.
bool IsTornLoopStream(const CSimuStream& stream, std::span<const EquipmentStep> loop, std::size_t n);

// Where a loop's lines meet the rest of the plant: the lines that bring
// material into it and those that carry it off.
struct RecycleLoopEnds {
    std::vector<CSimuStreamLine*> entries;
    std::vector<CSimuStreamLine*> exits;
    // The lines that bring what went round back to a fork of the loop that
    // passes no later than the one they leave, then those into a fork that
    // sends all it takes on such lines: what circulates.
    std::vector<CSimuStreamLine*> returns;
    // The loop's first fork in step order, the first of its forks to pass:
    // what enters the loop is bounded just before it passes.
    const CSimuStreamFork* firstFork = nullptr;
    // The devices among the loop's steps that drive a line into one of its
    // forks from what reaches them (a condenser's draw-off, a tank's coil):
    // their driven lines count as entries, which the loop's bound scales
    // and the device drives again, so the forks' passes need not settle.
    std::vector<CSimuConnDevice*> drivers;
    // The lines out of each of the loop's forks.
    std::vector<std::vector<CSimuStreamLine*>> forkOutlets;
};
// The ends of each loop among the steps that step as one: one per set of
// forks material goes round between (a device with a loop through each of
// its sides steps with both).
std::vector<RecycleLoopEnds> FindRecycleLoopEnds(std::span<const EquipmentStep> loop, const StreamLineList& lines);

// Every way out of the loop is shut: behind a valve, into a device that
// takes nothing there (a full holder), or with its far end standing as high
// as the loop (no flow at the tick's pressures, which the forks cannot
// raise). Or the loop is shut in: a fork of it has every line out shut (a
// pump stopped behind the mixer), so that what goes round and leaves only
// dies away and the fork refuses what comes in; or nothing enters and
// every line back is shut, so that only what dies away on them goes round
// and nothing is left to leave.
bool RecycleLoopIsShut(const RecycleLoopEnds& ends);
// While the forks follow the inflow, no more circulates round the loop than
// its lines bringing it back carry at the tick's pressures (through their
// valves and pumps): the forks raise them no further, and what the loop
// takes in beyond that leaves it or is refused where it enters. Bounded
// before the forks' passes, unbounded after them.
void BoundRecycleLoopReturns(const RecycleLoopEnds& ends);
void UnboundRecycleLoopReturns(const RecycleLoopEnds& ends);
// After the loop's solve: each line back bounded, as before the forks
// passed, by what its volume flow carries of the contents the solve left it
// (and, into a fork that sends all back round, by what that sends on), and
// lowered to that where it carries more. True when a line was lowered.
bool BoundRecycleLoopReturnsToTheirContents(const RecycleLoopEnds& ends);
// A loop without holdup takes in what leaves it, as a fork passes on what
// it takes in: where its entries bring more than its exits carry off, the
// entries are scaled down to the exits (the loop refuses the rest where it
// enters), and where they bring less, the exits down to the entries; what
// circulates keeps circulating. The forks bound it before its first fork
// passes, once the outflows are limited, and while they follow the inflow
// too where it is shut (RecycleLoopIsShut: its exits then only carry off
// their dying flows, which what comes in could otherwise only add to what
// goes round, or what goes round only dies away).
// True when a flow changed: the forks before the loop then pass again.
bool BoundRecycleLoopFlows(const RecycleLoopEnds& ends);
// What the loop's entries bring agrees with what its exits carry off.
bool RecycleLoopFlowsAgree(const RecycleLoopEnds& ends);
