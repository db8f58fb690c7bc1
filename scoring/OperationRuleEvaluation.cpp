// How an operation rule follows the exercise: its tests against the
// recorded samples, its state changes and its four part scores.

#include "scoring/OperationRule.h"

#include "scoring/OperationTexts.h"
#include "scoring/ScorePolicy.h"
#include "scoring/ScoreSystemDataAgent.h"
#include "scoring/ScoringState.h"

#include <algorithm>
#include <cmath>

namespace {

// The steady window of a duration in seconds: 0 for a negative one, 1 up
// to 2 s, then two fewer.
int SteadyWindow(int duration)
{
    if (duration < 0)
        return 0;
    // A duration of 10 s asks for 8 samples, one of 3 s for a single sample.
    return duration <= 2 ? 1 : duration - 2;
}

// The rate window: two samples up to 3 s, then two fewer (negative for a
// negative duration).
int RateWindow(int duration)
{
    // At least two samples are needed for one difference: durations of 3 and 4 both give 2, and 10
    // gives 8.
    return duration >= 0 && duration <= 3 ? 2 : duration - 2;
}

// The time between two samples in seconds: whole seconds from 1000 ms on,
// the fraction below.
double SamplePeriodSeconds()
{
    const int rate = Scoring().sampleRate;
    // The division by 1000 is done in integers before the cast, so 1500 ms counts as 1 s, while
    // 500 ms gives 0.5 s.
    return rate >= 1000 ? static_cast<double>(rate / 1000) : rate / 1000.0;
}

int ElapsedTicksOf(int phase)
{
    const std::vector<ScorePhase>& phases = Scoring().scorePhases;
    // A phase outside the list counts as no time elapsed.
    if (phase < 0 || static_cast<std::size_t>(phase) >= phases.size())
        return 0;
    return phases[static_cast<std::size_t>(phase)].elapsedTicks;
}

} // namespace

bool COperationRule::TestRelation(double v, const ValueBand& band, int relation)
{
    // Handled first because each ordered comparison below is false for NaN, which would fail the
    // item.
    if (std::isnan(v))
        return true;
    switch (relation) {
    case 0: return band.lower <= v && v <= band.upper;
    case 1: return v > band.lower;
    case 2: return v < band.upper;
    case 3: return v >= band.lower;
    case 4: return v <= band.upper;
    default: return true;
    }
}

ValueBand COperationRule::BandOf(double reference, int rangeForm, double upperDeviation, double lowerDeviation)
{
    // Deviations are given as positive amounts to each side: a reference of 200 with 5 up and 10
    // down gives 210 and 180 in percent, or 205 and 190 as absolute values.
    if (rangeForm == kRangePercent)
        return {(100.0 + upperDeviation) * reference / 100.0, (100.0 - lowerDeviation) * reference / 100.0};
    return {reference + upperDeviation, reference - lowerDeviation};
}

void COperationRule::BuildBands(int count, const OperationCondition& item)
{
    bands.clear();
    // One band per reference sample, so a moving reference is followed in time. Without a data
    // agent the list stays empty.
    if (item.compareWithVariable) {
        CScoreSystemDataAgent* agent = Scoring().dataAgent;
        const std::vector<double> references =
            agent ? agent->GetTagValues(item.referenceIndex, count) : std::vector<double>{};
        for (double reference : references)
            bands.push_back(BandOf(reference, item.rangeForm, item.upperDeviation, item.lowerDeviation));
        return;
    }
    bands.push_back(BandOf(item.value, item.rangeForm, item.upperDeviation, item.lowerDeviation));
}

void COperationRule::BuildEndBand(const OperationCondition& requirement)
{
    bands.clear();
    bands.push_back(BandOf(requirement.endValue, requirement.endRangeForm, requirement.endUpperDeviation,
                           requirement.endLowerDeviation));
}

// Each sample of the window has to pass; a single one outside its band leaves the item unmet. The
// early returns rely on TestItem having cleared met beforehand.
void COperationRule::TestSteady(OperationCondition& item)
{
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    const int window = SteadyWindow(item.duration);
    const std::vector<double> samples = agent->GetTagValues(item.variableIndex, window);
    if (samples.empty() || static_cast<int>(samples.size()) < window)
        return;
    BuildBands(window, item);
    // A reference history shorter than the window gives no band for the
    // earlier samples: the item is not met yet.
    if (item.compareWithVariable && bands.size() < samples.size())
        return;
    for (std::size_t j = 0; j < samples.size(); ++j) {
        // Against a variable, sample j is held to band j; against a fixed value the one band
        // serves the whole window.
        const ValueBand& band = item.compareWithVariable ? bands[j] : bands.front();
        if (!TestRelation(samples[j], band, item.relation))
            return;
    }
    item.met = 1;
}

void COperationRule::TestRate(OperationCondition& item, int phase)
{
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    int window = RateWindow(item.duration);
    if (item.customEnd) {
        // The record holds only the end variable's name, so its index is looked up at each test.
        const double endValue = agent->GetTagValue(agent->GetTagIndex(item.endVariable));
        BuildEndBand(item);
        // The end band must be used before the rate band replaces it in the shared scratch list.
        // Until the end condition holds the window is 0; afterwards it spans the phase's elapsed
        // ticks.
        window = TestRelation(endValue, bands.front(), item.endRelation) ? ElapsedTicksOf(phase) : 0;
    }
    const std::vector<double> samples = agent->GetTagValues(item.variableIndex, window);
    // Two samples are the least that give a rate, and a history shorter than the window cannot
    // answer for all of it.
    if (samples.size() < 2 || static_cast<int>(samples.size()) - 1 < window - 1)
        return;
    const double period = SamplePeriodSeconds();
    // A rate always compares with the item's value, whatever the item says
    // of a reference variable.
    bands.assign(1, BandOf(item.value, item.rangeForm, item.upperDeviation, item.lowerDeviation));
    for (std::size_t j = 1; j < samples.size(); ++j) {
        // Samples 10, 12, 14 taken every 500 ms give two rates of 4 per second, and both must
        // pass.
        if (!TestRelation((samples[j] - samples[j - 1]) / period, bands.front(), item.relation))
            return;
    }
    item.met = 1;
}

void COperationRule::TestItem(OperationCondition& item, int phase)
{
    // Results are not latched: an item met on an earlier step has to pass again.
    item.met = 0;
    item.unanswered = false;
    // Without a data agent nothing is known of the process.
    if (!Scoring().dataAgent)
        return;
    if (item.steady == 1)
        TestSteady(item);
    else
        TestRate(item, phase);
}

void COperationRule::CheckConditions()
{
    // The phase matters only to a custom end condition, which a process condition's stored record
    // does not carry, so 0 will do.
    for (OperationCondition& condition : conditions)
        TestItem(condition, 0);
}

void COperationRule::CheckRequirements(int phase)
{
    for (OperationCondition& requirement : requirements)
        TestItem(requirement, phase);
}

bool COperationRule::IsActionDone(const OperationAction& action, double v, bool valueBandForSwitches)
{
    if (action.kind == kActionAdjust)
        return true;
    // A switch normally ignores its given value and is judged as open or closed; the action-order
    // kind asks for the band on switches too. An open action at 50 with 10 percent each way is
    // done from 45 to 55.
    if (action.valueGiven && (valueBandForSwitches || !IsSwitchCaption(action.object)))
        return TestRelation(v, BandOf(action.value, action.rangeForm, action.upperDeviation, action.lowerDeviation),
                            0);
    return action.kind == kActionOpen ? v > 0.0 : v == 0.0;
}

void COperationRule::CheckActions()
{
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    for (OperationAction& action : actions) {
        // An adjust action counts as done whatever the value, so no tag is read for it. The agent
        // is used unchecked here: ScoreStep returns earlier when there is none.
        const double v = action.kind == kActionAdjust ? 0.0 : agent->GetTagValue(action.objectIndex);
        // Written afresh on each step, so an action that is undone before the step completes
        // counts as not done again.
        action.done = IsActionDone(action, v, false) ? 1 : 0;
        action.unanswered = false;
    }
}

bool COperationRule::IsReady()
{
    if (orderMet == 0)
        return false;
    // This rewrites the met fields, so a call made at completion also changes what the condition
    // part will earn.
    CheckConditions();
    return std::all_of(conditions.begin(), conditions.end(), [](const OperationCondition& c) { return c.met == 1; });
}

bool COperationRule::IsFinished() const
{
    // Empty lists pass: a step with neither actions nor requirements completes on the first
    // scoring step after it began, provided there is a data agent.
    return std::all_of(actions.begin(), actions.end(), [](const OperationAction& a) { return a.done == 1; }) &&
           std::all_of(requirements.begin(), requirements.end(),
                       [](const OperationCondition& r) { return r.met == 1; });
}

void COperationRule::ScoreStep(int phase)
{
    // The step in progress first: a step that begins now has its actions
    // tested from the next step on.
    if (state == kRuleInProgress) {
        if (!Scoring().dataAgent)
            return;
        CheckActions();
        CheckRequirements(phase);
        if (IsFinished()) {
            state = kRuleComplete;
            // The tick and state are set before the hook, so that the kinds' completion checks see
            // the finished step.
            completionTick = Scoring().phaseTick;
            OnStepCompleted();
        }
    }
    if (state == kRuleWaiting && IsReady()) {
        state = kRuleInProgress;
        // Must precede the hook: the normal rule counts the samples before the step from
        // startTick.
        startTick = Scoring().phaseTick;
        OnStepStarted();
    }
}

void COperationRule::FinalScore()
{
    CalculateOrderPart();
    CalculateConditionPart();
    CalculateActionPart();
    CalculateRequirementPart();
    // GradeVoidedActions adds the parts in this same order; floating-point sums can differ when
    // the order does, and its exact comparison would then fail.
    totalScore = requirementPart + actionPart + conditionPart + orderPart;
}

void COperationRule::CalculateOrderPart()
{
    orderPart = PolicyResult(policy, orderMet != 0, orderScore);
}

void COperationRule::CalculateConditionPart()
{
    const bool allMet =
        std::all_of(conditions.begin(), conditions.end(), [](const OperationCondition& c) { return c.met == 1; });
    conditionPart = PolicyResult(policy, allMet, conditionScore);
}

void COperationRule::CalculateActionPart()
{
    // With no actions the full action score is granted once scoring is closed, whatever the
    // policy, and 0 before that.
    if (actions.empty())
        actionPart = Scoring().scoringClosed == 1 ? actionScore : 0.0;
    else
        actionPart = ActionsEarned();
}

double COperationRule::ActionsEarned() const
{
    double earned = 0.0;
    // Each action goes through the policy by itself, so a missed one does not cancel what the
    // others earn.
    for (const OperationAction& action : actions)
        earned += PolicyResult(policy, action.done == 1, action.score);
    return earned;
}

bool COperationRule::GradeVoidedActions() const
{
    // Summed as FinalScore sums them, so a current grade compares equal.
    const bool current = orderPart == PolicyResult(policy, orderMet != 0, orderScore) &&
                         totalScore == requirementPart + actionPart + conditionPart + orderPart;
    // If the done fields would earn 10 and the stored part is 0, the score was taken away. If they
    // earn 0 by themselves, a voided part cannot be told from an ordinary one, and the answer is
    // false.
    return current && !actions.empty() && actionPart == 0.0 && ActionsEarned() != 0.0;
}

void COperationRule::CalculateRequirementPart()
{
    // Cleared first so that grading again does not add to the previous result.
    requirementPart = 0.0;
    for (const OperationCondition& requirement : requirements)
        requirementPart += PolicyResult(policy, requirement.met == 1, requirement.score);
}
