// One exercise end to end: two phases, one rule of each kind, and an
// operation network A -> AND -> C with B reaching the gate through a
// connector pair, run for 150 scripted steps. Every result below is worked
// out by hand from the sample scripts.

#include "tests/scoring/ScoringClockFixture.h"
#include "tests/support/ArchiveBytes.h"

#include "scoring/FinalScore.h"

#include <cstring>

namespace {

// Samples by their index n (the step that takes them is n + 1).
double Tic(int n) { return n < 20 ? 40.0 + 0.5 * n : 50.0; } // enters 48..52 at n = 16
double Pt(int n)
{
    if (n == 5 || n == 40 || n == 41)
        return 95.0; // above high-high
    return n >= 30 && n <= 34 ? 85.0 : 50.0; // 30..34 between high and high-high
}
double Fv(int n) { return n < 25 ? 0.0 : 60.0; } // the valve opens at n = 25
double Xv(int n) { return n < 35 ? 1.0 : 0.0; } // the switch closes at n = 35
double Fi(int) { return 2.0; }

OperationCondition Condition(const char* tag, int index, int relation, double value, int duration, double deviation)
{
    OperationCondition item;
    item.variable = tag;
    item.variableIndex = index;
    item.relation = relation;
    item.value = value;
    item.rangeForm = kRangeValue;
    item.upperDeviation = item.lowerDeviation = deviation;
    item.duration = duration;
    return item;
}

OperationAction Act(int kind, const char* object, int index, double score)
{
    OperationAction action;
    action.kind = kind;
    action.object = object;
    action.objectIndex = index;
    action.score = score;
    return action;
}

class ExerciseTest : public ScoringClockFixture {
protected:
    enum Tag { kTic, kPt, kFv, kXv, kFi };

    ExerciseTest()
    {
        m_agent.AddTag("TIC", {}, Tic);
        m_agent.AddTag("PT", {}, Pt);
        m_agent.AddTag("FV-阀门开度", {}, Fv);
        m_agent.AddTag("XV-开关", {}, Xv);
        m_agent.AddTag("FI", {}, Fi);
        BuildPhases();
        BuildNetwork(m_diagram);
    }

    void BuildPhases()
    {
        ScorePhase& first = AddPhase(1);
        first.operationWeight = 0.5;
        first.ruleWeight = 2.0;
        auto loop = std::make_unique<CQualityRule>();
        loop->name = "温度";
        loop->tagName = "TIC";
        loop->tagIndex = kTic;
        loop->setpoint = 50.0;
        loop->upperLimit = 52.0;
        loop->lowerLimit = 48.0;
        loop->holdSamples = 10;
        loop->steadyScore = 10.0;
        loop->maxSettlingTime = 30.0;
        loop->maxDeviation = 5.0;
        loop->settlingScore = 4.0;
        loop->dynamicScore = 6.0;
        first.qualityRules.push_back(std::move(loop));

        auto safety = std::make_unique<CSafetyRule>();
        safety->name = "压力";
        safety->tagName = "PT";
        safety->tagIndex = kPt;
        safety->highHighLimit = 90.0;
        safety->highLimit = 80.0;
        safety->lowLimit = 20.0;
        safety->lowLowLimit = 10.0;
        safety->normalScore = 5.0;
        safety->conditionTag = "FV-阀门开度";
        safety->conditionTagIndex = kFv;
        safety->conditionRelation = 1; // 大于
        safety->conditionValue = 10.0;
        safety->bands = {{2, -1, -1, 0, 3.0, 1}, {1, 2, 3, 0, 1.0, 1}};
        first.safetyRules.push_back(std::move(safety));

        ScorePhase& second = AddPhase(2);
        auto sum = std::make_unique<CAccumulativeRule>();
        sum->name = "流量";
        sum->tagName = "FI";
        sum->tagIndex = kFi;
        sum->mode = CAccumulativeRule::kByFormula;
        sum->minValue = 100.0;
        sum->maxValue = 200.0;
        sum->conditionTag = "FV-阀门开度";
        sum->conditionTagIndex = kFv;
        sum->conditionRelation = 3; // 大于等于
        sum->conditionValue = 50.0;
        sum->intervals = {{5, 0.0, 5, 0.0, 10.0, 1}};
        second.accumulativeRules.push_back(std::move(sum));
    }

    // A (open the valve to 60 once the pressure is above 30, then hold the
    // temperature at 50) -> AND -> C; B (open the valve, then close the
    // switch, in that order) -> sink 1 ... source 1 -> AND.
    static void BuildNetwork(TestRuleDiagram& diagram)
    {
        auto& a = diagram.Add<COperationNormalRule>("开进料阀");
        a.orderScore = 1.0;
        a.conditionScore = 2.0;
        a.conditions = {Condition("PT", kPt, 1, 30.0, 0, 0.0)};
        OperationAction open = Act(kActionOpen, "FV-阀门开度", kFv, 4.0);
        open.value = 60.0;
        open.valueGiven = true;
        open.upperDeviation = open.lowerDeviation = 1.0;
        open.rangeForm = kRangePercent;
        a.actions = {open};
        a.requirements = {Condition("TIC", kTic, 0, 50.0, 5, 1.0)};
        a.requirements[0].score = 3.0;

        auto& b = diagram.Add<COperationActionSortRule>("倒换");
        b.orderScore = 1.0;
        b.actions = {Act(kActionOpen, "FV-阀门开度", kFv, 1.0), Act(kActionClose, "XV-开关", kXv, 1.0)};

        auto& gate = diagram.Add<CLogicAndFunction>("逻辑与");
        auto& sink = diagram.Add<CLogicSinkFunction>("转接_SINK");
        auto& source = diagram.Add<CLogicSourceFunction>("转接_SOURCE");
        auto& c = diagram.Add<COperationNormalRule>("确认");
        c.orderScore = 2.0;
        c.actionScore = 1.5;

        diagram.Link(a, 1, gate, 0);
        diagram.Link(b, 1, sink, 0);
        diagram.Link(source, 0, gate, 1);
        diagram.Link(gate, 2, c, 0);
    }

    COperationRule& Step(std::size_t shape) { return m_diagram.ModuleAt<COperationRule>(shape); }
};

} // namespace

TEST_F(ExerciseTest, StatesPartsAndScoresFollowTheHandComputation)
{
    COperationRule& a = Step(0);
    auto& b = m_diagram.ModuleAt<COperationActionSortRule>(1);
    COperationRule& c = Step(5);
    Start();

    // Step 1: A (its pressure 50 > 30) and B (no conditions) begin at once;
    // C waits for the gate.
    Steps(1);
    EXPECT_EQ(a.state, kRuleInProgress);
    EXPECT_EQ(b.state, kRuleInProgress);
    EXPECT_EQ(c.state, kRuleWaiting);
    // Step 21: the temperature has held 49..51 for three samples, but the
    // valve is still shut.
    Steps(20);
    EXPECT_EQ(a.requirements[0].met, 1);
    EXPECT_EQ(a.state, kRuleInProgress);
    // Step 26: the valve opens: A completes, B notes its first action.
    Steps(5);
    EXPECT_EQ(a.state, kRuleComplete);
    EXPECT_EQ(a.completionTick, 26);
    EXPECT_EQ(b.firstDoneTicks, (std::map<int, int>{{0, 26}}));
    // Step 36: the switch closes: B completes in order.
    Steps(10);
    EXPECT_EQ(b.state, kRuleComplete);
    EXPECT_EQ(b.firstDoneTicks, (std::map<int, int>{{0, 26}, {1, 36}}));
    EXPECT_TRUE(b.orderKept);
    // Step 37: B's signal reaches the sink and the source; step 38: the gate
    // opens and C begins; step 39: C completes.
    Steps(1);
    EXPECT_EQ(c.orderMet, 0);
    Steps(1);
    EXPECT_EQ(c.orderMet, 1);
    EXPECT_EQ(c.state, kRuleInProgress);
    EXPECT_EQ(c.startTick, 38);
    Steps(1);
    EXPECT_EQ(c.state, kRuleComplete);

    // Step 61 ends the first phase: the control loop and the safety rule are
    // scored.
    Steps(22);
    const ScorePhase& first = Scoring().scorePhases[0];
    const ScorePhase& second = Scoring().scorePhases[1];
    EXPECT_EQ(first.finished, 1);
    EXPECT_EQ(first.elapsedTicks, 60);
    const CQualityRule& loop = *first.qualityRules[0];
    // The phase's samples are n = 1..60; the temperature entered the band at
    // index 15 (n = 16). Steady window n = 16..25: 48 48.5 49 49.5 50 ... strays
    // 2 + 1.5 + 1 + 0.5 = 5. Settling samples n = 1..15 stray 9.5 down to 2.5
    // (sum 90), beyond D = 5.
    EXPECT_EQ(loop.steady, 1);
    EXPECT_EQ(loop.settlingTime, 15);
    EXPECT_DOUBLE_EQ(loop.staticResult, (1.0 - 5.0 / (4.0 * 10)) * 10); // 8.75
    EXPECT_DOUBLE_EQ(loop.settlingResult, (1.0 - 15.0 / 30) * 4);       // 2
    EXPECT_EQ(loop.dynamicResult, 0.0);
    EXPECT_DOUBLE_EQ(loop.deviationArea, 90.0);
    EXPECT_DOUBLE_EQ(loop.totalScore, 10.75);
    // Armed once the valve opened (n = 25): the 95 at n = 5 does not count;
    // 85 five times (3 points), 95 twice (1 point, within 2..3 steps): the
    // smaller award.
    const CSafetyRule& safety = *first.safetyRules[0];
    EXPECT_EQ(safety.bands[0].ticks, 5);
    EXPECT_EQ(safety.bands[1].ticks, 2);
    EXPECT_EQ(safety.score, 1.0);
    EXPECT_EQ(safety.withinLimits, 0);

    // Steps 62..150 count in the second phase: 89 flows of 2 while the
    // valve stands at 60.
    Steps(89);
    EXPECT_EQ(second.elapsedTicks, 89);
    EXPECT_EQ(second.accumulativeRules[0]->total, 178.0);
    EXPECT_EQ(Scoring().runState, kScoringRunning);
    EXPECT_EQ(Shown("评分完毕！"), 0);

    m_prompts.Answer(IDYES);
    ASSERT_TRUE(m_module.ShowFinalResult("07", 0));
    // Accumulation: (178 / 100 - 1) x (100 x 10 / 100) = 7.8.
    EXPECT_DOUBLE_EQ(second.accumulativeRules[0]->score, 7.8);
    // A: order 1, conditions 2, action 4, requirement 3.
    EXPECT_EQ(std::vector<double>({a.orderPart, a.conditionPart, a.actionPart, a.requirementPart}),
              std::vector<double>({1, 2, 4, 3}));
    EXPECT_EQ(a.totalScore, 10.0);
    // B: order 1, its two actions in order 2.
    EXPECT_EQ(std::vector<double>({b.orderPart, b.conditionPart, b.actionPart, b.requirementPart}),
              std::vector<double>({1, 0, 2, 0}));
    // C: order 2; no actions, and scoring had not closed when it was scored.
    EXPECT_EQ(std::vector<double>({c.orderPart, c.conditionPart, c.actionPart, c.requirementPart}),
              std::vector<double>({2, 0, 0, 0}));
    // 0.5 x (10 + 3 + 2) + 2 x (10.75 + 1) + 1 x 7.8
    EXPECT_DOUBLE_EQ(m_module.GetMonitorResult(), 38.8);
    EXPECT_DOUBLE_EQ(ComputeFinalScore(Scoring().scorePhases), 38.8);
    EXPECT_EQ(second.finished, 1);
    EXPECT_EQ(m_timers.RunningCount(), 0u);

    // A second exercise starts every step afresh.
    m_module.Begin();
    EXPECT_EQ(a.state, kRuleWaiting);
    EXPECT_TRUE(b.firstDoneTicks.empty());
    EXPECT_EQ(c.orderMet, 0);
    EXPECT_EQ(Scoring().scorePhases[1].accumulativeRules[0]->total, 0.0);
}

TEST_F(ExerciseTest, TheScoringPartWrittenReadAndWrittenAgainGivesTheSameBytes)
{
    Start();
    Steps(70); // results, states and counters that differ from a new rule's
    m_module.SetDisturbAdded();
    const std::vector<BYTE> written = StoreBytes([&](CArchive& ar) { m_module.Serialize(ar); });

    m_module.SetExperimentStoped();
    TestRuleDiagram readDiagram;
    CDraskel read;
    read.SetDataAgent(&m_agent);
    read.AddDocument(&readDiagram);
    LoadBytes(written, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(Scoring().scorePhases.size(), 2u);
    EXPECT_EQ(Scoring().scorePhases[0].operationRules.size(), 3u) << "the network is bound after reading";
    EXPECT_EQ(read.GetModuleList().size(), 6u);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { read.Serialize(ar); }), written);
}

TEST_F(ExerciseTest, ADamagedPartRaisesTheArchiveExceptionAndKeepsThePhases)
{
    const std::vector<BYTE> written = StoreBytes([&](CArchive& ar) { m_module.Serialize(ar); });
    const std::size_t networkBytes = StoreBytes([&](CArchive& ar) { m_diagram.Serialize(ar); }).size();
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    for (std::size_t cut : {written.size() - 1, written.size() - 30, networkBytes + 10})
        cases.push_back({"cut", std::vector<BYTE>(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(cut))});
    // Right after the network: entrant text (empty), sample rate, phase count.
    auto patched = [&](std::size_t offset, std::int32_t value) {
        std::vector<BYTE> bytes = written;
        std::memcpy(bytes.data() + networkBytes + offset, &value, sizeof value);
        return bytes;
    };
    cases.push_back({"sample rate 0", patched(1, 0)});
    cases.push_back({"phase count beyond the bytes", patched(5, 100000)});
    cases.push_back({"negative phase count", patched(5, -1)});
    // The first phase: its name ("第1阶段" is 7 bytes in CP936 after a length
    // byte), eight fields of 40 bytes, then its control-loop count.
    cases.push_back({"rule count beyond the bytes", patched(9 + 1 + 7 + 40, 5000)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestRuleDiagram readDiagram;
        CDraskel read;
        read.AddDocument(&readDiagram);
        Scoring().scorePhases.emplace_back().name = "原有";
        EXPECT_THROW(LoadBytes(c.bytes, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
        ASSERT_EQ(Scoring().scorePhases.size(), 1u);
        EXPECT_EQ(Scoring().scorePhases[0].name, "原有");
    }
}
