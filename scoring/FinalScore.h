#pragma once

// The final score of an exercise: over all phases, each operation rule's
// total score times the phase's operation weight, plus the phase's rule
// weight times the control-loop and safety rules' scores (except those
// scored by hand) and the accumulation rules' scores (except those that only
// sum).

#include "scoring/ScorePhase.h"

#include <vector>

double ComputeFinalScore(const std::vector<ScorePhase>& phases);
