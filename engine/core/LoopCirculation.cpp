/*
 * Bounds the returns of those recycle loops whose first fork steps in the given loop, then lets
 * the forks pass their inflow on until nothing changes. The result tells whether any return was
 * lowered, not whether the flows settled within the pass limit.
 */
#include "engine/core/LoopCirculation.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuStreamFork.h"

#include <algorithm>
#include <vector>

namespace {

// The passes the loop's forks may take to settle its lowered flows.
constexpr int kLoweringPasses = 1000;

bool ForkAmong(std::span<const EquipmentStep> loop, const CSimuStreamFork* fork)
{
    return std::any_of(loop.begin(), loop.end(), [fork](const EquipmentStep& step) {
        return dynamic_cast<const CSimuStreamFork*>(step.device) == fork;
    });
}

} // namespace

bool LowerCirculationToSettledContents(std::span<const EquipmentStep> loop, std::span<const RecycleLoopEnds> loops)
{
    std::vector<const RecycleLoopEnds*> here;
    for (const RecycleLoopEnds& ends : loops)
        if (ForkAmong(loop, ends.firstFork))
            here.push_back(&ends);
    bool lowered = false;
    // The call stands left of the || so that it runs for every loop, even after one was lowered.
    for (const RecycleLoopEnds* ends : here)
        lowered = BoundRecycleLoopReturnsToTheirContents(*ends) || lowered;
    for (int pass = 0; lowered && pass < kLoweringPasses; ++pass) {
        bool changed = false;
        for (const EquipmentStep& step : loop)
            if (auto* fork = dynamic_cast<CSimuStreamFork*>(step.device))
                changed = fork->PassOnInflow(ForkOutflow::FollowsInflow) || changed;
        if (!changed)
            break;
    }
    // Runs on every path, also when nothing was lowered or the passes ran out.
    for (const RecycleLoopEnds* ends : here)
        UnboundRecycleLoopReturns(*ends);
    return lowered;
}
