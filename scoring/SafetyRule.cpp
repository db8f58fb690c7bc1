/*
 * Counts how many steps a watched value spends in bands set by four limits and turns the counts
 * into a score. Reset zeroes the counters, AddTick raises them, and CalculateScore reads them, so
 * it comes after the steps it grades. RegradeAfterEdit carries counts over into an edited rule and
 * ends in the same CalculateScore. While unanswered is set, the score is only held within a range
 * and the counts are not read.
 */
#include "scoring/SafetyRule.h"

#include "platform/afx/Archive.h"
#include "scoring/ConditionRelation.h"
#include "scoring/EditedAfterRun.h"
#include "scoring/ScoreSystemDataAgent.h"
#include "scoring/ScoringState.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CSafetyRule, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// The bytes of the shortest stored band: five ints and a double.
constexpr std::uint64_t kMinBandBytes = 5 * 4 + 8;

} // namespace

void CSafetyRule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << name << tagName << tagIndex << highLimit << highHighLimit << lowLimit << lowLowLimit << score
           << normalScore << manualOnly << withinLimits << armed << conditionValue << conditionRelation
           << conditionTag << conditionTagIndex << static_cast<std::int32_t>(bands.size());
        for (const SafetyBand& band : bands)
            ar << band.bandType << band.minTicks << band.maxTicks << band.ticks << band.score << band.policy;
        return;
    }
    // Loading goes through a local rule, so an exception part way leaves this one as it was. The
    // copy also clears unanswered, which is not stored.
    CSafetyRule read;
    std::int32_t count = 0;
    ar >> read.name >> read.tagName >> read.tagIndex >> read.highLimit >> read.highHighLimit >> read.lowLimit >>
        read.lowLowLimit >> read.score >> read.normalScore >> read.manualOnly >> read.withinLimits >> read.armed >>
        read.conditionValue >> read.conditionRelation >> read.conditionTag >> read.conditionTagIndex >> count;
    ar.CheckCount(count, kMinBandBytes);
    read.bands.resize(static_cast<std::size_t>(count));
    for (SafetyBand& band : read.bands)
        ar >> band.bandType >> band.minTicks >> band.maxTicks >> band.ticks >> band.score >> band.policy;
    CopyFrom(read);
}

void CSafetyRule::CopyFrom(const CSafetyRule& other)
{
    *this = other;
}

void CSafetyRule::Reset()
{
    unanswered = false;
    score = 0.0;
    withinLimits = 1;
    armed = 0;
    for (SafetyBand& band : bands)
        band.ticks = 0;
}

// The limits themselves belong to the inner bands: with high limits of 80 and 90, a value of 90
// lies in band 2 and 90.5 in band 1.
bool CSafetyRule::IsInBand(const SafetyBand& band, double x) const
{
    switch (band.bandType) {
    case 1: return x > highHighLimit;
    case 2: return highLimit <= x && x <= highHighLimit;
    case 3: return x < lowLowLimit;
    case 4: return lowLowLimit <= x && x <= lowLimit;
    default: return false;
    }
}

void CSafetyRule::AddTick()
{
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    if (!agent)
        return;
    const double x = agent->GetTagValue(tagIndex);
    // No later step clears armed, so counting goes on after the condition ceases to hold. The step
    // in which it first holds is already counted.
    if (conditionTag.IsEmpty() ||
        RelationHolds(conditionRelation, agent->GetTagValue(conditionTagIndex), conditionValue))
        armed = 1;
    if (armed != 1)
        return;
    for (SafetyBand& band : bands) {
        if (IsInBand(band, x))
            ++band.ticks;
    }
}

void CSafetyRule::RegradeAfterEdit(const CSafetyRule& before)
{
    // The counts answer only for the variable, limits and condition they were taken under. Changed
    // scores, time ranges or policies still allow a full regrade, since counting does not look at
    // them.
    const bool sameWatch = tagName == before.tagName && highLimit == before.highLimit &&
                           highHighLimit == before.highHighLimit && lowLimit == before.lowLimit &&
                           lowLowLimit == before.lowLowLimit && conditionTag == before.conditionTag &&
                           conditionRelation == before.conditionRelation && conditionValue == before.conditionValue;
    unanswered = before.unanswered || !sameWatch;
    armed = before.armed;
    for (SafetyBand& band : bands) {
        // The first match will do, because counting depends on the type alone: two bands of type 1
        // in one run get equal ticks.
        const auto counted = std::find_if(before.bands.begin(), before.bands.end(),
                                          [&band](const SafetyBand& held) { return held.bandType == band.bandType; });
        if (counted != before.bands.end())
            band.ticks = counted->ticks;
        else
            unanswered = true;
    }
    score = before.score;
    withinLimits = before.withinLimits;
    // CalculateScore never sets withinLimits back to 1 and leaves score alone without bands, so
    // both restart from their Reset values.
    if (!unanswered) {
        // Scored afresh, as at the run's end.
        score = 0.0;
        withinLimits = 1;
    }
    CalculateScore();
}

void CSafetyRule::CalculateScore()
{
    if (unanswered) {
        // The scores the rule can give: its normal score and each band's
        // award or deduction (the first band's policy decides for all).
        double low = bands.empty() ? 0.0 : normalScore;
        // A normal score of 10 and a giving band of 4 make the range 4 to 10, so an earned 12
        // drops to 10.
        double high = low;
        for (const SafetyBand& band : bands) {
            const double award = bands.front().policy == 2 ? -band.score : band.score;
            low = std::min(low, award);
            high = std::max(high, award);
        }
        score = WithinRange(score, low, high);
        return;
    }
    // Without bands the score stays as it is, 0 after Reset; the normal score is not awarded.
    if (bands.empty())
        return;
    score = normalScore;
    // The first band's policy decides for all of them.
    const bool deduct = bands.front().policy == 2;
    bool any = false;
    double chosen = 0.0;
    for (const SafetyBand& band : bands) {
        const bool minSet = band.minTicks != -1;
        const bool maxSet = band.maxTicks != -1;
        // Both bounds are inclusive. A band never entered does not apply, even with a minimum of
        // 0.
        const bool applies = band.ticks > 0 && (!minSet || band.ticks >= band.minTicks) &&
                             (!maxSet || band.ticks <= band.maxTicks);
        if (!applies)
            continue;
        withinLimits = 0;
        // With bands of 5 and 10 both applying, policy 2 gives -10 and any other policy gives 5.
        const double candidate = deduct ? -band.score : band.score;
        // The largest deduction, or the smallest award; the earlier band
        // wins a tie.
        if (!any || (deduct ? std::fabs(candidate) > std::fabs(chosen) : std::fabs(candidate) < std::fabs(chosen)))
            chosen = candidate;
        any = true;
    }
    if (any)
        score = chosen;
}
