/*
 * Sums samples of a tag step by step and turns the sum into a score. AddTick changes only the sum
 * and the condition flag; CalculateScore derives the score and leaves the sum alone. The sum grows
 * until Reset, which therefore has to come before a new run.
 */
#include "scoring/AccumulativeRule.h"

#include "platform/afx/Archive.h"
#include "scoring/ConditionRelation.h"
#include "scoring/EditedAfterRun.h"
#include "scoring/ScoreSystemDataAgent.h"
#include "scoring/ScoringState.h"

#include <algorithm>

IMPLEMENT_SERIAL(CAccumulativeRule, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// The bytes of the shortest stored interval: three ints and three doubles.
constexpr std::uint64_t kMinIntervalBytes = 3 * 4 + 3 * 8;
// "等于" of the accumulation condition holds within this distance.
constexpr double kEqualTolerance = 1.0;

} // namespace

bool CAccumulativeRule::IntervalRelationHolds(int relation, double sum, double value)
{
    // These codes are not those of RelationHolds: 2 means "at least" here but "less than" there.
    switch (relation) {
    case 1: return sum > value;
    case 2: return sum >= value;
    case 3: return sum < value;
    case 4: return sum <= value;
    case 5: return true;
    default: return false;
    }
}

void CAccumulativeRule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << name << tagName << tagIndex << score << total << mode << maxValue << minValue << direction
           << conditionMet << conditionValue << conditionRelation << conditionTag << conditionTagIndex
           << static_cast<std::int32_t>(intervals.size());
        for (const AccumulationInterval& interval : intervals)
            ar << interval.relation1 << interval.value1 << interval.relation2 << interval.value2 << interval.score
               << interval.policy;
        return;
    }
    // Loading fills a local rule, so an exception midway leaves this one untouched. The final copy
    // also clears unanswered, which is not in the file.
    CAccumulativeRule read;
    std::int32_t count = 0;
    ar >> read.name >> read.tagName >> read.tagIndex >> read.score >> read.total >> read.mode >> read.maxValue >>
        read.minValue >> read.direction >> read.conditionMet >> read.conditionValue >> read.conditionRelation >>
        read.conditionTag >> read.conditionTagIndex >> count;
    // Checked before the resize, which allocates by the number the file gives.
    ar.CheckCount(count, kMinIntervalBytes);
    read.intervals.resize(static_cast<std::size_t>(count));
    for (AccumulationInterval& interval : read.intervals)
        ar >> interval.relation1 >> interval.value1 >> interval.relation2 >> interval.value2 >> interval.score >>
            interval.policy;
    CopyFrom(read);
}

void CAccumulativeRule::CopyFrom(const CAccumulativeRule& other)
{
    *this = other;
}

void CAccumulativeRule::Reset()
{
    unanswered = false;
    score = 0.0;
    total = 0.0;
    conditionMet = 0;
}

void CAccumulativeRule::AddTick()
{
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    if (!agent)
        return;
    if (conditionTag.IsEmpty()) {
        conditionMet = 1;
    } else {
        const double c = agent->GetTagValue(conditionTagIndex);
        // Relation 0 is a band with both ends included: for a condition value of 50, samples from
        // 49 to 51 count. The other codes compare exactly.
        conditionMet = conditionRelation == 0
                           ? (conditionValue - kEqualTolerance <= c && c <= conditionValue + kEqualTolerance)
                           : RelationHolds(conditionRelation, c, conditionValue);
    }
    if (conditionMet == 1) {
        // A plain sum, not weighted by step length: five steps at 2.0 add 10.0.
        total += agent->GetTagValue(tagIndex);
        // Judged anew at every step.
        conditionMet = 0;
    }
}

void CAccumulativeRule::RegradeAfterEdit(const CAccumulativeRule& before)
{
    // Only what decided which samples were summed is compared. Changed intervals, limits or
    // direction can still be applied to the stored sum.
    unanswered = before.unanswered || tagName != before.tagName || conditionTag != before.conditionTag ||
                 conditionRelation != before.conditionRelation || conditionValue != before.conditionValue;
    total = before.total;
    // Scored afresh, as at the run's end.
    score = unanswered ? before.score : 0.0;
    // Starting from 0.0 matters here, because CalculateScore leaves the score alone when no
    // interval matches.
    CalculateScore();
}

void CAccumulativeRule::CalculateScore()
{
    if (unanswered) {
        // The scores the rule can give: none, or a row's award or deduction
        // (the formula's only from its first row).
        double low = 0.0;
        // Both bounds start at 0, so the range includes it: rows awarding 5 and deducting 3 give
        // -3 to 5.
        double high = 0.0;
        for (std::size_t i = 0; i < intervals.size() && (mode == kByIntervals || i == 0); ++i) {
            const double award = intervals[i].policy == 1 ? intervals[i].score : -intervals[i].score;
            low = std::min(low, award);
            high = std::max(high, award);
        }
        score = WithinRange(score, low, high);
        return;
    }
    if (mode == kByIntervals) {
        // The first matching row wins, so the order of overlapping rows counts.
        for (const AccumulationInterval& interval : intervals) {
            if (IntervalRelationHolds(interval.relation1, total, interval.value1) &&
                IntervalRelationHolds(interval.relation2, total, interval.value2)) {
                score = interval.policy == 1 ? interval.score : -interval.score;
                return;
            }
        }
        return;
    }
    if (mode != kByFormula || intervals.empty())
        return;
    // The dialog refuses equal or zero limits; one from a file keeps the score.
    if (minValue == maxValue || minValue == 0.0 || maxValue == 0.0)
        return;
    const AccumulationInterval& first = intervals.front();
    const double full = first.score;
    // Both forms are linear in the sum. With limits 100 and 300, full score 10 and a sum of 150,
    // direction 1 gives 2.5 and the other 7.5. The divisions by each limit and by their difference
    // are why the test above returns early.
    double s = direction == 1 ? (total / minValue - 1.0) * (minValue * full / (maxValue - minValue))
                              : (1.0 - total / maxValue) * (maxValue * full / (maxValue - minValue));
    // Sums beyond the limits end at the full score or at 0.
    s = std::min(s, full);
    s = std::max(s, 0.0);
    score = first.policy == 1 ? s : -s;
}
