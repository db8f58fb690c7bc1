// A run saved in the middle of a phase and reopened grades the phase's
// loops from the samples taken since and the grades it was saved with: never
// above the same run unsaved, and exactly as it wherever the samples since
// decide (the loop left its band after the reopening).

#include "tests/scoring/ScoringClockFixture.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedDraskelDialogs.h"

#include <random>

namespace {

constexpr int kPhaseSteps = 120;

// One random run of a two-minute phase: the loop's history (one value per
// sample, the phase's end included), its rule, a condition's history when
// the settling clock waits for one, and the step the run is saved at.
struct RunCase {
    std::vector<double> history;
    std::vector<double> condition;
    CQualityRule rule;
    int savedAt = 0;
};

// Stretches in the band, at its edge, outside it and beyond the largest
// deviation, changing at random steps.
std::vector<double> RandomHistory(std::mt19937& random, const CQualityRule& rule)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> history;
    double low = 0.0;
    double high = 0.0;
    while (static_cast<int>(history.size()) <= kPhaseSteps) {
        if (history.empty() || unit(random) < 0.08) {
            const double stretch = unit(random);
            const double side = unit(random) < 0.5 ? -1.0 : 1.0;
            const double edge = side > 0 ? rule.upperLimit - rule.setpoint : rule.setpoint - rule.lowerLimit;
            if (stretch < 0.5) {
                low = rule.lowerLimit;
                high = rule.upperLimit;
            } else if (stretch < 0.8) {
                low = high = rule.setpoint + side * (edge + 0.5 * unit(random));
            } else {
                low = high = rule.setpoint + side * (edge + rule.maxDeviation + 20.0 * unit(random));
            }
        }
        history.push_back(low + (high - low) * unit(random));
    }
    return history;
}

RunCase RandomCase(std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    RunCase c;
    CQualityRule& rule = c.rule;
    rule.tagIndex = 0;
    rule.setpoint = 50.0;
    rule.upperLimit = 50.0 + (1 + pick(random) % 4);
    rule.lowerLimit = 50.0 - (1 + pick(random) % 4);
    rule.holdSamples = 1 + pick(random) % 40;
    rule.maxSettlingTime = std::vector<double>{0.0, 5.0, 37.5, 60.0, 150.0}[static_cast<std::size_t>(pick(random) % 5)];
    rule.maxDeviation = std::vector<double>{0.5, 3.0, 10.0, 30.0}[static_cast<std::size_t>(pick(random) % 4)];
    rule.steadyScore = 4.0;
    rule.settlingScore = 2.0;
    rule.dynamicScore = 2.0;
    rule.policy = pick(random) % 4 == 0 ? 2 : 1;
    if (pick(random) % 3 == 0) {
        rule.conditionTag = "C";
        rule.conditionTagIndex = 1;
        rule.conditionRelation = 1;
        rule.conditionValue = 0.5;
        const int from = pick(random) % (kPhaseSteps + 20);
        for (int n = 0; n <= kPhaseSteps; ++n)
            c.condition.push_back(n >= from && unit(random) < 0.9 ? 1.0 : 0.0);
    }
    c.history = RandomHistory(random, rule);
    c.savedAt = 1 + pick(random) % (kPhaseSteps - 1);
    return c;
}

class ReopenedLoopGradeTest : public ScoringClockFixture {
protected:
    // A fresh run of the case's phase, its samples scripted from the start.
    CQualityRule& StartRun(const RunCase& c)
    {
        Scoring().scorePhases.clear();
        m_agent.tags.clear();
        m_agent.refreshes = 0;
        m_agent.AddTag("X", {}, [&c](int n) { return c.history.at(static_cast<std::size_t>(n)); });
        m_agent.AddTag("C", {}, [&c](int n) { return c.condition.empty() ? 0.0 : c.condition.at(static_cast<std::size_t>(n)); });
        auto rule = std::make_unique<CQualityRule>();
        rule->CopyFrom(c.rule);
        CQualityRule& added = *AddPhase(2).qualityRules.emplace_back(std::move(rule));
        Start();
        return added;
    }
    // The run saved after `savedAt` steps, its project closed (no samples
    // left) and read back, then run on with the same samples to the end.
    CQualityRule GradeSavedAndReopened(const RunCase& c)
    {
        StartRun(c);
        Steps(c.savedAt);
        const std::vector<BYTE> saved = StoreBytes([&](CArchive& ar) { m_module.Serialize(ar); });
        m_module.SetExperimentStoped();
        Scoring() = ScoringState{};
        Scoring().dataAgent = &m_agent;
        for (ScriptedScoreAgent::Tag& tag : m_agent.tags)
            tag.samples.clear();
        LoadBytes(saved, [&](CArchive& ar) { m_module.Serialize(ar); });
        m_agent.newSample = 0;
        m_module.Begin();
        Steps(kPhaseSteps + 1 - c.savedAt);
        EXPECT_EQ(Scoring().runState, kScoringStopped) << "the phase ended";
        return *Scoring().scorePhases.at(0).qualityRules.at(0);
    }
    CQualityRule GradeUnsaved(const RunCase& c)
    {
        CQualityRule& rule = StartRun(c);
        Steps(kPhaseSteps + 1);
        return rule;
    }
};

} // namespace

TEST_F(ReopenedLoopGradeTest, NeverAboveTheRunUnsavedAndExactWhereTheSamplesSinceDecide)
{
    ScriptedDraskelDialogs dialogs;
    std::mt19937 random(20261217);
    int decidedSince = 0;
    int notSteadySince = 0;
    int lower = 0;
    int equal = 0;
    for (int n = 0; n < 3000; ++n) {
        const RunCase c = RandomCase(random);
        const CQualityRule unsaved = GradeUnsaved(c);
        const CQualityRule reopened = GradeSavedAndReopened(c);
        SCOPED_TRACE(testing::Message() << "case " << n << ": saved at " << c.savedAt << ", H " << c.rule.holdSamples
                                        << ", T " << c.rule.maxSettlingTime << ", D " << c.rule.maxDeviation
                                        << ", policy " << c.rule.policy << (c.condition.empty() ? "" : ", condition"));
        ASSERT_LE(reopened.totalScore, unsaved.totalScore + 1e-9)
            << "unsaved: steady " << unsaved.steady << ", settled in " << unsaved.settlingTime << ", parts "
            << unsaved.staticResult << " " << unsaved.settlingResult << " " << unsaved.dynamicResult
            << "; reopened: steady " << reopened.steady << ", settled in " << reopened.settlingTime << ", parts "
            << reopened.staticResult << " " << reopened.settlingResult << " " << reopened.dynamicResult;
        (reopened.totalScore < unsaved.totalScore - 1e-9 ? lower : equal) += 1;

        // The samples since the reopening: the phase's end reads the last
        // kPhaseSteps of the history, so those from savedAt on.
        const auto since = c.history.begin() + c.savedAt;
        const bool leftSince = std::any_of(since, c.history.end(), [&c](double x) {
            return x < c.rule.lowerLimit || x > c.rule.upperLimit;
        });
        if (!leftSince || !c.condition.empty())
            continue;
        EXPECT_EQ(reopened.steady, unsaved.steady);
        if (unsaved.steady == 0) {
            ++notSteadySince;
            EXPECT_DOUBLE_EQ(reopened.totalScore, unsaved.totalScore);
            continue;
        }
        ++decidedSince;
        EXPECT_EQ(reopened.settlingTime, unsaved.settlingTime);
        EXPECT_NEAR(reopened.staticResult, unsaved.staticResult, 1e-9);
        EXPECT_NEAR(reopened.settlingResult, unsaved.settlingResult, 1e-9);
    }
    // The cases reach every kind of grade.
    EXPECT_GT(decidedSince, 50);
    EXPECT_GT(notSteadySince, 200);
    EXPECT_GT(lower, 100);
    EXPECT_GT(equal, 200);
    RecordProperty("lower", lower);
    RecordProperty("equal", equal);
    RecordProperty("decidedSince", decidedSince);
    RecordProperty("notSteadySince", notSteadySince);
}
