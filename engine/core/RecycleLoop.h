#pragma once

// A loop of forks and pass-through devices with no holdup among them (a
// recycle) solved within the tick, as a flowsheet solver iterates a torn
// line: its devices step once, in flow order, each by its own law; what
// came back round the loop to the first of them was then still what went
// round before, so the forks mix what flows into them again and every
// device that passed its contents on unchanged hands on again the contents
// now reaching it, round after round, until what every stream at the
// loop's devices carries of each component, and its temperature, settles:
// nothing circulating in the loop is made or lost.

#include "engine/core/EquipmentStepOrder.h"
#include "engine/core/SimuStreamFork.h"
#include "engine/core/StreamLineBuilder.h"

#include <span>
#include <vector>

void SolveRecycleLoop(std::span<const EquipmentStep> loop, double dt);

// Where a loop's lines meet the rest of the plant: the lines that bring
// material into it and those that carry it off.
struct RecycleLoopEnds {
    std::vector<CSimuStreamLine*> entries;
    std::vector<CSimuStreamLine*> exits;
};
RecycleLoopEnds FindRecycleLoopEnds(std::span<const EquipmentStep> loop, const StreamLineList& lines);

// Every way out of the loop is shut.
bool RecycleLoopIsShut(const RecycleLoopEnds& ends);
// A loop without holdup takes in no more than leaves it, as a fork takes
// in no more than its outlets carry off: once the outflows are limited, its
// entries are scaled down to what its exits carry.
void BoundRecycleLoopInflow(const RecycleLoopEnds& ends);
