/*
 * Runs an input through a cascade of first-order lags whose state lives in the caller's history,
 * and resets or archives that state. A call updates the stages in order, each feeding its new
 * output to the next, then limits the last one.
 */
#include "engine/thermo/DynamicCompensation.h"

#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstddef>

namespace {

std::size_t StagesToVisit(std::size_t available, int count)
{
    // Tested before the cast, since a negative count would turn into a huge unsigned one.
    return count <= 0 ? 0 : std::min(available, static_cast<std::size_t>(count));
}

} // namespace

void SetCompensateHistory(std::span<CompensateStage> history, double value)
{
    std::fill(history.begin(), history.end(), CompensateStage{value, value});
}

double DoDynamicCompensate(double input, double steps, int order, std::span<CompensateStage> history)
{
    if (order < 1 || history.size() < 2) {
        return input;
    }
    // One stage is kept free to receive the last output: 3 stages with order 5 leave 2 usable.
    const int usable = static_cast<int>(std::min(static_cast<std::size_t>(order), history.size() - 1));
    // Saved before the loop overwrites it, as the clamp below needs the previous output.
    const double stood = history[usable - 1].output;
    history[0].input = input;
    for (int i = 0; i < usable; ++i) {
        CompensateStage& stage = history[i];
        // With steps = 4, an input of 8 moves a first output from 0 to 2 and a second from 0 to
        // 0.5 in the same call.
        stage.output += (stage.input - stage.output) / steps;
        stage.input = stage.output;
        history[i + 1].input = stage.output;
    }
    // The stages before the last still lead it after the input turned back:
    // the output moves towards the input or stands, never away from it nor
    // past it.
    CompensateStage& last = history[usable - 1];
    // If the output stood at 5, the input is 3 and the loop gave 6, the range [3, 5] holds it at
    // 5.
    last.output = std::clamp(last.output, std::min(stood, input), std::max(stood, input));
    last.input = last.output;
    history[usable].input = last.output;
    return last.output;
}

void WriteCompensateHistory(CArchive& ar, std::span<const CompensateStage> history, int count)
{
    for (std::size_t i = 0; i < StagesToVisit(history.size(), count); ++i) {
        ar << history[i].output << history[i].input;
    }
}

void ReadCompensateHistory(CArchive& ar, std::span<CompensateStage> history, int count)
{
    for (std::size_t i = 0; i < StagesToVisit(history.size(), count); ++i) {
        ar >> history[i].output >> history[i].input;
    }
}
