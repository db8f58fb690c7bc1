/*
 * Exercises one COperationRule at a time against scripted tag histories: value bands, time
 * windows, actions, texts, state changes, scoring, storage and the edit dialog. A test fills the
 * agent's tags, sets up the rule's conditions, requirements or actions by hand, calls a check or a
 * scoring step and reads the results from the rule's own fields. Tags are addressed by position,
 * so the order of the AddTag calls must match the indices in the items. The checks also read
 * shared Scoring() values such as the sample rate and the phase's elapsed ticks, which tests set
 * before calling them.
 */
#include "tests/scoring/OperationRuleFixture.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedDraskelDialogs.h"

#include "scoring/OperationTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Rule = COperationRule;
using OperationRuleTest = OperationRuleFixture;

// Met after testing the one condition against the tag's history.
bool ConditionMet(OperationCondition condition)
{
    // The condition is taken by value, so a caller can pass the same item again after changing the
    // history. CheckConditions is called directly, which leaves out the rule's order and state.
    Rule rule;
    rule.conditions = {std::move(condition)};
    rule.CheckConditions();
    return rule.conditions[0].met == 1;
}

} // namespace

TEST(OperationRelationTest, BandsAndRelations)
{
    // Relation codes as the table uses them: 0 equal, 1 greater, 2 less, 3 greater or equal, 4
    // less or equal. The greater forms compare with the band's lower edge and the less forms with
    // its upper edge, so 9.91 counts as greater than 10 with a deviation of 1 percent.
    struct Case {
        double v;
        int form;
        double deviation;
        int relation;
        bool holds;
    };
    const Case cases[] = {
        // Percent form, deviations 1 and 1 around 10: the band 9.9..10.1.
        {9.91, 1, 1, 1, true},  {9.9, 1, 1, 1, false},  {10.09, 1, 1, 2, true}, {10.1, 1, 1, 2, false},
        {9.9, 1, 1, 0, true},   {10.1, 1, 1, 0, true},  {10.11, 1, 1, 0, false}, {9.9, 1, 1, 3, true},
        {10.1, 1, 1, 4, true},  {10.2, 1, 1, 4, false},
        // Value form without deviations: 等于 is exact.
        {10.0, 2, 0, 0, true},  {10.000001, 2, 0, 0, false}, {10.0, 7, 0, 0, true},
        // Any other code passes.
        {-5.0, 2, 0, 9, true},  {-5.0, 2, 0, -1, true},
    };
    for (const Case& c : cases) {
        // The edge cases need exact results: 9.9 must fail relation 1 and pass relation 3, so the
        // computed lower edge has to be the very double that the literal gives. The same holds for
        // 10.1 and the upper edge.
        const ValueBand band = Rule::BandOf(10.0, c.form, c.deviation, c.deviation);
        EXPECT_EQ(Rule::TestRelation(c.v, band, c.relation), c.holds)
            << c.v << " form " << c.form << " relation " << c.relation;
    }
    // In value form the deviations are added and subtracted as they are, upper first: 10 + 2 = 12
    // and 10 - 3 = 7.
    const ValueBand absolute = Rule::BandOf(10.0, 2, 2.0, 3.0);
    EXPECT_EQ(absolute.upper, 12.0);
    EXPECT_EQ(absolute.lower, 7.0);
    // Comparisons with NaN are false, so the test has to look for a value outside the band and
    // pass the rest. Rewritten as a check for being inside, it would reject NaN.
    EXPECT_TRUE(Rule::TestRelation(std::numeric_limits<double>::quiet_NaN(), absolute, 0))
        << "a value that is not a number passes";
}

TEST_F(OperationRuleTest, SteadyWindowsFollowTheDuration)
{
    m_agent.AddTag("T0", {0, 0, 5, 5, 5}); // only the last three above 1
    // Duration 5 covers the three newest samples, which are all 5. Duration 6 already reaches back
    // to a 0 and fails, a negative duration is not met whatever the history, and 0 still tests the
    // current value.
    const std::pair<int, bool> cases[] = {{-1, false}, {0, true}, {1, true}, {2, true},
                                          {5, true},   {6, false}, {40, false}};
    for (const auto& [duration, met] : cases)
        EXPECT_EQ(ConditionMet(Item(0, 1, 1.0, duration)), met) << "duration " << duration;
}

TEST_F(OperationRuleTest, RateWindowsFollowTheDuration)
{
    m_agent.AddTag("T0", {0, 0, 0, 1, 2, 3}); // rates 0 0 1 1 1
    // The items test differences between neighbouring samples, and just the three newest of these
    // exceed 0.5. Duration 6 stays within them, while 7 brings in a rate of 0 and fails.
    const std::pair<int, bool> cases[] = {{-1, false}, {0, true}, {3, true}, {4, true}, {5, true},
                                          {6, true},   {7, false}, {10, false}};
    for (const auto& [duration, met] : cases)
        EXPECT_EQ(ConditionMet(Item(0, 1, 0.5, duration, 0)), met) << "duration " << duration;
}

TEST_F(OperationRuleTest, RatesArePerSecondOfTheSamplePeriod)
{
    m_agent.AddTag("T0", {0, 1}); // a change of 1 per sample
    const std::pair<int, double> cases[] = {{1000, 1.0}, {500, 2.0}, {250, 4.0}, {2500, 0.5}};
    for (const auto& [sampleRate, rate] : cases) {
        // The same step of 1 between two samples means 1 per second at 1000 ms but 2 per second at
        // 500 ms, so the shared sample period has to be set before each check.
        Scoring().sampleRate = sampleRate;
        OperationCondition item = Item(0, 0, rate, 0, 0);
        // The relation is equality, so a small absolute deviation keeps rounding in the division
        // from deciding the result.
        item.upperDeviation = item.lowerDeviation = 0.01;
        EXPECT_TRUE(ConditionMet(item)) << sampleRate << " ms: " << rate << " per second";
    }
}

TEST_F(OperationRuleTest, ARateItemComparesWithItsValueAndKeepsItsReferenceFlag)
{
    m_agent.AddTag("T0", {0, 1});
    // The reference is far above the rate: a comparison with R would test 1 > 100 and fail, so a
    // met condition shows that the item's own value was used.
    m_agent.AddTag("R", {100, 100});
    Rule rule;
    OperationCondition item = Item(0, 1, 0.5, 0, 0);
    item.compareWithVariable = 1;
    item.referenceVariable = "R";
    item.referenceIndex = 1;
    rule.conditions = {item};
    rule.CheckConditions();
    EXPECT_EQ(rule.conditions[0].met, 1) << "rate 1 > 0.5, the reference ignored";
    EXPECT_EQ(rule.conditions[0].compareWithVariable, 1) << "the stored item is not changed";
    // The text still names R, because it is built from the stored flag, which the check must leave
    // as it was.
    EXPECT_EQ(FormatConditionText(rule.conditions[0]), "T0的变化速率大于R");
}

TEST_F(OperationRuleTest, ASteadyItemComparesEachSampleWithTheReferenceOfItsStep)
{
    m_agent.AddTag("T0", {5, 6, 7});
    const int reference = m_agent.AddTag("R", {4, 5, 8});
    // The item's own value is 0, which 5, 6 and 7 all exceed. The first expectation can therefore
    // fail only through the reference: 5 > 4 and 6 > 5 hold, but 7 > 8 does not.
    OperationCondition item = Item(0, 1, 0.0, 5); // window 3
    item.compareWithVariable = 1;
    item.referenceIndex = reference;
    EXPECT_FALSE(ConditionMet(item)) << "7 is not above 8";
    m_agent.tags[1].samples = {4, 5, 6};
    EXPECT_TRUE(ConditionMet(item));
    // The two pairs that exist, 7 with 6 and 6 with 5, would hold; the missing third reference
    // value is what fails the item.
    m_agent.tags[1].samples = {5, 6};
    EXPECT_FALSE(ConditionMet(item)) << "a reference history shorter than the window";
}

TEST_F(OperationRuleTest, ACustomEndRequirementWaitsForItsEndThenJudgesTheWholePhase)
{
    const int level = m_agent.AddTag("LT", {10, 9, 8, 9, 7, 6});
    m_agent.AddTag("FV", {0});
    // The duration of 2 does not set the window here: with a custom end the phase's elapsed ticks
    // do, as the change from 3 to 4 below shows.
    OperationCondition requirement = Item(level, 2, 0.0, 2, 0); // falling: rate < 0
    requirement.customEnd = 1;
    requirement.endVariable = "FV";
    requirement.endRelation = 1; // 大于
    requirement.endValue = 50.0;
    requirement.endRangeForm = kRangeValue;
    Rule rule;
    rule.requirements = {requirement};
    Scoring().scorePhases[0].elapsedTicks = 3;
    rule.CheckRequirements(0);
    EXPECT_EQ(rule.requirements[0].met, 0) << "the end condition does not hold";

    // Appends a newer value to FV, the second tag, so the end condition 60 > 50 now holds and the
    // requirement is judged.
    m_agent.tags[1].samples.push_back(60.0);
    rule.CheckRequirements(0);
    EXPECT_EQ(rule.requirements[0].met, 1) << "9 7 6 over the phase's three steps";
    // One more tick brings the 8 before the 9 into the window, and its rise of 1 breaks the
    // falling rate. The result goes from met back to unmet, so it is judged anew on each call
    // rather than kept.
    Scoring().scorePhases[0].elapsedTicks = 4;
    rule.CheckRequirements(0);
    EXPECT_EQ(rule.requirements[0].met, 0) << "the rise from 8 to 9 since the phase began";
}

TEST_F(OperationRuleTest, ActionsAreDoneByKindAndValue)
{
    struct Case {
        const char* what;
        int kind;
        const char* object;
        bool valueGiven;
        double v;
        bool done;
    };
    // Without a given value, adjusting is done at once, opening needs a value above 0 and closing
    // needs exactly 0. With a given value the band decides, except for a switch: 0.5 is far from
    // 50 but above 0, so the switch counts as open while the other caption does not.
    const Case cases[] = {
        {"adjust at once", kActionAdjust, "TIC-A", false, 0.0, true},
        {"open above 0", kActionOpen, "FV101-阀门开度", false, 0.1, true},
        {"open at 0", kActionOpen, "FV101-阀门开度", false, 0.0, false},
        {"close exactly 0", kActionClose, "FV101-阀门开度", false, 0.0, true},
        {"close near 0", kActionClose, "FV101-阀门开度", false, 0.001, false},
        {"value within the band", kActionOpen, "FV101-阀门开度", true, 50.4, true},
        {"value outside the band", kActionOpen, "FV101-阀门开度", true, 52.0, false},
        {"a switch tests v > 0, not the band", kActionOpen, "V101-开关", true, 0.5, true},
        {"a caption that begins with 开关 is no switch", kActionOpen, "开关V", true, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the tags puts the new object at index 0 again, the index the action below
        // refers to.
        m_agent.tags.clear();
        m_agent.AddTag(c.object, {c.v});
        Rule rule;
        OperationAction action = Action(c.kind, 0, c.object);
        // The value is filled in for every case, so those without valueGiven also show that the
        // flag, not a nonzero value, brings in the band.
        action.value = 50.0;
        action.valueGiven = c.valueGiven;
        action.upperDeviation = action.lowerDeviation = 1.0; // percent: 49.5..50.5
        rule.actions = {action};
        rule.CheckActions();
        EXPECT_EQ(rule.actions[0].done == 1, c.done);
    }
}

TEST_F(OperationRuleTest, TextsOfActionsAndConditions)
{
    // The verb comes from the kind, and an unknown kind such as 7 has none. A valve opening gets a
    // percent sign, a switch gets no number, and other objects get the bare number without
    // decimals, so 80.4 becomes 80. The small lambdas are called on the spot to set a value inside
    // the table.
    const std::pair<OperationAction, const char*> actions[] = {
        {[] { auto a = Action(kActionAdjust, 0, "FV101-阀门开度"); a.value = 50; return a; }(), "调节FV101-阀门开度50%"},
        {Action(kActionOpen, 0, "V101-开关"), "打开V101-开关"},
        {Action(kActionClose, 0, "P101-电机开关"), "关闭P101-电机开关"},
        {[] { auto a = Action(kActionAdjust, 0, "TIC-A"); a.value = 80.4; return a; }(), "调节TIC-A80"},
        {Action(kActionOpen, 0, "开关阀"), "打开开关阀0"},
        {Action(7, 0, "X"), "X0"},
    };
    for (const auto& [action, text] : actions)
        EXPECT_EQ(FormatActionText(action), text);

    OperationCondition rate = Item(0, 2, 0.5, 0, 0);
    rate.variable = "LT-1";
    EXPECT_EQ(FormatConditionText(rate), "LT-1的变化速率小于0.50");
    OperationCondition compared = Item(0, 3, 0.0, 0);
    compared.variable = "PT-1";
    compared.compareWithVariable = 1;
    compared.referenceVariable = "PT-2";
    EXPECT_EQ(FormatConditionText(compared), "PT-1大于等于PT-2");
    // An unknown relation adds no word, so the name T0 and the value 1.00 stand side by side as
    // T01.00.
    OperationCondition unknownRelation = Item(0, 8, 1.0, 0);
    EXPECT_EQ(FormatConditionText(unknownRelation), "T01.00");
}

TEST_F(OperationRuleTest, StepTextsAndStateTexts)
{
    Rule rule;
    // Empty lists read differently: without requirements there is nothing unmet and the text says
    // met, while actions and conditions give an empty text. The order starts out unmet.
    EXPECT_EQ(rule.GetDisplayText(), "");
    EXPECT_EQ(rule.GetActionStateText(), "");
    EXPECT_EQ(rule.GetRequirementStateText(), "满足");
    EXPECT_EQ(rule.GetConditionStateText(), "");
    EXPECT_EQ(rule.GetOrderStateText(), "不满足");

    rule.actions = {Action(kActionOpen, 0, "V1-开关"), Action(kActionClose, 1, "FV2-阀门开度")};
    rule.actions[1].done = 1;
    rule.conditions = {Item(0, 1, 2.0, 0), Item(1, 2, 3.0, 0)};
    rule.conditions[0].met = 1;
    rule.requirements = {Item(0, 0, 1.0, 0)};
    rule.orderMet = 1;
    // The separators differ: display and action lines each end with a line break, while conditions
    // have one just between them. Requirements are summed up in a single word.
    EXPECT_EQ(rule.GetDisplayText(), "打开V1-开关;\n关闭FV2-阀门开度0%;\n");
    EXPECT_EQ(rule.GetActionStateText(), "打开V1-开关：未完成\n关闭FV2-阀门开度0%：完成\n");
    EXPECT_EQ(rule.GetConditionStateText(), "T0大于2.00：满足\nT1小于3.00：不满足");
    EXPECT_EQ(rule.GetRequirementStateText(), "不满足");
    EXPECT_EQ(rule.GetOrderStateText(), "满足");
}

TEST_F(OperationRuleTest, AnEmptyStepStartsAfterItsOrderIsMetAndCompletesAStepLater)
{
    Rule rule;
    StepAt(rule, 1);
    EXPECT_EQ(rule.state, kRuleWaiting) << "the order is not met before the first tick";
    // RunOnce is the network's part and settles the order, while ScoreStep moves the state. The
    // order must be settled first, or scoring leaves the step waiting.
    rule.RunOnce();
    EXPECT_EQ(rule.orderMet, 1) << "no input link";
    // The step has nothing to wait for, yet one scoring step moves it a single stage: it starts at
    // tick 2 and completes at tick 3, and each tick is recorded.
    StepAt(rule, 2);
    EXPECT_EQ(rule.state, kRuleInProgress);
    EXPECT_EQ(rule.startTick, 2);
    StepAt(rule, 3);
    EXPECT_EQ(rule.state, kRuleComplete);
    EXPECT_EQ(rule.completionTick, 3);
    StepAt(rule, 4);
    EXPECT_EQ(rule.state, kRuleComplete) << "nothing moves a rule back";
}

TEST_F(OperationRuleTest, AWaitingStepWithoutItsOrderNeverTestsItsConditions)
{
    m_agent.AddTag("T0", {5});
    Rule rule;
    rule.conditions = {Item(0, 1, 1.0, 0)};
    // The sample 5 would satisfy the condition, so met staying at 0 shows that it was not tested
    // at all.
    StepAt(rule, 1);
    EXPECT_EQ(rule.conditions[0].met, 0);
    // Set by hand in place of RunOnce; the same scoring step then tests the condition and starts
    // the rule.
    rule.orderMet = 1;
    StepAt(rule, 2);
    EXPECT_EQ(rule.conditions[0].met, 1);
    EXPECT_EQ(rule.state, kRuleInProgress);
}

TEST_F(OperationRuleTest, WithoutAgentAStepInProgressStaysSo)
{
    Rule rule;
    // An empty step in progress would complete at the next scoring step, so the missing agent is
    // what holds it back here.
    rule.state = kRuleInProgress;
    m_module.SetDataAgent(nullptr);
    StepAt(rule, 5);
    EXPECT_EQ(rule.state, kRuleInProgress);
}

TEST_F(OperationRuleTest, PartsUnderTheTwoPolicies)
{
    struct Case {
        const char* what;
        int policy;
        bool withConditions;
        bool closed;
        double order, condition, action, requirement;
    };
    // A step that never began: nothing met, one requirement (score 4) unmet.
    const Case cases[] = {
        {"give, open run", 1, true, false, 0, 0, 0, 0},
        {"deduct, with conditions", 2, true, false, -1, -2, 0, -4},
        {"deduct, without conditions", 2, false, false, -1, 0, 0, -4},
        {"policy 0 acts as deduct", 0, false, false, -1, 0, 0, -4},
        {"policy 5 acts as deduct", 5, false, false, -1, 0, 0, -4},
        {"no actions: their score once closed", 1, true, true, 0, 0, 3, 0},
        {"no actions, deduct, closed", 2, false, true, -1, 0, 3, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scoring().scoringClosed = c.closed ? 1 : 0;
        Rule rule;
        rule.policy = c.policy;
        rule.orderScore = 1;
        rule.conditionScore = 2;
        rule.actionScore = 3;
        if (c.withConditions)
            rule.conditions = {Item(0, 1, 1.0, 0)};
        rule.requirements = {Item(0, 1, 1.0, 0)};
        // The requirement carries its own score, whereas order, conditions and an empty action
        // list use the rule's fields.
        rule.requirements[0].score = 4;
        rule.FinalScore();
        EXPECT_EQ(rule.orderPart, c.order);
        EXPECT_EQ(rule.conditionPart, c.condition);
        EXPECT_EQ(rule.actionPart, c.action);
        EXPECT_EQ(rule.requirementPart, c.requirement);
        // The total is the plain sum of the four parts; in the last case that is -1 + 0 + 3 - 4 =
        // -2.
        EXPECT_EQ(rule.totalScore, c.order + c.condition + c.action + c.requirement);
    }
}

TEST_F(OperationRuleTest, ActionsScoreOneByOne)
{
    Rule rule;
    rule.actions = {Action(kActionOpen, 0, "A", 2), Action(kActionOpen, 0, "B", 3)};
    rule.actions[0].done = 1;
    rule.CalculateActionPart();
    EXPECT_EQ(rule.actionPart, 2);
    // Under policy 1 the done action earned 2. Now the open action costs 3 and the done one gives
    // nothing. The part is replaced, not added to, since 2 - 3 would leave -1.
    rule.policy = 2;
    rule.CalculateActionPart();
    EXPECT_EQ(rule.actionPart, -3);
}

TEST_F(OperationRuleTest, TheRecordRoundTripsAndADamagedOneChangesNothing)
{
    Rule rule;
    rule.text = "备注";
    rule.orderScore = 1.5;
    rule.totalScore = 9.0;
    rule.policy = 2;
    rule.state = kRuleComplete;
    rule.orderMet = 1;
    rule.conditions = {Item(0, 3, 2.5, 7)};
    rule.conditions[0].met = 1;
    OperationCondition requirement = Item(1, 2, 0.1, 5, 0);
    requirement.score = 4;
    requirement.customEnd = 1;
    requirement.endVariable = "FV-1";
    requirement.endValue = 30;
    rule.requirements = {requirement};
    rule.actions = {Action(kActionAdjust, 2, "FV101-阀门开度", 2.5)};
    rule.actions[0].valueGiven = true;
    rule.actions[0].value = 50;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { rule.Serialize(ar); });

    // The first requirement's score comes before its end variable, which
    // comes before the custom-end flag.
    const std::vector<BYTE> tail = StoreBytes([&](CArchive& ar) {
        ar << 4.0 << CString("FV-1") << std::int32_t{1};
    });
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), tail.begin(), tail.end()), bytes.end());

    Rule read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.state, kRuleComplete) << "a stored complete step reopens complete";
    EXPECT_EQ(read.requirements[0].endVariable, "FV-1");
    EXPECT_TRUE(read.actions[0].valueGiven);
    // Storing the copy again and comparing the bytes covers the stored fields that are not checked
    // one by one above.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { read.Serialize(ar); }), bytes);

    // Cut anywhere, the record raises the archive exception and the rule
    // keeps what it had; a count beyond the bytes left is damage too.
    for (std::size_t length : {bytes.size() - 1, bytes.size() / 2, std::size_t{5}}) {
        Rule kept;
        kept.text = "原样";
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(LoadBytes(cut, [&](CArchive& ar) { kept.Serialize(ar); }), CArchiveException);
        EXPECT_EQ(kept.text, "原样");
        EXPECT_TRUE(kept.conditions.empty());
    }
    // The record ends right after a count of one million, with no entries behind it. The reader
    // has to answer with the archive exception, not with a failed allocation for that many
    // entries.
    const std::vector<BYTE> hugeCount = StoreBytes([](CArchive& ar) {
        ar << CString();
        for (int i = 0; i < 9; ++i)
            ar << 0.0;
        ar << std::int32_t{1} << std::int32_t{0} << std::int32_t{1} << std::int32_t{1000000};
    });
    Rule damaged;
    EXPECT_THROW(LoadBytes(hugeCount, [&](CArchive& ar) { damaged.Serialize(ar); }), CArchiveException);
}

TEST_F(OperationRuleTest, TheStepDialogEditsAPlainCopyTakenBackOnlyOnOk)
{
    ScriptedDraskelDialogs dialogs;
    COperationRule rule;
    rule.orderScore = 1;
    const CRuntimeClass* edited = nullptr;
    // The callback changes both a plain field and a list before refusing, so the checks afterwards
    // would notice either one leaking into the rule.
    dialogs.editOperationRule = [&](COperationRule& copy) {
        edited = copy.GetRuntimeClass();
        EXPECT_EQ(copy.orderScore, 1);
        copy.orderScore = 5;
        copy.actions.push_back(Action(kActionOpen, 0, "V"));
        return false;
    };
    EXPECT_FALSE(rule.DoConfig());
    // Runtime classes are compared by address, which shows that the dialog received exactly a
    // COperationRule.
    EXPECT_EQ(edited, RUNTIME_CLASS(COperationRule));
    EXPECT_EQ(rule.orderScore, 1) << "cancelled";
    EXPECT_TRUE(rule.actions.empty());
    // The second callback makes the same score change but confirms it, so the return value alone
    // decides whether the copy is taken back.
    dialogs.editOperationRule = [](COperationRule& copy) {
        copy.orderScore = 5;
        return true;
    };
    EXPECT_TRUE(rule.DoConfig());
    EXPECT_EQ(rule.orderScore, 5);
}
