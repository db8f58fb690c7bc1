/*
 * Grades one variable's samples in three parts, steadiness, settling time and deviation on the
 * way, which add up to totalScore. CalculateScore reads the samples from the data agent and first
 * decides steadiness; a rule that is not steady gets no further. The measures it leaves in
 * settlingTime and deviationArea are what RegradeAfterEdit later uses to grade an edited rule
 * without the samples. Each path through the grading ends in Finish, directly or through a helper,
 * once all three parts are set.
 */
#include "scoring/QualityRule.h"

#include "platform/afx/Archive.h"
#include "scoring/ConditionRelation.h"
#include "scoring/EditedAfterRun.h"
#include "scoring/ScoreSystemDataAgent.h"
#include "scoring/ScorePolicy.h"
#include "scoring/ScoringState.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CQualityRule, CObject, VERSIONABLE_SCHEMA | 0)

void CQualityRule::Serialize(CArchive& ar)
{
    // The order of the fields is the file format, so both lists must change together. unanswered
    // is not written.
    if (ar.IsStoring()) {
        ar << name << tagName << tagIndex << setpoint << upperLimit << lowerLimit << holdSamples << totalScore
           << steadyScore << staticResult << policy << deviationArea << settlingTime << manualOnly << steady
           << conditionValue << conditionRelation << conditionTag << conditionTagIndex << maxSettlingTime
           << maxDeviation << settlingScore << dynamicScore << settlingResult << dynamicResult;
        return;
    }
    // Read into a temporary, so an archive exception halfway leaves this rule as it was. The copy
    // also sets unanswered back to false.
    CQualityRule read;
    ar >> read.name >> read.tagName >> read.tagIndex >> read.setpoint >> read.upperLimit >> read.lowerLimit >>
        read.holdSamples >> read.totalScore >> read.steadyScore >> read.staticResult >> read.policy >>
        read.deviationArea >> read.settlingTime >> read.manualOnly >> read.steady >> read.conditionValue >>
        read.conditionRelation >> read.conditionTag >> read.conditionTagIndex >> read.maxSettlingTime >>
        read.maxDeviation >> read.settlingScore >> read.dynamicScore >> read.settlingResult >> read.dynamicResult;
    CopyFrom(read);
}

void CQualityRule::CopyFrom(const CQualityRule& other)
{
    *this = other;
}

void CQualityRule::Reset()
{
    unanswered = false;
    totalScore = 0.0;
    steady = 0;
    staticResult = 0.0;
    dynamicResult = 0.0;
    settlingResult = 0.0;
    settlingTime = kNoSettlingTime;
    deviationArea = kNoDeviationArea;
}

// Leaves unanswered and the rule's own settings alone, unlike CopyFrom, which takes over
// everything.
void CQualityRule::TakeResults(const CQualityRule& other)
{
    totalScore = other.totalScore;
    steady = other.steady;
    staticResult = other.staticResult;
    settlingResult = other.settlingResult;
    dynamicResult = other.dynamicResult;
    settlingTime = other.settlingTime;
    deviationArea = other.deviationArea;
}

// The policy and the three part scores are left out on purpose: they only scale results, which
// RegradeAfterEdit can work out again from the stored measures.
bool CQualityRule::MeasuresAsIn(const CQualityRule& other) const
{
    return tagName == other.tagName && setpoint == other.setpoint && upperLimit == other.upperLimit &&
           lowerLimit == other.lowerLimit && holdSamples == other.holdSamples && conditionTag == other.conditionTag &&
           conditionRelation == other.conditionRelation && conditionValue == other.conditionValue &&
           maxSettlingTime == other.maxSettlingTime && maxDeviation == other.maxDeviation;
}

void CQualityRule::RegradeAfterEdit(const CQualityRule& before)
{
    TakeResults(before);
    // The steady part's share of its score is known only from a share
    // that was earned.
    const bool shareKnown = policy != kPolicyGive || (before.policy == kPolicyGive && before.steadyScore > 0.0);
    // Once set, the mark survives further edits, even one that restores the old limits. A steady
    // run under another policy stored a steady part of 0, which gives no share to scale if the
    // policy becomes kPolicyGive.
    unanswered = before.unanswered || !MeasuresAsIn(before) || (steady == 1 && !shareKnown);
    if (unanswered) {
        staticResult = policy == kPolicyGive ? WithinRange(staticResult, 0.0, steadyScore)
                                             : WithinRange(staticResult, -steadyScore, 0.0);
        settlingResult = WithinRange(settlingResult, 0.0, settlingScore);
        // Capped only from above, because DynamicResultFor can give a negative result.
        dynamicResult = std::min(dynamicResult, dynamicScore);
        Finish();
        return;
    }
    if (steady == 0) {
        SetNotSteady();
        return;
    }
    // 8 earned of 10 becomes 4 when the score is now 5. shareKnown guarantees that
    // before.steadyScore is above 0 here.
    staticResult = policy == kPolicyGive ? before.staticResult / before.steadyScore * steadyScore : 0.0;
    settlingResult = SettlingResultFor(settlingTime);
    // The dynamic part as its branch left it: beyond the longest settling
    // time, settled at once, strayed beyond the deviation, or its window.
    if (settlingTime > maxSettlingTime)
        dynamicResult = 0.0;
    else if (settlingTime == 0)
        dynamicResult = dynamicScore;
    else if (before.dynamicResult == before.DynamicResultFor(deviationArea))
        dynamicResult = DynamicResultFor(deviationArea);
    else
        dynamicResult = 0.0;
    Finish();
}

// Under kPolicyGive the rule merely earns nothing; under any other policy the whole steadyScore is
// deducted, so the total becomes -steadyScore.
void CQualityRule::SetNotSteady()
{
    staticResult = policy == kPolicyGive ? 0.0 : -steadyScore;
    steady = 0;
    settlingResult = 0.0;
    settlingTime = kNoSettlingTime;
    dynamicResult = 0.0;
    deviationArea = kNoDeviationArea;
    Finish();
}

bool CQualityRule::InBand(double x) const
{
    return lowerLimit <= x && x <= upperLimit;
}

double CQualityRule::Deviation(double x) const
{
    return std::fabs(x - setpoint);
}

// The share falls with the summed deviation: a band 10 wide, 100 samples and an area of 200 give 1
// - 200 / 1000 = 0.8, so 8 of 10 points. Other policies only deduct for an unsteady end, hence 0
// here.
double CQualityRule::StaticResultFor(double steadyArea) const
{
    if (policy != kPolicyGive)
        return 0.0;
    const double bandWidth = upperLimit - lowerLimit;
    const int hold = holdSamples;
    // A band of no width (only a damaged file has one) earns the score
    // only for samples right on the set value, the limit of the formula.
    const double share = bandWidth > 0.0 ? 1.0 - steadyArea / (bandWidth * hold) : (steadyArea == 0.0 ? 1.0 : 0.0);
    return std::max(0.0, share * steadyScore);
}

// Falls in a straight line to 0 at the longest settling time: 450 of 1800 samples leaves 15 of 20
// points.
double CQualityRule::SettlingResultFor(int time) const
{
    const double maxTime = maxSettlingTime;
    return maxTime == 0.0 ? 0.0 : std::max(0.0, (1.0 - time / maxTime) * settlingScore);
}

// Not floored at 0: with a deviation limit of 1 and 1800 samples, an area of 900 earns half the
// score, but 2700 costs half of it.
double CQualityRule::DynamicResultFor(double dynamicArea) const
{
    const double maxTime = maxSettlingTime;
    return maxTime == 0.0 || maxDeviation == 0.0 ? 0.0
                                                 : (1.0 - dynamicArea / (maxDeviation * maxTime)) * dynamicScore;
}

// Set staticResult before calling this, since Finish adds it to the total when the answer is true.
bool CQualityRule::GradeBySettlingTimeAlone(int time)
{
    settlingTime = time;
    settlingResult = SettlingResultFor(time);
    if (time > maxSettlingTime) {
        dynamicResult = 0.0;
        deviationArea = kNoDeviationArea;
    } else if (time == 0) {
        dynamicResult = dynamicScore;
        deviationArea = 0.0;
    } else {
        return false;
    }
    Finish();
    return true;
}

void CQualityRule::Finish()
{
    totalScore = settlingResult + staticResult + dynamicResult;
}

void CQualityRule::CalculateScore(int n)
{
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    if (!agent)
        return;

    // Steady: the last H samples of the whole history lie in the band. A
    // window of less than one sample (only a damaged file has one) proves
    // nothing.
    const int hold = holdSamples;
    const std::vector<double> window = hold >= 1 ? agent->GetTagValues(tagIndex, hold) : std::vector<double>{};
    if (hold < 1 || static_cast<int>(window.size()) < hold ||
        !std::all_of(window.begin(), window.end(), [this](double x) { return InBand(x); })) {
        SetNotSteady();
        return;
    }

    // This read is limited to the phase's n steps, while the steadiness check above may reach back
    // before the phase.
    const std::vector<double> v = agent->GetTagValues(tagIndex, n);
    const int count = static_cast<int>(v.size());

    // The settling clock starts at the first sample where the condition
    // holds. The condition's history ends with the same step as the
    // variable's; a shorter one (a tag registered later) has no sample for
    // the variable's first steps.
    int start = 0;
    if (!conditionTag.IsEmpty()) {
        const std::vector<double> condition = agent->GetTagValues(conditionTagIndex, count);
        // With 100 samples of the variable and 80 of the condition the offset is 20, so step 20
        // reads the condition's first sample.
        const int offset = count - static_cast<int>(condition.size());
        start = -1;
        for (int j = std::max(offset, 0); j < count; ++j) {
            if (RelationHolds(conditionRelation, condition[static_cast<std::size_t>(j - offset)], conditionValue)) {
                start = j;
                break;
            }
        }
        // A condition that never held grades as not steady, even though the last samples lie in
        // the band.
        if (start < 0) {
            SetNotSteady();
            return;
        }
    }

    // The variable entered the band for the last time at 'entered'.
    int entered = count;
    // Walks back from the end: if sample 39 is the last one outside, entered becomes 40.
    while (entered > 0 && InBand(v[static_cast<std::size_t>(entered - 1)]))
        --entered;

    // Fewer than H samples since the clock started. This check also keeps the steady window below
    // within v, and ensures v is not empty.
    if (start + hold > count) {
        SetNotSteady();
        return;
    }

    steady = 1;
    // Starts at the later of the two, so samples from before the clock started never count towards
    // the steady part.
    const int windowStart = start > entered ? start : entered;
    double steadyArea = 0.0;
    for (int j = windowStart; j < windowStart + hold; ++j)
        steadyArea += Deviation(v[static_cast<std::size_t>(j)]);
    staticResult = StaticResultFor(steadyArea);

    // Start 10 and entry 40 give a settling time of 30; a variable already in the band when the
    // clock starts gives 0.
    if (GradeBySettlingTimeAlone(std::max(0, entered - start)))
        return;

    double settlingArea = 0.0;
    bool strayed = false;
    for (int j = start; j < start + settlingTime; ++j) {
        const double d = Deviation(v[static_cast<std::size_t>(j)]);
        settlingArea += d;
        strayed = strayed || d > maxDeviation;
    }
    // One sample beyond maxDeviation forfeits the dynamic part only; the steady and settling parts
    // stand. The area stored here covers just the settling samples.
    if (strayed) {
        dynamicResult = 0.0;
        deviationArea = settlingArea;
        Finish();
        return;
    }

    // The dynamic window: T samples from the start, the last sample
    // repeated where the history ends sooner.
    const double windowLength = std::floor(maxSettlingTime);
    const double available = count - start;
    double dynamicArea = 0.0;
    for (int j = start; j < count && j - start < windowLength; ++j)
        dynamicArea += Deviation(v[static_cast<std::size_t>(j)]);
    // With a window of 1800 and 1500 samples available, the last deviation is counted 300 more
    // times, so the area always spans the full window that DynamicResultFor divides by.
    if (windowLength > available)
        dynamicArea += (windowLength - available) * Deviation(v.back());
    deviationArea = dynamicArea;
    dynamicResult = DynamicResultFor(dynamicArea);
    Finish();
}
