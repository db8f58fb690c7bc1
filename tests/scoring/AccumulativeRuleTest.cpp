/*
 * Checks a scoring rule that adds up samples of one tag, optionally while a condition on a second
 * tag holds, and then turns the total into a score. The accumulation tests feed samples through a
 * scripted agent, one tick at a time. The scoring tests set the total directly and call
 * CalculateScore, so they do not depend on the sampling.
 */
#include "tests/support/ScriptedScoreAgent.h"

#include "scoring/AccumulativeRule.h"
#include "scoring/Draskel.h"

#include <gtest/gtest.h>

namespace {

// Two relations with their limits, both of which must hold, then the points and the policy: 1 adds
// the points and 2 deducts them.
AccumulationInterval Interval(int relation1, double value1, int relation2, double value2, double score,
                              int policy = 1)
{
    return {relation1, value1, relation2, value2, score, policy};
}

class AccumulativeRuleTest : public testing::Test {
protected:
    AccumulativeRuleTest()
    {
        m_module.SetDataAgent(&m_agent);
        // The order matters: F gets index 0 and C index 1, and both Step and conditionTagIndex use
        // these indexes.
        m_agent.AddTag("F");
        m_agent.AddTag("C");
    }

    // Both tags get their sample before the tick, so the value and the condition the rule reads
    // belong to the same step.
    void Step(CAccumulativeRule& rule, double value, double condition = 0.0)
    {
        m_agent.tags[0].samples.push_back(value);
        m_agent.tags[1].samples.push_back(condition);
        rule.AddTick();
    }

    CDraskel m_module;
    ScriptedScoreAgent m_agent;
};

} // namespace

TEST_F(AccumulativeRuleTest, TheConditionIsJudgedAtEveryStepAndEqualMeansWithinOne)
{
    CAccumulativeRule rule;
    rule.conditionTag = "C";
    rule.conditionTagIndex = 1;
    rule.conditionRelation = 0; // 等于
    rule.conditionValue = 50.0;
    Step(rule, 10.0, 50.8);
    Step(rule, 20.0, 51.2);
    Step(rule, 30.0, 49.0);
    // The distances from 50 are 0.8, 1.2 and 1.0. The first and the last are within one, so 10 and
    // 30 are added and 20 is left out.
    EXPECT_EQ(rule.total, 40.0) << "50.8 and 49.0 count, 51.2 does not";
    EXPECT_EQ(rule.conditionMet, 0);

    rule.conditionRelation = 4; // 小于等于, exact
    Step(rule, 1.0, 50.0);
    Step(rule, 2.0, 50.5);
    // The tolerance of equality does not carry over: 50.0 adds 1 to the 40, and 50.5 adds nothing.
    EXPECT_EQ(rule.total, 41.0);

    // Without a condition tag the samples are added unconditionally.
    CAccumulativeRule always;
    Step(always, 2.5);
    Step(always, 4.0);
    EXPECT_EQ(always.total, 6.5);
}

TEST_F(AccumulativeRuleTest, Scores)
{
    struct Case {
        const char* what;
        int mode;
        int direction;
        double minValue;
        double maxValue;
        std::vector<AccumulationInterval> intervals;
        double total;
        double score;
    };
    // Relation 5 holds for any total, so this row just supplies the ten points that the formula
    // scales.
    const std::vector<AccumulationInterval> ten = {Interval(5, 0, 5, 0, 10)};
    const std::vector<AccumulationInterval> tenDeduct = {Interval(5, 0, 5, 0, 10, 2)};
    // The first row covers totals above 100 up to and including 200, the second 200 and more. Both
    // match at 200, where the first one wins and gives 8.
    const std::vector<AccumulationInterval> table = {Interval(1, 100, 4, 200, 8), Interval(2, 200, 5, 0, 3, 2)};
    // With direction 1 the formula gives (150 - 100) / (200 - 100) * 10 = 5, stops at 0 and 10
    // outside the limits, and is mirrored for direction 0. A deducting row turns the 5 into -5.
    const std::vector<Case> cases = {
        {"formula +, middle", 3, 1, 100, 200, ten, 150, 5},
        {"formula +, beyond max", 3, 1, 100, 200, ten, 250, 10},
        {"formula +, below min", 3, 1, 100, 200, ten, 50, 0},
        {"formula -, middle", 3, 0, 100, 200, ten, 150, 5},
        {"formula -, below min", 3, 0, 100, 200, ten, 50, 10},
        {"formula -, beyond max", 3, 0, 100, 200, ten, 250, 0},
        {"formula, deduct policy", 3, 1, 100, 200, tenDeduct, 150, -5},
        {"intervals, first row", 2, 1, 0, 0, table, 150, 8},
        {"intervals, edge of the first row", 2, 1, 0, 0, table, 200, 8},
        {"intervals, second row deducts", 2, 1, 0, 0, table, 250, -3},
        {"intervals, none matches: kept", 2, 1, 0, 0, table, 50, 7},
        {"sum only: kept", 1, 1, 100, 200, ten, 150, 7},
        // Limits the dialog refuses, read from a file, keep the score.
        {"formula, equal limits", 3, 1, 100, 100, ten, 150, 7},
        {"formula, zero limit", 3, 1, 0, 200, ten, 150, 7},
        {"formula without rows", 3, 1, 100, 200, {}, 150, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAccumulativeRule rule;
        rule.mode = c.mode;
        rule.direction = c.direction;
        rule.minValue = c.minValue;
        rule.maxValue = c.maxValue;
        rule.intervals = c.intervals;
        rule.total = c.total;
        // A starting score that no formula or row here produces, so a result of 7 means that the
        // rule left the score alone.
        rule.score = 7.0;
        rule.CalculateScore();
        EXPECT_DOUBLE_EQ(rule.score, c.score);
    }
}

TEST(AccumulationIntervalTest, Relations)
{
    struct Case {
        int relation;
        double sum;
        bool holds;
    };
    // The limit is 1.0 throughout. Relations 1 to 4 are greater, greater or equal, less, and less
    // or equal; 5 always holds. Relation 0, which means equality in a condition, does not hold
    // here even for an equal sum, and neither does the unknown 6.
    const Case cases[] = {{1, 2, true}, {1, 1, false}, {2, 1, true}, {3, 0, true},
                          {3, 1, false}, {4, 1, true}, {5, -1e9, true}, {0, 1, false}, {6, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CAccumulativeRule::IntervalRelationHolds(c.relation, c.sum, 1.0), c.holds)
            << c.relation << " " << c.sum;
}
