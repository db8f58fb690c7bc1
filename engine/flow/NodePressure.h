#pragma once

// The pressure of a junction from the lines around it: each line i has the
// pressure P_i at its far end and a resistance R_i (already scaled by its
// density), and a line whose flow is fixed whatever the pressures brings Q
// in (in the branches' units, pressure over resistance). The node settles
// where the lines carry off what comes in: (Σ(P_i / R_i) + Q) / Σ(1 / R_i),
// computed with the weights w_i = Π R_j (j ≠ i) so that a line without
// resistance fixes the node at its far-end pressure.

#include <vector>

namespace flow {

struct NodeBranch {
    double farPressure; // Pa
    double resistance;  // ≥ 0
};

// That pressure over the branches with fixedInflow coming in; the one
// branch's pressure raised by fixedInflow times its resistance for a single
// one, 0 when the weights vanish (several branches without resistance) and
// nothing for none. The weights are formed from the resistances relative to
// the largest, so neither many large nor many small resistances overflow or
// vanish.
double NodePressure(const std::vector<NodeBranch>& branches, double fixedInflow = 0.0);

} // namespace flow
