/*
 * Checks how the two kinds of operation step grade their actions: the normal rule, which withholds
 * points when an object was touched too early or a condition was lost, and the sorting rule, which
 * wants its actions first done in the listed order. Each test scripts tag samples, steps a rule at
 * chosen ticks through StepAt, then calls FinalScore and reads the parts, the flags and the state
 * texts. The last test of each kind also saves a rule, reads it into a new one and compares the
 * two. Tag indexes in the rules must match the order of AddTag calls, so tests that reuse the
 * agent clear its tags first.
 */
#include "tests/scoring/OperationRuleFixture.h"

#include "scoring/OperationActionSortRule.h"
#include "scoring/OperationNormalRule.h"
#include "scoring/ScorePolicy.h"
#include "tests/support/ArchiveBytes.h"

#include <functional>
#include <memory>

namespace {

using NormalRuleTest = OperationRuleFixture;
// Adds a driver that plays two actions, each becoming done at a chosen tick, through a sorting
// rule.
class ActionSortRuleTest : public OperationRuleFixture {
protected:
    // Actions A (score 2) and B (3) opened at these ticks (0: never), the
    // step in progress from tick 11 and scored each tick up to 16 or until
    // it completes.
    void DoActionsAt(COperationActionSortRule& rule, int aDoneAt, int bDoneAt)
    {
        m_agent.tags.clear();
        const int a = m_agent.AddTag("A", {0});
        const int b = m_agent.AddTag("B", {0});
        rule.actions = {Action(kActionOpen, a, "A", 2.0), Action(kActionOpen, b, "B", 3.0)};
        // Set directly, so the step is judged on its actions alone, without first having to begin
        // through its order and conditions.
        rule.state = kRuleInProgress;
        // The loop ends at completion. With A at 15 and B at 12 the last step is tick 15; with B
        // never done all six ticks run.
        for (int tick = 11; tick <= 16 && rule.state != kRuleComplete; ++tick) {
            m_agent.tags[static_cast<std::size_t>(a)].samples.push_back(tick >= aDoneAt ? 1.0 : 0.0);
            // The test of bDoneAt makes 0 mean never. Without it tick >= 0 would hold from tick 11
            // on and open B at once.
            m_agent.tags[static_cast<std::size_t>(b)].samples.push_back(bDoneAt && tick >= bDoneAt ? 1.0 : 0.0);
            StepAt(rule, tick);
        }
    }
};

// A history of the object before the step: count samples of 0 with a
// change to 1 from position 'changeAt' on (none when negative).
std::vector<double> ObjectHistory(int count, int changeAt)
{
    std::vector<double> samples(static_cast<std::size_t>(count), 0.0);
    // A negative changeAt fails the loop condition at the first test, so the samples stay 0 and
    // the index is never used.
    for (int i = changeAt; changeAt >= 0 && i < count; ++i)
        samples[static_cast<std::size_t>(i)] = 1.0;
    return samples;
}

// The rule as a project reopens it: a fresh one of its kind reading its
// record.
template <typename Rule>
std::unique_ptr<Rule> Reopened(Rule& rule)
{
    // The new rule gets nothing but this record, so whatever it grades with must have been stored
    // or be worked out from what was stored.
    const std::vector<BYTE> record = SerializedBytes(rule);
    auto reopened = std::make_unique<Rule>();
    LoadBytes(record, [&](CArchive& ar) { reopened->Serialize(ar); });
    return reopened;
}

// Both grade alike: every part, the total and every state text.
void ExpectGradedAlike(COperationRule& saved, COperationRule& reopened)
{
    // Both are scored again before comparing, so the parts and texts of each come from its own
    // FinalScore. A rule that was already graded must give the same grade a second time.
    saved.FinalScore();
    reopened.FinalScore();
    EXPECT_EQ(reopened.orderPart, saved.orderPart);
    EXPECT_EQ(reopened.conditionPart, saved.conditionPart);
    EXPECT_EQ(reopened.actionPart, saved.actionPart);
    EXPECT_EQ(reopened.requirementPart, saved.requirementPart);
    EXPECT_EQ(reopened.totalScore, saved.totalScore);
    EXPECT_EQ(reopened.GetOrderStateText(), saved.GetOrderStateText());
    EXPECT_EQ(reopened.GetConditionStateText(), saved.GetConditionStateText());
    EXPECT_EQ(reopened.GetActionStateText(), saved.GetActionStateText());
    EXPECT_EQ(reopened.GetRequirementStateText(), saved.GetRequirementStateText());
}

} // namespace

TEST_F(NormalRuleTest, AnOpenActionTouchedBeforeTheStepBeganCostsTheActionPart)
{
    struct Case {
        const char* what;
        int startTick;
        int changeAt; // position in the 40 samples before the start
        int untouched;
    };
    // The window is the start tick - 1 latest samples; only changes between
    // positions 4/5 and count-6/count-5 are seen.
    const Case cases[] = {
        {"ready at tick 10: too early to tell", 10, 3, 1},
        {"changed in the middle", 41, 20, 0},
        {"changed at the sixth sample", 41, 5, 0},
        {"changed among the first five", 41, 4, 1},
        {"changed between the sixth- and fifth-from-last", 41, 35, 1},
        {"changed at the sixth-from-last", 41, 34, 0},
        {"never changed", 41, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_agent.tags.clear();
        // Starting at tick 41 gives 40 samples, and changes at positions 5 to 34 are seen: 4 and
        // 35 lie just outside, 5 and 34 just inside. Starting at tick 10 gives 9 samples, for
        // which that range would run from 5 to 3, so nothing can be seen.
        m_agent.AddTag("V1", ObjectHistory(c.startTick - 1, c.changeAt));
        COperationNormalRule rule;
        // Opening and closing the same object ask for opposite states, so the two are not both met
        // by one sample.
        rule.actions = {Action(kActionOpen, 0, "V1", 5.0), Action(kActionClose, 0, "V1", 1.0)};
        // The step begins only once its order is met; here no other step supplies that signal.
        rule.orderMet = 1;
        StepAt(rule, c.startTick);
        ASSERT_EQ(rule.state, kRuleInProgress);
        EXPECT_EQ(rule.actionsUntouched, c.untouched);
        // Marking both actions done leaves the early touch as the only thing that can cost points:
        // 5 + 1 = 6 when untouched, otherwise 0 for both, the closing action included.
        for (OperationAction& action : rule.actions)
            action.done = 1;
        rule.FinalScore();
        EXPECT_EQ(rule.actionPart, c.untouched ? 6.0 : 0.0);
        const bool remark = rule.GetActionStateText().Find("备注：动作执行时，前序条件不满足") >= 0;
        EXPECT_EQ(remark, c.untouched == 0);
    }
}

TEST_F(NormalRuleTest, AConditionLostBeforeCompletionCostsTheActionsAndTheConditionPart)
{
    m_agent.AddTag("PT", {5});
    m_agent.AddTag("V1", {1});
    COperationNormalRule rule;
    // Relation 1 asks for a value above 2. The first sample, 5, meets it and lets the step begin.
    rule.conditions = {Item(0, 1, 2.0, 0)};
    rule.actions = {Action(kActionOpen, 1, "V1", 3.0)};
    rule.conditionScore = 2.0;
    rule.orderMet = 1;
    StepAt(rule, 1);
    ASSERT_EQ(rule.state, kRuleInProgress);
    m_agent.tags[0].samples.push_back(1.0); // no longer above 2
    // V1 is open, so the step completes in the same step that finds the condition broken.
    // Completion alone therefore does not earn the 3 action points.
    StepAt(rule, 2);
    ASSERT_EQ(rule.state, kRuleComplete);
    EXPECT_EQ(rule.conditionsHeld, 0);
    rule.FinalScore();
    EXPECT_EQ(rule.actionPart, 0.0);
    EXPECT_EQ(rule.conditionPart, 0.0) << "the conditions were tested again";
    EXPECT_EQ(rule.GetActionStateText(), "打开V10：完成\n备注：动作执行时，工艺条件不满足");

    // A new start forgets the remark of the previous exercise.
    rule.ResetForScoring();
    EXPECT_EQ(rule.conditionsHeld, 1);
    EXPECT_EQ(rule.actionsUntouched, 1);
    EXPECT_EQ(rule.GetActionStateText(), "打开V10：未完成");
}

TEST_F(ActionSortRuleTest, ActionsMustFirstBeDoneInTheirOrder)
{
    struct Case {
        const char* what;
        int aDoneAt;
        int bDoneAt;
        bool kept;
    };
    const Case cases[] = {
        {"B before A", 15, 12, false},
        {"A before B", 12, 15, true},
        {"both in one step", 12, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COperationActionSortRule rule;
        DoActionsAt(rule, c.aDoneAt, c.bDoneAt);
        // Each case ends complete, so an action part of 0 comes from the order and not from an
        // action left undone.
        ASSERT_EQ(rule.state, kRuleComplete);
        // The first ticks must strictly increase: 12 then 15 is kept, while 12 and 12 is not.
        EXPECT_EQ(rule.orderKept, c.kept);
        rule.FinalScore();
        // A kept order earns 2 + 3 = 5; a broken one loses the points of both actions, not just of
        // the one out of place.
        EXPECT_EQ(rule.actionPart, c.kept ? 5.0 : 0.0);
        EXPECT_EQ(rule.GetActionStateText().Find("备注：动作执行次序不符合要求") >= 0, !c.kept);
    }
}

TEST_F(ActionSortRuleTest, TheFirstDoneTickStaysUntilTheNextStartOfScoring)
{
    const int a = m_agent.AddTag("A", {1});
    COperationActionSortRule rule;
    rule.actions = {Action(kActionOpen, a, "A"), Action(kActionAdjust, a, "TIC")};
    EXPECT_EQ(rule.GetActionStateText(), "打开A0：未完成\n调节TIC0：未完成\n备注：动作执行次序不符合要求")
        << "the remark shows before the step completes";
    // CheckActions records the current phaseTick, so the test sets the tick by hand before each
    // call.
    Scoring().phaseTick = 3;
    rule.CheckActions();
    m_agent.tags[0].samples.push_back(0.0);
    Scoring().phaseTick = 4;
    rule.CheckActions();
    m_agent.tags[0].samples.push_back(1.0);
    Scoring().phaseTick = 5;
    rule.CheckActions();
    EXPECT_EQ(rule.firstDoneTicks, (std::map<int, int>{{0, 3}, {1, 3}})) << "done, undone, done again";
    // Both actions carry tick 3, and equal ticks do not count as in order.
    rule.CheckActionOrder();
    EXPECT_FALSE(rule.orderKept) << "an adjust action is done at the first test, with the others";

    rule.ResetForScoring();
    EXPECT_TRUE(rule.firstDoneTicks.empty()) << "a second exercise is not judged by the first one's ticks";
    EXPECT_FALSE(rule.orderKept);
}

TEST_F(ActionSortRuleTest, OrderWithoutActionsOrWithOneAndAValueBandForSwitches)
{
    COperationActionSortRule none;
    // With no actions there is nothing out of order, so the order counts as kept.
    none.CheckActionOrder();
    EXPECT_TRUE(none.orderKept);

    const int lamp = m_agent.AddTag("V101-开关", {0.5});
    COperationActionSortRule one;
    OperationAction action = Action(kActionOpen, lamp, "V101-开关");
    action.valueGiven = true;
    // The sample 0.5 lies outside the band around 1, so the action stays undone until a sample of
    // 1 arrives.
    action.value = 1.0;
    action.rangeForm = kRangeValue;
    one.actions = {action};
    one.CheckActions();
    EXPECT_EQ(one.actions[0].done, 0) << "a switch is tested against the value band here";
    // A single action cannot be out of sequence, yet the order is kept only once it has been done.
    one.CheckActionOrder();
    EXPECT_FALSE(one.orderKept) << "not every action was done";
    m_agent.tags[0].samples.push_back(1.0);
    one.CheckActions();
    one.CheckActionOrder();
    EXPECT_TRUE(one.orderKept);
}

TEST_F(ActionSortRuleTest, ASavedStepReopensWithTheOrderItWasGradedWith)
{
    struct Case {
        const char* what;
        int aDoneAt;
        int bDoneAt; // 0: never
        // The policy decides whether the order can be read back from a grade. When giving, two
        // done actions with an action part of 0 show a broken order, and 5 shows a kept one.
        int policy;
        bool gradedBeforeSaving;
        // Deducting, done actions earn 0 in either order: the grade shows
        // no order.
        bool gradeShowsTheOrder = true;
    };
    const Case cases[] = {
        {"B before A", 15, 12, kPolicyGive, true},
        {"A before B", 12, 15, kPolicyGive, true},
        {"both in one step", 12, 12, kPolicyGive, true},
        {"B before A, deducting", 15, 12, kPolicyDeduct, true, false},
        {"A before B, saved before it was graded", 12, 15, kPolicyGive, false},
        {"B before A, saved before it was graded", 15, 12, kPolicyGive, false},
        {"in progress: only A done", 12, 0, kPolicyGive, true},
        {"in progress, deducting", 12, 0, kPolicyDeduct, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COperationActionSortRule rule;
        rule.orderScore = 1.0;
        rule.policy = c.policy;
        rule.orderMet = 1;
        DoActionsAt(rule, c.aDoneAt, c.bDoneAt);
        ASSERT_EQ(rule.state, c.bDoneAt ? kRuleComplete : kRuleInProgress);
        // Ungraded cases are saved with the action part not yet worked out, which is why their
        // reopened rule is expected to report the order as kept even for B before A.
        if (c.gradedBeforeSaving)
            rule.FinalScore();
        const auto reopened = Reopened(rule);
        EXPECT_EQ(reopened->state, rule.state);
        if (c.gradedBeforeSaving && c.gradeShowsTheOrder) {
            EXPECT_EQ(reopened->orderKept, rule.orderKept);
            ExpectGradedAlike(rule, *reopened);
        } else if (c.gradedBeforeSaving) {
            // When deducting, the two rules may disagree on orderKept, so only the points are
            // compared, not the flag or the texts.
            rule.FinalScore();
            reopened->FinalScore();
            EXPECT_EQ(reopened->totalScore, rule.totalScore);
            EXPECT_EQ(reopened->actionPart, 0.0);
        } else {
            // Nothing stored tells the order: it is not held against the
            // trainee.
            EXPECT_TRUE(reopened->orderKept);
        }
    }
}

TEST_F(NormalRuleTest, ASavedStepReopensWithTheChecksItWasGradedWith)
{
    // Its open action's object touched before it began.
    const auto touchedBeforeItBegan = [this](std::vector<OperationAction> actions, int state) {
        // Captures the actions and the state by value, because the returned function runs after
        // this call's parameters are gone.
        return [this, actions, state](COperationNormalRule& rule) {
            m_agent.AddTag("V1", ObjectHistory(40, 20));
            rule.actions = actions;
            rule.orderMet = 1;
            StepAt(rule, 41);
            // Tick 41 begins the step and tick 42 tests its actions. V1 stands at 1 by then, so a
            // lone open action completes the step, while the added close action keeps it in
            // progress.
            StepAt(rule, 42);
            ASSERT_EQ(rule.state, state);
            ASSERT_EQ(rule.actionsUntouched, 0);
        };
    };
    const std::function<void(COperationNormalRule&)> cases[] = {
        // The condition lost in the step the step completed.
        [this](COperationNormalRule& rule) {
            m_agent.AddTag("PT", {5});
            m_agent.AddTag("V1", {1});
            rule.conditions = {Item(0, 1, 2.0, 0)};
            rule.actions = {Action(kActionOpen, 1, "V1", 3.0)};
            rule.conditionScore = 2.0;
            rule.orderMet = 1;
            StepAt(rule, 1);
            // Added between the two steps: the condition holds when the step begins and fails when
            // it completes.
            m_agent.tags[0].samples.push_back(1.0);
            StepAt(rule, 2);
            ASSERT_EQ(rule.conditionsHeld, 0);
        },
        touchedBeforeItBegan({Action(kActionOpen, 0, "V1", 5.0), Action(kActionClose, 0, "V1", 1.0)},
                             kRuleInProgress),
        touchedBeforeItBegan({Action(kActionOpen, 0, "V1", 5.0)}, kRuleComplete),
        // Done as asked.
        [this](COperationNormalRule& rule) {
            m_agent.AddTag("V1", {1});
            rule.actions = {Action(kActionOpen, 0, "V1", 5.0)};
            rule.orderMet = 1;
            StepAt(rule, 1);
            StepAt(rule, 2);
            ASSERT_EQ(rule.state, kRuleComplete);
        },
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        // Each case adds its tags from index 0 again, the index its rule refers to.
        m_agent.tags.clear();
        COperationNormalRule rule;
        // A failed ASSERT inside a case returns from that lambda only, so the comparison below
        // still runs.
        cases[n](rule);
        // Graded before it is saved, so the record holds the parts as well as the state, and both
        // flags must read back as they were for the grade and its remarks to match.
        rule.FinalScore();
        const auto reopened = Reopened(rule);
        EXPECT_EQ(reopened->conditionsHeld, rule.conditionsHeld);
        EXPECT_EQ(reopened->actionsUntouched, rule.actionsUntouched);
        ExpectGradedAlike(rule, *reopened);
    }
}
