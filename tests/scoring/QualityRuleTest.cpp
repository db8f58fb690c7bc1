#include "tests/support/ScriptedScoreAgent.h"

#include "scoring/Draskel.h"
#include "scoring/QualityRule.h"
#include "scoring/ScoringState.h"

#include <gtest/gtest.h>

namespace {

// A rule around set value 50 with the band 48..52, a hold window of three
// samples, steady score 10, T 5 s, D 3, settling score 4, dynamic score 6.
CQualityRule LoopRule()
{
    CQualityRule rule;
    rule.tagIndex = 0;
    rule.setpoint = 50.0;
    rule.upperLimit = 52.0;
    rule.lowerLimit = 48.0;
    rule.holdSamples = 3;
    rule.steadyScore = 10.0;
    rule.maxSettlingTime = 5.0;
    rule.maxDeviation = 3.0;
    rule.settlingScore = 4.0;
    rule.dynamicScore = 6.0;
    return rule;
}

struct Expected {
    int steady;
    int settlingTime;
    double deviationArea;
    double staticResult;
    double settlingResult;
    double dynamicResult;
};

struct LoopCase {
    const char* what;
    std::vector<double> history;
    std::function<void(CQualityRule&)> adjust;
    Expected expected;
    // The condition tag's history, when the rule has a condition.
    std::vector<double> condition = {};
};

constexpr Expected kNotSteady{0, CQualityRule::kNoSettlingTime, CQualityRule::kNoDeviationArea, 0.0, 0.0, 0.0};

class QualityRuleTest : public testing::Test {
protected:
    QualityRuleTest() { m_module.SetDataAgent(&m_agent); }

    CDraskel m_module;
    ScriptedScoreAgent m_agent;
};

} // namespace

TEST_F(QualityRuleTest, HandWorkedHistories)
{
    const std::vector<double> leftEarlier = {40, 45, 53, 51, 50, 50, 49};
    const std::vector<LoopCase> cases = {
        // In the band from the first sample: window 50, 51, 49 strays 2 in all.
        {"in band throughout", {50, 51, 49, 50, 50}, {}, {1, 0, 0.0, (1 - 2.0 / 12) * 10, 4.0, 6.0}},
        // Entered for the last time at index 3; the settling excursion (10, 5, 3)
        // goes beyond D = 3: only the settling samples count in the area.
        {"settling beyond D", leftEarlier, {}, {1, 3, 18.0, (1 - 1.0 / 12) * 10, (1 - 3.0 / 5) * 4, 0.0}},
        // With D = 20 the dynamic window of T = 5 samples (10 5 3 1 0) is scored.
        {"dynamic window", leftEarlier, [](CQualityRule& r) { r.maxDeviation = 20.0; },
         {1, 3, 19.0, (1 - 1.0 / 12) * 10, 1.6, (1 - 19.0 / 100) * 6}},
        // T = 10 runs past the history: the last sample (49) counts three more times.
        {"dynamic window extended", leftEarlier, [](CQualityRule& r) { r.maxDeviation = 20.0; r.maxSettlingTime = 10.0; },
         {1, 3, 23.0, (1 - 1.0 / 12) * 10, (1 - 3.0 / 10) * 4, (1 - 23.0 / 200) * 6}},
        // The dynamic part has no floor: in the lopsided band 49.5..53 the window
        // of T = 10 (1, then nine times 3) strays 28, beyond D x T = 10.
        {"dynamic below zero", {49, 53, 53, 53},
         [](CQualityRule& r) { r.maxDeviation = 1.0; r.maxSettlingTime = 10.0; r.lowerLimit = 49.5; r.upperLimit = 53.0; },
         {1, 1, 28.0, (1 - 9.0 / 10.5) * 10, (1 - 1.0 / 10) * 4, (1 - 28.0 / 10) * 6}},
        {"settling longer than T", leftEarlier, [](CQualityRule& r) { r.maxSettlingTime = 2.0; },
         {1, 3, CQualityRule::kNoDeviationArea, (1 - 1.0 / 12) * 10, 0.0, 0.0}},
        {"T zero", {50, 50, 50}, [](CQualityRule& r) { r.maxSettlingTime = 0.0; }, {1, 0, 0.0, 10.0, 0.0, 6.0}},
        {"shorter than the hold window", {50, 50}, {}, kNotSteady},
        {"last sample outside", {50, 50, 50, 53}, {}, kNotSteady},
        // Deduct policy: steady earns no steady part.
        {"policy 2 steady", {50, 50, 50}, [](CQualityRule& r) { r.policy = 2; }, {1, 0, 0.0, 0.0, 4.0, 6.0}},
        {"policy 2 not steady", {50, 53}, [](CQualityRule& r) { r.policy = 2; },
         {0, CQualityRule::kNoSettlingTime, CQualityRule::kNoDeviationArea, -10.0, 0.0, 0.0}},
        // The condition holds only after the variable settled: the steady window
        // starts with it and the settling time is 0.
        {"condition after settling", {50, 51, 49, 50, 50, 50, 50}, [](CQualityRule& r) { r.conditionTag = "C"; r.conditionTagIndex = 1; r.conditionRelation = 3; r.conditionValue = 1.0; },
         {1, 0, 0.0, 10.0, 4.0, 6.0}, {0, 0, 0, 0, 1, 1, 1}},
        {"condition never holds", {50, 50, 50, 50}, [](CQualityRule& r) { r.conditionTag = "C"; r.conditionTagIndex = 1; r.conditionRelation = 0; r.conditionValue = 1.0; },
         kNotSteady, {0, 0, 0, 0}},
        // A condition tag registered later has fewer samples: they line up with
        // the variable's last ones (C[0] with V[4]) and nothing is read past them.
        {"short condition history", {50, 51, 49, 50, 50, 50, 50}, [](CQualityRule& r) { r.holdSamples = 2; r.conditionTag = "C"; r.conditionTagIndex = 1; r.conditionRelation = 3; r.conditionValue = 1.0; },
         {1, 0, 0.0, 10.0, 4.0, 6.0}, {0, 1, 1}},
        // Only a damaged file holds a window below 1 or a band of no width.
        {"hold window 0", {50, 50, 50}, [](CQualityRule& r) { r.holdSamples = 0; }, kNotSteady},
        {"band of no width on the set value", {50, 50, 50}, [](CQualityRule& r) { r.upperLimit = r.lowerLimit = 50.0; },
         {1, 0, 0.0, 10.0, 4.0, 6.0}},
        {"unregistered variable", {50, 50, 50}, [](CQualityRule& r) { r.tagIndex = -1; }, kNotSteady},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_agent.tags.clear();
        m_agent.AddTag("V", c.history);
        m_agent.AddTag("C", c.condition);
        CQualityRule rule = LoopRule();
        if (c.adjust)
            c.adjust(rule);
        rule.CalculateScore(static_cast<int>(c.history.size()));
        EXPECT_EQ(rule.steady, c.expected.steady);
        EXPECT_EQ(rule.settlingTime, c.expected.settlingTime);
        EXPECT_DOUBLE_EQ(rule.deviationArea, c.expected.deviationArea);
        EXPECT_DOUBLE_EQ(rule.staticResult, c.expected.staticResult);
        EXPECT_DOUBLE_EQ(rule.settlingResult, c.expected.settlingResult);
        EXPECT_DOUBLE_EQ(rule.dynamicResult, c.expected.dynamicResult);
        EXPECT_DOUBLE_EQ(rule.totalScore, rule.staticResult + rule.settlingResult + rule.dynamicResult);
    }
}

TEST_F(QualityRuleTest, OnlyThePhasesSamplesCountForSettlingButTheHoldWindowReachesBack)
{
    // The history before the phase (40, 40) is outside the band; the phase
    // has three samples, all in the band, and H = 4 reaches one sample back.
    m_agent.AddTag("V", {40, 40, 50, 50, 50});
    CQualityRule rule = LoopRule();
    rule.holdSamples = 4;
    rule.CalculateScore(3);
    EXPECT_EQ(rule.steady, 0) << "the hold window takes the last four samples of the history";
    rule.holdSamples = 3;
    rule.CalculateScore(3);
    EXPECT_EQ(rule.steady, 1);
    EXPECT_EQ(rule.settlingTime, 0);
}

TEST_F(QualityRuleTest, WithoutAgentNothingChangesAndResetRestoresTheSentinels)
{
    CQualityRule rule = LoopRule();
    rule.totalScore = 7.0;
    m_module.SetDataAgent(nullptr);
    rule.CalculateScore(10);
    EXPECT_EQ(rule.totalScore, 7.0);
    rule.steady = 1;
    rule.settlingTime = 3;
    rule.Reset();
    EXPECT_EQ(rule.totalScore, 0.0);
    EXPECT_EQ(rule.steady, 0);
    EXPECT_EQ(rule.settlingTime, CQualityRule::kNoSettlingTime);
    EXPECT_EQ(rule.deviationArea, CQualityRule::kNoDeviationArea);
}
