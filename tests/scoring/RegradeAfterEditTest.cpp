// A rule changed after its run graded it, as its dialog changes it (a copy
// edited, its bands rebuilt uncounted, taken back), regrades by the rule as
// it now stands: as a fresh run of the same samples would grade it where the
// run's stored measures answer the change, and otherwise keeping what the
// run earned within the rule's new range, marked for the result to say so.

#include "tests/scoring/GradedRules.h"
#include "tests/scoring/ScoringClockFixture.h"
#include "tests/support/ScriptedDraskelDialogs.h"

#include "scoring/EditedAfterRun.h"
#include "scoring/OperationActionSortRule.h"
#include "scoring/OperationNormalRule.h"
#include "scoring/ScorePolicy.h"
#include "scoring/ScoreResultTable.h"

#include <cmath>

namespace {

using graded_rules::Level;
using Rules = graded_rules::Rules;

constexpr int kMinuteSteps = 60;

struct EditCase {
    const char* what;
    std::function<void(Rules&)> edit;
    // The run's stored measures answer the edited rule.
    bool answered;
};

class RegradeAfterEditTest : public ScoringClockFixture {
protected:
    // A run of the one-minute phase with these rules, to its end.
    ScorePhase& Run(const Rules& rules)
    {
        Scoring() = ScoringState{};
        Scoring().dataAgent = &m_agent;
        m_agent.tags.clear();
        m_agent.refreshes = 0;
        m_agent.AddTag("X", {}, Level);
        ScorePhase& phase = AddPhase(1);
        phase.qualityRules.push_back(std::make_unique<CQualityRule>(rules.loop));
        phase.safetyRules.push_back(std::make_unique<CSafetyRule>(rules.watch));
        phase.accumulativeRules.push_back(std::make_unique<CAccumulativeRule>(rules.sum));
        Start();
        Steps(kMinuteSteps + 1);
        EXPECT_EQ(Scoring().runState, kScoringStopped);
        return phase;
    }
    // The rule's dialog on a copy of the graded rule: its settings edited,
    // what the run left in it kept (a safety rule's bands come back
    // rebuilt), taken back regraded.
    template <typename Rule>
    static void EditAsTheDialogDoes(Rule& graded, const Rule& edited)
    {
        Rule copy;
        copy.CopyFrom(edited);
        KeepRunResults(copy, graded);
        copy.RegradeAfterEdit(graded);
        graded.CopyFrom(copy);
    }
    static void KeepRunResults(CQualityRule& copy, const CQualityRule& graded) { copy.TakeResults(graded); }
    static void KeepRunResults(CSafetyRule& copy, const CSafetyRule& graded)
    {
        copy.score = graded.score;
        copy.withinLimits = graded.withinLimits;
        copy.armed = graded.armed;
    }
    static void KeepRunResults(CAccumulativeRule& copy, const CAccumulativeRule& graded)
    {
        copy.score = graded.score;
        copy.total = graded.total;
        copy.conditionMet = graded.conditionMet;
    }
    // The result as shown again after the run: what the phase's rules score.
    std::vector<double> Regrade(ScorePhase& phase)
    {
        m_module.ShowFinalResult("", 0);
        return {phase.qualityRules[0]->totalScore, phase.safetyRules[0]->score, phase.accumulativeRules[0]->score};
    }
};

} // namespace

TEST_F(RegradeAfterEditTest, EveryPhaseRuleFollowsItsChangedRuleOrSaysItCannot)
{
    ScriptedDraskelDialogs dialogs;
    // Each edit as the rule's dialog makes it: the safety dialog rebuilds
    // its bands uncounted, so re-entered bands count nothing until regraded.
    const auto rebuiltBands = [](CSafetyRule& rule) {
        for (SafetyBand& band : rule.bands)
            band.ticks = 0;
    };
    const std::vector<EditCase> cases = {
        {"loop: steady score 4 to 2", [](Rules& r) { r.loop.steadyScore = 2.0; }, true},
        {"loop: settling and dynamic scores", [](Rules& r) { r.loop.settlingScore = 1.0; r.loop.dynamicScore = 5.0; }, true},
        {"loop: deducting", [](Rules& r) { r.loop.policy = kPolicyDeduct; }, true},
        {"loop: scored by hand", [](Rules& r) { r.loop.manualOnly = 1; }, true},
        {"loop: band narrowed", [](Rules& r) { r.loop.upperLimit = 51.0; }, false},
        {"loop: set value", [](Rules& r) { r.loop.setpoint = 49.0; }, false},
        {"loop: longest settling time", [](Rules& r) { r.loop.maxSettlingTime = 10.0; }, false},
        {"safety: bands re-entered unchanged", [&](Rules& r) { rebuiltBands(r.watch); }, true},
        {"safety: past low scores 2", [&](Rules& r) { rebuiltBands(r.watch); r.watch.bands[2].score = 2.0; }, true},
        {"safety: normal score and a time range", [&](Rules& r) {
             rebuiltBands(r.watch);
             r.watch.normalScore = 8.0;
             r.watch.bands[1].minTicks = 5;
         }, true},
        {"safety: bands deducting", [&](Rules& r) {
             rebuiltBands(r.watch);
             for (SafetyBand& band : r.watch.bands)
                 band.policy = 2;
         }, true},
        {"safety: a band the run never counted", [&](Rules& r) {
             rebuiltBands(r.watch);
             r.watch.bands.push_back({2, -1, -1, 0, 1.0, 1});
         }, false},
        {"safety: low limit", [&](Rules& r) { rebuiltBands(r.watch); r.watch.lowLimit = 44.0; }, false},
        {"accumulation: intervals", [](Rules& r) { r.sum.intervals[0].score = 3.0; }, true},
        {"accumulation: no interval holds", [](Rules& r) { r.sum.intervals.resize(1); r.sum.intervals[0].value1 = 0.0; }, true},
        {"accumulation: formula", [](Rules& r) {
             r.sum.mode = CAccumulativeRule::kByFormula;
             r.sum.minValue = 1000.0;
             r.sum.maxValue = 4000.0;
         }, true},
        {"accumulation: another variable", [](Rules& r) { r.sum.tagName = "LQ2"; }, false},
        {"accumulation: a condition", [](Rules& r) { r.sum.conditionTag = "X"; r.sum.conditionValue = 50.0; }, false},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Rules before;
        Rules after;
        c.edit(after);
        // The edited rules on a fresh run of the same samples.
        ScorePhase& fresh = Run(after);
        const std::vector<double> freshGrades = Regrade(fresh);
        // The rules graded by their run, then edited.
        ScorePhase& graded = Run(before);
        const std::vector<double> gradedBefore = Regrade(graded);
        EditAsTheDialogDoes(*graded.qualityRules[0], after.loop);
        EditAsTheDialogDoes(*graded.safetyRules[0], after.watch);
        EditAsTheDialogDoes(*graded.accumulativeRules[0], after.sum);
        const std::vector<double> regraded = Regrade(graded);

        const bool unanswered = graded.qualityRules[0]->unanswered || graded.safetyRules[0]->unanswered ||
                                graded.accumulativeRules[0]->unanswered;
        EXPECT_EQ(unanswered, !c.answered);
        const CScoreResultTable table(Scoring().scorePhases, "");
        int remarks = 0;
        for (int row = 0; row < table.GetRowCount(); ++row) {
            bool remarked = false;
            for (int col = 1; col < CScoreResultTable::kScoreCol; ++col)
                remarked = remarked || table.Cell(row, col).text.Find(kUnansweredRemark) >= 0;
            remarks += remarked ? 1 : 0;
        }
        EXPECT_EQ(remarks, c.answered ? 0 : 1) << "the result names the rule it cannot grade";
        for (std::size_t n = 0; n < regraded.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "rule " << n << ": graded " << gradedBefore[n] << ", regraded "
                                            << regraded[n] << ", fresh " << freshGrades[n]);
            if (c.answered) {
                EXPECT_NEAR(regraded[n], freshGrades[n], 1e-9);
            }
        }
        if (!c.answered) {
            // Never above what the rule can give now.
            const CQualityRule& loop = *graded.qualityRules[0];
            EXPECT_LE(regraded[0], (loop.policy == 1 ? loop.steadyScore : 0.0) + loop.settlingScore + loop.dynamicScore);
            double highest = graded.safetyRules[0]->normalScore;
            for (const SafetyBand& band : graded.safetyRules[0]->bands)
                highest = std::max(highest, band.score);
            EXPECT_LE(regraded[1], highest);
        }
        // A new run forgets the mark.
        Start();
        EXPECT_FALSE(graded.qualityRules[0]->unanswered || graded.safetyRules[0]->unanswered ||
                     graded.accumulativeRules[0]->unanswered);
        m_module.SetExperimentStoped();
    }
}

namespace {

// A step of each kind: FV201 opened to 25 % (±10 %) once LI201 is above 10,
// and LI201 at least 20 to complete; the opening moves at the step's third
// tick, the level climbs 3 a tick from 15.
struct StepSettings {
    std::vector<OperationCondition> conditions;
    std::vector<OperationCondition> requirements;
    std::vector<OperationAction> actions;
    double orderScore = 1.0;
};

OperationCondition LevelAbove(int relation, double value, double score)
{
    OperationCondition item;
    item.variable = "LI201";
    item.variableIndex = 1;
    item.relation = relation;
    item.value = value;
    item.rangeForm = kRangeValue;
    item.score = score;
    return item;
}

OperationAction OpenTo(double target, double score)
{
    OperationAction action;
    action.kind = kActionOpen;
    action.object = "FV201-阀门开度";
    action.objectIndex = 0;
    action.value = target;
    action.valueGiven = true;
    action.upperDeviation = action.lowerDeviation = 10.0;
    action.score = score;
    return action;
}

StepSettings Step()
{
    return {{LevelAbove(1, 10.0, 0.0)}, {LevelAbove(3, 20.0, 1.0)}, {OpenTo(25.0, 2.0)}};
}

struct StepEditCase {
    const char* what;
    // The step dialog's edit: an item it replaces comes back untested.
    std::function<void(StepSettings&)> edit;
    bool answered;
};

class RegradedStepTest : public ScoringClockFixture {
protected:
    // The step's run: an opening of 0 then 25 from the third tick, the
    // level climbing; complete by the end.
    void RunStep(COperationRule& rule, const StepSettings& settings)
    {
        Scoring().scoringClosed = 0;
        rule.ResetForScoring();
        rule.conditions = settings.conditions;
        rule.requirements = settings.requirements;
        rule.actions = settings.actions;
        rule.orderScore = settings.orderScore;
        rule.conditionScore = 1.0;
        rule.actionScore = 2.0;
        rule.requirementScore = 1.0;
        m_agent.tags.clear();
        m_agent.AddTag("FV201-阀门开度");
        m_agent.AddTag("LI201");
        for (int tick = 1; tick <= 8; ++tick) {
            m_agent.tags[0].samples.push_back(tick >= 3 ? 25.0 : 0.0);
            m_agent.tags[1].samples.push_back(15.0 + 3.0 * tick);
            rule.RunOnce();
            Scoring().phaseTick = tick;
            rule.ScoreStep(0);
        }
        Scoring().scoringClosed = 1;
        rule.FinalScore();
    }
    // The step dialog's edit, taken back as "确定" takes it.
    static void EditAsTheDialogDoes(COperationRule& rule, const std::function<void(StepSettings&)>& edit)
    {
        ScriptedDraskelDialogs dialogs;
        dialogs.editOperationRule = [&edit](COperationRule& copy) {
            StepSettings settings{copy.conditions, copy.requirements, copy.actions, copy.orderScore};
            edit(settings);
            copy.conditions = settings.conditions;
            copy.requirements = settings.requirements;
            copy.actions = settings.actions;
            copy.orderScore = settings.orderScore;
            return true;
        };
        ASSERT_TRUE(rule.DoConfig());
    }
    static CString Texts(const COperationRule& rule)
    {
        return rule.GetOrderStateText() + "|" + rule.GetConditionStateText() + "|" + rule.GetActionStateText() + "|" +
               rule.GetRequirementStateText();
    }
    // Each edit of a graded step regrades as a fresh run of the edited
    // step, or says that the run cannot tell.
    template <typename Kind>
    void ExpectRegradesAsFreshRuns(const std::vector<StepEditCase>& cases)
    {
        for (const StepEditCase& c : cases) {
            SCOPED_TRACE(c.what);
            StepSettings edited = Step();
            c.edit(edited);
            Kind fresh;
            RunStep(fresh, edited);
            Kind graded;
            RunStep(graded, Step());
            ASSERT_EQ(graded.state, kRuleComplete);
            EditAsTheDialogDoes(graded, c.edit);
            graded.FinalScore();
            const CString texts = Texts(graded);
            SCOPED_TRACE(texts.GetString());
            EXPECT_EQ(texts.Find(kUnansweredRemark) >= 0, !c.answered);
            if (c.answered) {
                EXPECT_EQ(texts, Texts(fresh));
                EXPECT_DOUBLE_EQ(graded.totalScore, fresh.totalScore);
            }
        }
    }
};

} // namespace

TEST_F(RegradedStepTest, AnItemReEnteredUnchangedKeepsWhatTheRunFoundAndANewOneSaysTheRunCannotTell)
{
    // Each list the dialog hands back is built anew: its items untested.
    const std::vector<StepEditCase> cases = {
        {"the action re-entered at 25 %", [](StepSettings& s) { s.actions = {OpenTo(25.0, 2.0)}; }, true},
        {"the action scoring 3", [](StepSettings& s) { s.actions = {OpenTo(25.0, 3.0)}; }, true},
        {"the condition and requirement re-entered",
         [](StepSettings& s) {
             s.conditions = {LevelAbove(1, 10.0, 0.0)};
             s.requirements = {LevelAbove(3, 20.0, 1.0)};
         },
         true},
        {"the order scoring 2", [](StepSettings& s) { s.orderScore = 2.0; }, true},
        {"the action to 40 %", [](StepSettings& s) { s.actions = {OpenTo(40.0, 2.0)}; }, false},
        {"a second action", [](StepSettings& s) { s.actions.push_back(OpenTo(25.0, 1.0)); s.actions.back().object = "FV202"; }, false},
        {"a new requirement", [](StepSettings& s) { s.requirements.push_back(LevelAbove(3, 30.0, 1.0)); }, false},
        {"a new condition", [](StepSettings& s) { s.conditions.push_back(LevelAbove(1, 5.0, 0.0)); }, false},
    };
    ExpectRegradesAsFreshRuns<COperationNormalRule>(cases);
    ExpectRegradesAsFreshRuns<COperationActionSortRule>(cases);
}

TEST_F(RegradedStepTest, BeforeAnyRunAnEditMarksNothing)
{
    COperationNormalRule rule;
    rule.actions = {OpenTo(25.0, 2.0)};
    EditAsTheDialogDoes(rule, [](StepSettings& s) { s.actions = {OpenTo(40.0, 2.0)}; });
    EXPECT_FALSE(rule.actions.front().unanswered);
    EXPECT_EQ(rule.GetActionStateText().Find(kUnansweredRemark), -1);
}
