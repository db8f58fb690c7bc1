/*
 * Drives the scoring module with a scripted timer and data agent, and checks when it counts,
 * scores, pauses, closes, saves and resumes. A test adds its tags and phases, calls Start, moves
 * time with Steps or m_timers.Step, and reads the outcome from the state behind Scoring(). Phases
 * must exist before Start, because a start without them leaves the module stopped. Most step
 * counts rest on one rule: a one-minute phase counts 60 steps, and the 61st scores it without
 * being counted.
 */
#include "tests/scoring/ScoringClockFixture.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedDraskelDialogs.h"

#include "platform/ui/ShowCommands.h"
#include "scoring/FinalScore.h"

namespace {

using DraskelClockTest = ScoringClockFixture;

// A control-loop rule on tag 0 that is steady when the tag stays at 50.
std::unique_ptr<CQualityRule> SteadyAtFifty()
{
    auto rule = std::make_unique<CQualityRule>();
    rule->setpoint = 50.0;
    rule->upperLimit = 52.0;
    rule->lowerLimit = 48.0;
    rule->holdSamples = 10;
    // A tag fixed at 50 never strays from the setpoint, so the rule earns these 10 points in full
    // once ten samples are in.
    rule->steadyScore = 10.0;
    return rule;
}

} // namespace

TEST_F(DraskelClockTest, AOneMinutePhaseIsScoredAtItsSixtyFirstStepAndTheRunEndsOnce)
{
    m_agent.AddTag("X", {}, [](int) { return 50.0; });
    // The phase holds the rule through a unique_ptr, so this reference stays good when the rule or
    // phase lists grow.
    CQualityRule& rule = *AddPhase(1).qualityRules.emplace_back(SteadyAtFifty());
    Start();
    ASSERT_EQ(Scoring().runState, kScoringRunning);
    EXPECT_EQ(m_timers.Period(m_module.GetTimerId()), 1000u);

    // Sixty steps only fill the minute. The next step finds the count already at 60, scores the
    // phase and, with no phase after it, closes the run.
    Steps(60);
    EXPECT_EQ(Scoring().phaseTick, 60);
    EXPECT_EQ(rule.steady, 0) << "not scored yet";
    Steps(1);
    EXPECT_EQ(rule.steady, 1);
    EXPECT_EQ(rule.totalScore, 10.0);
    EXPECT_EQ(Scoring().scorePhases[0].elapsedTicks, 60);
    EXPECT_EQ(Scoring().scorePhases[0].finished, 0) << "the last phase keeps finished 0";
    EXPECT_EQ(Scoring().runState, kScoringStopped);
    EXPECT_EQ(Scoring().scoringClosed, 1);
    EXPECT_EQ(m_timers.RunningCount(), 0u);
    // With the timer gone these steps reach nothing: the message is not shown again, and the
    // refreshes stay at 60 counted steps plus the scoring one, 61.
    Steps(5);
    EXPECT_EQ(Shown("评分完毕！"), 1);
    EXPECT_EQ(m_agent.refreshes, 61);
}

TEST_F(DraskelClockTest, TheTimerStepsOnlyOnAFreshSampleAndAtTheSampleRate)
{
    m_agent.AddTag("X", {}, [](int) { return 1.0; });
    AddPhase(1);
    m_module.SetSampleRate(250);
    // A rate of 0 must leave the 250 in place, or the timer would get no usable period.
    m_module.SetSampleRate(0); // ignored
    Start();
    EXPECT_EQ(m_timers.Period(m_module.GetTimerId()), 250u);
    // Three firings without a fresh sample neither count a tick nor refresh the agent.
    m_timers.Step(3);
    EXPECT_EQ(Scoring().phaseTick, 0);
    EXPECT_EQ(m_agent.refreshes, 0);
    // The first of the three firings takes the sample and clears the flag, so the other two find
    // nothing to do and the tag gets one value, not three.
    m_agent.newSample = 1;
    m_timers.Step(3);
    EXPECT_EQ(Scoring().phaseTick, 1) << "one step per sample";
    EXPECT_EQ(m_agent.newSample, 0);
    EXPECT_EQ(m_agent.tags[0].samples.size(), 1u);
}

TEST_F(DraskelClockTest, APhaseOfNoMinutesIsScoredAtTheFirstStep)
{
    m_agent.AddTag("X", {}, [](int) { return 50.0; });
    CQualityRule& rule = *AddPhase(0).qualityRules.emplace_back(SteadyAtFifty());
    // A single sample at 50 would now be enough to be steady, so a steady of 0 below can only mean
    // that none was counted.
    rule.holdSamples = 1;
    AddPhase(1);
    Start();
    // A phase of 0 minutes is already full at tick 0, so this step scores it and moves on. The
    // second phase gets its first count from the step after.
    Steps(1);
    EXPECT_EQ(Scoring().scorePhases[0].finished, 1);
    EXPECT_EQ(rule.steady, 0) << "no counting step: the phase had no samples";
    EXPECT_EQ(Scoring().phaseTick, 0);
    Steps(1);
    EXPECT_EQ(Scoring().phaseTick, 1);
    EXPECT_EQ(Scoring().scorePhases[1].elapsedTicks, 1);
}

TEST_F(DraskelClockTest, TheLastFlaggedPhaseStartsAndEarlierPhasesKeepTheirResults)
{
    m_agent.AddTag("X", {}, [](int) { return 50.0; });
    // The second argument flags a phase to start from. With both flagged the run starts at index
    // 1, the later one.
    AddPhase(1, 1);
    AddPhase(1, 1);
    // Taken once both phases exist, so that no later AddPhase can move the phase it refers to.
    ScorePhase& before = Scoring().scorePhases[0];
    CQualityRule& kept = *before.qualityRules.emplace_back(SteadyAtFifty());
    // These values stand for results of an earlier exercise; a Start that reset every phase would
    // wipe them.
    kept.totalScore = 7.0;
    before.finished = 1;
    before.elapsedTicks = 33;
    before.ruleWeight = 2.0;
    Start();
    EXPECT_EQ(Scoring().startPhase, 1);
    EXPECT_EQ(kept.totalScore, 7.0);
    EXPECT_EQ(before.elapsedTicks, 33);
    Steps(61);
    EXPECT_EQ(Scoring().scorePhases[1].elapsedTicks, 60);
    // The kept 7 points times the rule weight 2 give 14. The second phase has no rules and adds
    // nothing.
    EXPECT_EQ(ComputeFinalScore(Scoring().scorePhases), 14.0) << "the stored result counts, weighted";
}

TEST_F(DraskelClockTest, TheHostsStopPausesAndItsRunResumesTheClock)
{
    m_agent.AddTag("X", {}, [](int) { return 50.0; });
    AddPhase(1);
    Start();
    EXPECT_FALSE(m_diagram.designMode);
    Steps(10);
    // End pauses a run and keeps its place, unlike SetExperimentStoped, which stops it and its
    // timer.
    m_module.End();
    EXPECT_EQ(Scoring().runState, kScoringPaused);
    EXPECT_TRUE(m_diagram.designMode);
    EXPECT_EQ(m_timers.RunningCount(), 1u) << "the timer keeps firing";
    Steps(5);
    EXPECT_EQ(Scoring().phaseTick, 10);
    // Clears the sample flag before resuming, so that tick 11 comes from the step after Begin and
    // not from a sample left over from the pause.
    m_agent.newSample = 0;
    m_module.Begin();
    EXPECT_EQ(Scoring().runState, kScoringRunning);
    Steps(1);
    EXPECT_EQ(Scoring().phaseTick, 11);
    EXPECT_EQ(Scoring().scorePhases[0].elapsedTicks, 11);
}

TEST_F(DraskelClockTest, AfterTheLastPhaseARunStartsAfreshWithItsRulesReset)
{
    m_agent.AddTag("X", {}, [](int) { return 50.0; });
    CQualityRule& rule = *AddPhase(1).qualityRules.emplace_back(SteadyAtFifty());
    Start();
    Steps(61);
    ASSERT_EQ(rule.steady, 1);
    ASSERT_EQ(Scoring().runState, kScoringStopped);
    // Begin resumes only a paused run. From the stopped state it resets the rules, reopens scoring
    // and sets up a timer again.
    m_module.Begin();
    EXPECT_EQ(Scoring().runState, kScoringRunning);
    EXPECT_EQ(rule.steady, 0);
    EXPECT_EQ(rule.settlingTime, CQualityRule::kNoSettlingTime);
    EXPECT_EQ(Scoring().scoringClosed, 0);
    EXPECT_EQ(m_timers.RunningCount(), 1u);
}

TEST_F(DraskelClockTest, WithoutPhasesBeginLeavesTheModuleStopped)
{
    Start();
    EXPECT_EQ(Scoring().runState, kScoringStopped);
    EXPECT_EQ(m_timers.RunningCount(), 0u);
    EXPECT_EQ(Scoring().scoringClosed, 1);
}

TEST_F(DraskelClockTest, TheResultDuringARunAsksThenScoresWhatIsLeftAndEndsTheRun)
{
    ScriptedDraskelDialogs dialogs;
    dialogs.resultPath = "/tmp/成绩.xlsx";
    m_agent.AddTag("X", {}, [](int) { return 50.0; });
    CQualityRule& rule = *AddPhase(1).qualityRules.emplace_back(SteadyAtFifty());
    Start();
    Steps(20);

    // The answer is set before the call because the question is asked inside ShowFinalResult.
    m_prompts.Answer(IDNO);
    EXPECT_FALSE(m_module.ShowFinalResult("A-07", 1));
    // The entrant is stored even when the answer is no; only the scoring is held back.
    EXPECT_EQ(m_module.GetStudentMsg(), "A-07");
    EXPECT_EQ(Scoring().runState, kScoringRunning);
    EXPECT_EQ(rule.steady, 0);
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0].text, "实验尚未结束,查看并上传分数？");
    EXPECT_EQ(m_prompts.Messages()[0].caption, "再次确认");
    EXPECT_EQ(m_prompts.Messages()[0].type, MB_YESNO | MB_ICONQUESTION);

    m_prompts.Answer(IDYES);
    EXPECT_TRUE(m_module.ShowFinalResult("A-08", 0));
    // The loop needs 10 samples to be steady, so 20 are enough although the minute is not over.
    EXPECT_EQ(rule.steady, 1) << "scored with the 20 steps it had";
    EXPECT_EQ(Scoring().scorePhases[0].finished, 1);
    EXPECT_EQ(dialogs.shownEntrant, "A-08");
    EXPECT_EQ(dialogs.shownExportAtOnce, 0);
    EXPECT_EQ(m_module.GetMonitorResult(), 10.0);
    EXPECT_EQ(m_module.GetExcelFilePath(), "/tmp/成绩.xlsx");
    EXPECT_EQ(Scoring().runState, kScoringStopped);
    EXPECT_EQ(Scoring().scoringClosed, 1);
    EXPECT_EQ(m_timers.RunningCount(), 0u);

    // Once scoring has closed no question is asked and control loops keep
    // their results.
    rule.totalScore = 3.0;
    // The 3.0 set by hand comes back as the result. Scoring the loop again would have returned 10.
    EXPECT_TRUE(m_module.ShowFinalResult("A-08", 0));
    EXPECT_EQ(m_prompts.Messages().size(), 2u);
    EXPECT_EQ(m_module.GetMonitorResult(), 3.0);
}

TEST_F(DraskelClockTest, ARunReadFromItsFileStandsWhereItWasSaved)
{
    // Two phases of a minute, the first with a loop steady at 50: what the
    // host did before saving, and how the run reads back.
    struct Case {
        const char* name;
        std::function<void()> before;
        int runState;
        int scoringClosed;
        int phaseTick;
    };
    const Case cases[] = {
        {"never started", [] {}, kScoringStopped, 1, 0},
        {"stopped in the first phase",
         [this] {
             Start();
             Steps(20);
             m_module.End();
         },
         kScoringPaused, 0, 20},
        {"running at the second phase's start",
         [this] {
             Start();
             Steps(61);
         },
         kScoringPaused, 0, 0},
        {"after the last phase",
         [this] {
             Start();
             // Each one-minute phase takes 61 steps, 60 counted and one scoring, so 122 steps end
             // both.
             Steps(122);
         },
         kScoringStopped, 1, 0},
        {"graded while running",
         [this] {
             Start();
             Steps(20);
             m_prompts.Answer(IDYES);
             m_module.ShowFinalResult("", 0);
         },
         kScoringStopped, 1, 0},
    };
    ScriptedDraskelDialogs dialogs;
    m_agent.AddTag("X", {}, [](int) { return 50.0; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves the phases it loaded, so each case builds its own two.
        Scoring().scorePhases.clear();
        AddPhase(1).qualityRules.emplace_back(SteadyAtFifty());
        AddPhase(1);
        c.before();
        const std::vector<BYTE> saved = StoreBytes([&](CArchive& ar) { m_module.Serialize(ar); });
        // Ends the run and its timer before the state is replaced, so what is checked after
        // loading comes from the saved bytes alone. A run saved while running reads back paused,
        // with no timer until Begin.
        m_module.SetExperimentStoped();
        Scoring() = ScoringState{};
        // The fresh state has lost its data agent, which the resumed run needs for its samples.
        Scoring().dataAgent = &m_agent;

        LoadBytes(saved, [&](CArchive& ar) { m_module.Serialize(ar); });
        EXPECT_EQ(Scoring().runState, c.runState);
        EXPECT_EQ(Scoring().scoringClosed, c.scoringClosed);
        EXPECT_EQ(Scoring().phaseTick, c.phaseTick);
        EXPECT_EQ(m_timers.RunningCount(), 0u);
        if (c.runState != kScoringPaused)
            continue;
        // Run goes on from there, on a timer of its own.
        m_agent.newSample = 0;
        m_module.Begin();
        EXPECT_EQ(m_timers.RunningCount(), 1u);
        Steps(1);
        EXPECT_EQ(Scoring().phaseTick, c.phaseTick + 1);
        // Leaves no timer running for the next case, which expects a count of 0 after loading.
        m_module.SetExperimentStoped();
    }
}

TEST_F(DraskelClockTest, NextPhaseStopAndDisturbance)
{
    m_agent.AddTag("X", {}, [](int) { return 50.0; });
    AddPhase(10);
    AddPhase(10);
    m_module.OnNextScorePhase();
    EXPECT_EQ(Scoring().scorePhases[0].finished, 0) << "not while stopped";
    Start();
    Steps(3);
    // The disturbance is marked on the phase in progress, so it must come before the move to the
    // next phase.
    m_module.SetDisturbAdded();
    // Ends the first phase after 3 of its 600 steps. The tick count restarts at 0 for the second
    // phase.
    m_module.OnNextScorePhase();
    EXPECT_EQ(Scoring().scorePhases[0].finished, 1);
    EXPECT_EQ(Scoring().scorePhases[0].disturbed, 1);
    EXPECT_EQ(Scoring().phaseTick, 0);
    Steps(2);
    EXPECT_EQ(Scoring().scorePhases[1].elapsedTicks, 2);
    m_module.SetExperimentStoped();
    EXPECT_EQ(Scoring().runState, kScoringStopped);
    EXPECT_EQ(m_timers.RunningCount(), 0u);
}

TEST_F(DraskelClockTest, WindowsDocumentsAndConfigurationGoThroughTheFirstDiagram)
{
    ScriptedDraskelDialogs dialogs;
    m_module.DoOperationConfig();
    m_module.ShowWindow(SW_HIDE);
    EXPECT_EQ(m_diagram.shownWith, (std::vector<int>{SW_SHOWNORMAL, SW_HIDE}));
    EXPECT_EQ(m_module.IsWindowVisible(), FALSE);

    m_diagram.modified = true;
    EXPECT_EQ(m_module.GetModified(), TRUE);
    m_module.OnSaved();
    EXPECT_EQ(m_module.GetModified(), FALSE);

    m_module.DoTagInitialize();
    m_module.DoAfterLoadFile();
    EXPECT_EQ(m_agent.tagInitializations, 1);
    EXPECT_EQ(m_diagram.afterLoads, 1);

    m_diagram.Add<CLogicOrFunction>("或");
    // Cancelling the dialog must leave the module list as it was, empty, although the diagram
    // already holds a module.
    dialogs.editScoringRules = [](CDraskel&) { return IDCANCEL; };
    m_module.DoSystemRuleConfig();
    EXPECT_TRUE(m_module.GetModuleList().empty());
    dialogs.editScoringRules = [](CDraskel&) { return IDOK; };
    m_module.DoSystemRuleConfig();
    EXPECT_EQ(m_module.GetModuleList().size(), 1u) << "rebuilt after OK";

    EXPECT_EQ(m_module.CreateConfigView(), FALSE) << "no diagram can be made";
    TestRuleDiagram second;
    dialogs.ruleDiagram = &second;
    // A second diagram can be added and is updated by RunItOnce, but it does not replace the first
    // as the active document.
    EXPECT_EQ(m_module.CreateConfigView(), TRUE);
    EXPECT_EQ(m_module.GetActiveDoc(), &m_diagram) << "the first diagram stays the scored one";
    m_module.RunItOnce();
    EXPECT_EQ(second.indicatorUpdates, 1);
}
