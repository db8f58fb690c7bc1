/*
 * Feeds scripted samples to a CSafetyRule and checks how the steps counted per band turn into a
 * score. Steps queues the samples and calls AddTick, which raises the ticks of the matching bands;
 * CalculateScore then works from those ticks and sets score and withinLimits. The rule finds its
 * samples by tag index, so the fixture adds X before C to give them indexes 0 and 1.
 */
#include "tests/support/ScriptedScoreAgent.h"

#include "scoring/Draskel.h"
#include "scoring/SafetyRule.h"

#include <gtest/gtest.h>

namespace {

// Limits: low-low 10, low 20, high 80, high-high 90; tag 0 watched, tag 1
// the condition.
CSafetyRule SafetyRule(std::vector<SafetyBand> bands)
{
    CSafetyRule rule;
    rule.tagIndex = 0;
    rule.lowLowLimit = 10.0;
    rule.lowLimit = 20.0;
    rule.highLimit = 80.0;
    rule.highHighLimit = 90.0;
    rule.normalScore = 3.0;
    rule.bands = std::move(bands);
    return rule;
}

// Policy 1 awards the score and policy 2 deducts it; -1 leaves a tick bound open.
SafetyBand Band(int type, double score, int policy = 1, int minTicks = -1, int maxTicks = -1)
{
    SafetyBand band;
    band.bandType = type;
    band.score = score;
    band.policy = policy;
    band.minTicks = minTicks;
    band.maxTicks = maxTicks;
    return band;
}

class SafetyRuleTest : public testing::Test {
protected:
    SafetyRuleTest()
    {
        m_module.SetDataAgent(&m_agent);
        m_agent.AddTag("X");
        m_agent.AddTag("C");
    }

    // One counting step per value of the watched variable (and of the
    // condition, when given).
    void Steps(CSafetyRule& rule, const std::vector<double>& values, const std::vector<double>& condition = {})
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            m_agent.tags[0].samples.push_back(values[i]);
            if (i < condition.size())
                m_agent.tags[1].samples.push_back(condition[i]);
            // Both samples have to be queued before the tick that is to count them.
            rule.AddTick();
        }
    }

    CDraskel m_module;
    ScriptedScoreAgent m_agent;
};

} // namespace

TEST_F(SafetyRuleTest, BandsCountTheirStepsIndependently)
{
    CSafetyRule rule = SafetyRule({Band(1, 0), Band(2, 0), Band(3, 0), Band(4, 0)});
    // 95 above HH; 90 and 80 on the edges of H..HH; 85 inside; 50 in none;
    // 5 below LL; 10 and 20 on the edges of LL..L.
    Steps(rule, {95, 90, 85, 80, 50, 5, 10, 20});
    EXPECT_EQ(rule.bands[0].ticks, 1);
    // The edges belong to the inner bands: 90, 85 and 80 make 3 here, 10 and 20 make 2 in the last
    // band, and 50 counts nowhere.
    EXPECT_EQ(rule.bands[1].ticks, 3);
    EXPECT_EQ(rule.bands[2].ticks, 1);
    EXPECT_EQ(rule.bands[3].ticks, 2);
}

TEST_F(SafetyRuleTest, ScoresByTheApplyingBands)
{
    struct Case {
        const char* what;
        std::vector<SafetyBand> bands;
        std::vector<double> values;
        double score;
        int withinLimits;
    };
    // Policy 2 compares scores by size without their sign and negates the pick: in the tie, -4
    // comes first and gives 4. The upper tick bound is inclusive, so 3 ticks fit 2 to 3. When no
    // band applies, the score is normalScore, 3, and withinLimits is 1 even though 95 was seen.
    const std::vector<Case> cases = {
        {"never in a band", {Band(1, 5)}, {50, 60}, 3.0, 1},
        {"no time bounds: one step applies", {Band(1, 5)}, {50, 95}, 5.0, 0},
        {"policy 1: the smallest award", {Band(1, 10), Band(2, 5)}, {95, 85}, 5.0, 0},
        {"policy 2: the largest deduction", {Band(1, 5, 2), Band(2, 10, 2)}, {95, 85}, -10.0, 0},
        {"the first row's policy decides", {Band(1, 5, 1), Band(2, 10, 2)}, {95, 85}, 5.0, 0},
        {"a tie goes to the earlier band", {Band(1, -4, 2), Band(2, 4, 2)}, {95, 85}, 4.0, 0},
        {"below the low bound", {Band(1, 5, 1, 2)}, {95}, 3.0, 1},
        {"within both bounds", {Band(1, 5, 1, 2, 3)}, {95, 95, 95}, 5.0, 0},
        {"above the high bound", {Band(1, 5, 1, -1, 2)}, {95, 95, 95}, 3.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ticks add up from step to step, so each case needs a new rule.
        CSafetyRule rule = SafetyRule(c.bands);
        Steps(rule, c.values);
        rule.CalculateScore();
        EXPECT_EQ(rule.score, c.score);
        EXPECT_EQ(rule.withinLimits, c.withinLimits);
    }
}

TEST_F(SafetyRuleTest, AConditionThatHeldOnceArmsTheRuleForGood)
{
    CSafetyRule rule = SafetyRule({Band(1, 5)});
    rule.conditionTag = "C";
    rule.conditionTagIndex = 1;
    rule.conditionRelation = 1; // 大于
    rule.conditionValue = 0.5;
    // 0 is not above 0.5, 1 is at the second step, and the later zeros do not disarm the rule:
    // steps 2, 3 and 4 count.
    Steps(rule, {95, 95, 95, 95}, {0, 1, 0, 0});
    EXPECT_EQ(rule.armed, 1);
    EXPECT_EQ(rule.bands[0].ticks, 3) << "counted from the step the condition held";
}

TEST_F(SafetyRuleTest, ARuleWithoutRowsKeepsItsScoreAndResetClearsTheCounters)
{
    CSafetyRule rule = SafetyRule({});
    rule.score = 7.0;
    rule.CalculateScore();
    // normalScore is 3, so 7 shows that CalculateScore leaves the score alone when there are no
    // bands.
    EXPECT_EQ(rule.score, 7.0);

    CSafetyRule counted = SafetyRule({Band(1, 5)});
    Steps(counted, {95});
    counted.CalculateScore();
    counted.Reset();
    EXPECT_EQ(counted.score, 0.0);
    EXPECT_EQ(counted.withinLimits, 1);
    EXPECT_EQ(counted.armed, 0);
    EXPECT_EQ(counted.bands[0].ticks, 0);
}
