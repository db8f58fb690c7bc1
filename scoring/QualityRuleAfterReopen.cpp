// A control-loop rule graded at the end of a phase that a run was reopened
// in. The file keeps no samples: the agent holds only those taken since the
// reopening, while the grade reads the phase's last n samples. What those
// decide is graded exactly; of the samples before, only what the grade saved
// with the run says is known, and every part that hangs on the rest is given
// the least it could have earned, so the run never grades above the same
// run unsaved.
//
// Sample j counts in the phase's last n (j < unknown lies before the
// reopening); the saved grade read its own last stepsBefore samples, so its
// sample j + shift is sample j here.

#include "scoring/QualityRule.h"

#include "scoring/ScoreSystemDataAgent.h"
#include "scoring/ScoringState.h"

#include <algorithm>
#include <cmath>

void CQualityRule::CalculateScoreAfterReopen(int n, const CQualityRule& atSave, int stepsBefore)
{
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    if (!agent)
        return;
    const std::vector<double> known = agent->GetTagValues(tagIndex, n);
    if (static_cast<int>(known.size()) >= n) {
        CalculateScore(n);
        return;
    }
    if (known.empty()) {
        // Nothing since: the grade is the one the run stood with.
        TakeResults(atSave);
        return;
    }
    GradeFromBeforeTheReopening(known, n, atSave, stepsBefore);
    if (conditionTag.IsEmpty())
        return;
    // The condition that starts the settling clock may first have held
    // after the reopening: graded from the samples since, as a phase that
    // began there. The lower of the two grades stands.
    CQualityRule clockedSince = *this;
    clockedSince.CalculateScore(n);
    if (clockedSince.totalScore < totalScore)
        TakeResults(clockedSince);
}

void CQualityRule::GradeFromBeforeTheReopening(const std::vector<double>& known, int n, const CQualityRule& atSave,
                                               int stepsBefore)
{
    const int hold = holdSamples;
    if (hold < 1) {
        SetNotSteady();
        return;
    }
    const int count = static_cast<int>(known.size());
    const int unknown = n - count;
    const auto sample = [&](int j) { return known[static_cast<std::size_t>(j - unknown)]; };
    const int shift = stepsBefore - unknown;
    // The saved grade's steadiness holds whatever the condition; its times
    // and areas count from the phase's start, so only without one.
    const bool savedSteady = shift >= 0 && atSave.steady == 1;
    const bool savedTimes = savedSteady && conditionTag.IsEmpty();
    // The farthest a sample in the band lies from the set value, and the
    // farthest a settling sample lies without straying.
    const double bandEdge = std::max({upperLimit - setpoint, setpoint - lowerLimit, 0.0});
    const double farthest = std::max(bandEdge, maxDeviation);

    // The last entry into the band: after the reopening when a sample since
    // lies outside; otherwise where the saved grade puts it, or somewhere in
    // [earliest, unknown].
    int run = 0;
    while (run < count && InBand(known[static_cast<std::size_t>(count - 1 - run)]))
        ++run;
    const bool leftSince = run < count;
    int entered = -1;
    int earliest = 0;
    if (leftSince)
        entered = n - run;
    else if (savedTimes)
        entered = std::max(0, atSave.settlingTime - shift);
    else if (shift >= 0 && atSave.steady == 0 && conditionTag.IsEmpty())
        // Not steady at the save: it entered within the hold window before.
        earliest = std::max(0, stepsBefore - hold + 1 - shift);

    const bool steadyNow = leftSince ? run >= hold : savedSteady || count >= hold;
    if (!steadyNow) {
        SetNotSteady();
        return;
    }
    steady = 1;

    // The steady window: H samples from the entry.
    if (leftSince) {
        double area = 0.0;
        for (int j = entered; j < entered + hold; ++j)
            area += Deviation(sample(j));
        staticResult = StaticResultFor(area);
    } else if (savedTimes && atSave.settlingTime >= shift) {
        staticResult = atSave.staticResult;
    } else if (savedTimes) {
        // Entered with the saved grade's first sample, which is not read
        // here: the window ends later by as many samples.
        const double bandWidth = upperLimit - lowerLimit;
        double added = 0.0;
        for (int j = std::max(0, hold - (shift - atSave.settlingTime)); j < hold; ++j)
            added += j >= unknown ? Deviation(sample(j)) : bandEdge;
        staticResult = policy == 1 && bandWidth > 0.0 && atSave.staticResult > 0.0
                           ? std::max(0.0, atSave.staticResult - added * steadyScore / (bandWidth * hold))
                           : 0.0;
    } else {
        // The window starts at the earliest entry: the most samples before,
        // each at the band's edge.
        const int before = std::min(hold, unknown - earliest);
        double area = before * bandEdge;
        for (int j = unknown; j < std::min(n, unknown + hold - before); ++j)
            area += Deviation(sample(j));
        staticResult = StaticResultFor(area);
    }

    // Counted from the phase's start, the settling time is never shorter
    // than from a condition's.
    if (GradeBySettlingTimeAlone(entered >= 0 ? entered : unknown))
        return;

    double settlingArea = 0.0;
    bool strayed = false;
    for (int j = unknown; j < settlingTime; ++j) {
        const double d = Deviation(sample(j));
        settlingArea += d;
        strayed = strayed || d > maxDeviation;
    }
    const double windowLength = std::floor(maxSettlingTime);
    // What the saved grade says of the dynamic window before the reopening:
    // its deviation at most, or nothing (then it earns no more than 0).
    const bool savedDynamic =
        savedTimes && atSave.settlingTime <= maxSettlingTime && (!leftSince || bandEdge <= maxDeviation);
    const bool savedStrayed = savedDynamic && atSave.settlingTime > 0 &&
                              atSave.dynamicResult != DynamicResultFor(atSave.deviationArea);
    if (strayed || savedStrayed) {
        dynamicResult = 0.0;
        deviationArea = settlingArea + std::min(unknown, settlingTime) * farthest;
        Finish();
        return;
    }
    if (!savedDynamic) {
        deviationArea = windowLength * farthest;
        dynamicResult = std::min(0.0, DynamicResultFor(deviationArea));
        Finish();
        return;
    }
    double area = 0.0;
    if (atSave.settlingTime == 0) {
        // In the band from the first sample on.
        area = std::min(static_cast<double>(unknown), windowLength) * bandEdge;
    } else {
        // The saved window, and the samples it ends before here, all in the
        // band.
        const double later = std::max(0.0, std::min<double>(stepsBefore, windowLength + shift) - windowLength);
        area = atSave.deviationArea + later * bandEdge;
    }
    for (int j = unknown; j < n && j < windowLength; ++j)
        area += Deviation(sample(j));
    if (windowLength > n)
        area += (windowLength - n) * Deviation(known.back());
    deviationArea = area;
    dynamicResult = DynamicResultFor(area);
    Finish();
}
