/*
 * Balances a junction as a weighted mean of the far-end pressures, lifted by the fixed inflow;
 * products replace the reciprocals, so a zero resistance is never a divisor.
 */
#include "engine/flow/NodePressure.h"

#include "engine/flow/FlowLaws.h"

#include <algorithm>
#include <cmath>

namespace flow {

double NodePressure(const std::vector<NodeBranch>& branches, double fixedInflow)
{
    if (branches.empty())
        return 0.0;
    if (branches.size() == 1)
        return branches.front().farPressure + fixedInflow * branches.front().resistance;
    double largest = 0.0;
    for (const NodeBranch& branch : branches)
        largest = std::max(largest, branch.resistance);
    const double scale = largest > 0.0 ? largest : 1.0;
    double weightedSum = 0.0;
    double weightSum = 0.0;
    // Π R_j over all branches, relative to the scale: the fixed inflow's weight.
    double every = scale;
    // Branches (100, 2) and (40, 4) have scale 4 and weights 1 and 0.5, so 120 / 1.5 = 80; an
    // inflow of 3 adds 3 · 2 and gives 84.
    for (std::size_t i = 0; i < branches.size(); ++i) {
        double weight = 1.0;
        for (std::size_t j = 0; j < branches.size(); ++j)
            if (j != i)
                weight *= branches[j].resistance / scale;
        weightedSum += weight * branches[i].farPressure;
        weightSum += weight;
        every *= branches[i].resistance / scale;
    }
    weightedSum += fixedInflow * every;
    if (std::fabs(weightSum) < kZero)
        return 0.0;
    return weightedSum / weightSum;
}

} // namespace flow
