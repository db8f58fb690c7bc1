#pragma once

// The n-stage first-order lag (dynamic compensation) and its history.

#include <span>

class CArchive;

struct CompensateStage {
    double input = 0.0;
    double output = 0.0;
};

// A cascade of `order` first-order lags over the history, each stage moving
// its output by 1/steps of its gap per call; answers the last stage's output,
// which moves towards the input or stands, never away from it nor past it
// (the stages before it may still lead it after the input turned back).
// The history needs order + 1 stages; a larger order is cut to fit, and an
// order below 1 passes the input through.
double DoDynamicCompensate(double input, double steps, int order, std::span<CompensateStage> history);

// Every input and output of the history := value (a lag at rest there).
void SetCompensateHistory(std::span<CompensateStage> history, double value);

// count stages, each as float64 output then float64 input.
void WriteCompensateHistory(CArchive& ar, std::span<const CompensateStage> history, int count);
void ReadCompensateHistory(CArchive& ar, std::span<CompensateStage> history, int count);
