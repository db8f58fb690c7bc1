// The reference exercise scored as a trainee is graded: the operation steps
// score only what the trainee did (the exercise opens with their valves
// where the steps must move them from), each step's row in the result
// dialog earns what its states say, and the loop rules give points once the
// loops have settled.

#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/qt/Screenshot.h"
#include "tests/support/qt/UserInput.h"

#include "tests/support/exercise/ReferenceExercise.h"


#include "controllogic/BaseWendrel.h"
#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/ui/Corvane.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "platform/grid/DataGrid.h"
#include "processdata/ControlType.h"
#include "processdata/ProcessDataItem.h"
#include "scoring/Draskel.h"
#include "scoring/AccumulativeRule.h"
#include "scoring/OperationRule.h"
#include "scoring/QualityRule.h"
#include "scoring/SafetyRule.h"
#include "scoring/ScoringState.h"
#include "scoring/ui/ActionConfigDlg.h"
#include "scoring/ui/DraskelConfgDlg.h"
#include "scoring/ui/OpeartionRuleSetDlg.h"
#include "scoring/ui/PhaseScoreResultDlg.h"
#include "scoring/ui/QuaRuleSettingDlg.h"
#include "scoring/ui/StepItemList.h"
#include "workbench/EvalutionSystemAgent.h"

#include <QListWidget>
#include <QTreeWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <set>

namespace {

// What the step earns when every part is met and done.
double WholeScore(const COperationRule& rule)
{
    return rule.orderScore + rule.conditionScore + rule.actionScore + rule.requirementScore;
}

double SumOfScores(const auto& items)
{
    return std::accumulate(items.begin(), items.end(), 0.0, [](double sum, const auto& item) { return sum + item.score; });
}

bool ReadsUnmet(const CString& text)
{
    return text.Find("不满足") >= 0 || text.Find("未完成") >= 0;
}

// A step's row of the result dialog.
struct StepRow {
    CString order, conditions, actions, requirements;
    double score;

    bool AllMet() const
    {
        return !ReadsUnmet(order) && !ReadsUnmet(conditions) && !ReadsUnmet(actions) && !ReadsUnmet(requirements);
    }
};

// Two grades show the same step rows: every state text and score.
void ExpectSameStepRows(const std::vector<StepRow>& after, const std::vector<StepRow>& before)
{
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t n = 0; n < before.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "step " << n + 1);
        EXPECT_EQ(after[n].order, before[n].order);
        EXPECT_EQ(after[n].conditions, before[n].conditions);
        EXPECT_EQ(after[n].actions, before[n].actions);
        EXPECT_EQ(after[n].requirements, before[n].requirements);
        EXPECT_DOUBLE_EQ(after[n].score, before[n].score);
    }
}

class ReferenceExerciseScoringTest : public WorkbenchTest {
protected:
    void OpenAndStart()
    {
        ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
        ASSERT_EQ(Project()->Start(), 1);
    }
    // Simulated seconds, each scored as the scoring timer does.
    void Run(int seconds)
    {
        for (int tick = 0; tick < seconds; ++tick) {
            Project()->OnTick();
            CDraskel::TimerProc();
        }
    }
    static CSafetyRule& WatchedLevel() { return *Scoring().scorePhases.at(0).safetyRules.at(0); }
    static const std::vector<COperationRule*>& Steps() { return Scoring().scorePhases.at(0).operationRules; }
    // The final result, its step rows read off the dialog (saved as the
    // screenshot when one is named and asked for).
    std::vector<StepRow> FinalStepRows(const char* screenshot = nullptr)
    {
        std::vector<StepRow> rows;
        WhenNextModalOpens<CPhaseScoreResultDlg>([&](CPhaseScoreResultDlg& dialog) {
            const CDataGrid& grid = dialog.Grid();
            int row = 0;
            while (row < grid.GetRows() && grid.GetTextMatrix(row, 1) != "操作")
                ++row;
            // Step rows are numbered from 1.
            for (++row; row < grid.GetRows() &&
                        std::atoi(grid.GetTextMatrix(row, 1).GetString()) == static_cast<int>(rows.size()) + 1;
                 ++row)
                rows.push_back({grid.GetTextMatrix(row, 2), grid.GetTextMatrix(row, 3), grid.GetTextMatrix(row, 4),
                                grid.GetTextMatrix(row, 5), std::atof(grid.GetTextMatrix(row, 6).GetString())});
            if (screenshot != nullptr) {
                dialog.resize(900, 640);
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                EXPECT_TRUE(SaveScreenshotWhenAsked(dialog, screenshot));
            }
            QTest::mouseClick(&dialog.QuitButton(), Qt::LeftButton);
        });
        Prompts().Answer(IDYES);
        EXPECT_TRUE(Project()->GetScoring()->ShowFinalResult("", 0));
        EXPECT_EQ(rows.size(), Steps().size());
        return rows;
    }
    // Each row earns what its states say: the whole score when every part
    // is met and done, less otherwise.
    static void ExpectRowsEarnWhatTheyRead(const std::vector<StepRow>& rows)
    {
        for (std::size_t n = 0; n < rows.size() && n < Steps().size(); ++n) {
            const StepRow& row = rows[n];
            const COperationRule& step = *Steps()[n];
            SCOPED_TRACE(testing::Message() << "step " << n + 1 << " " << step.text.GetString() << ": "
                                            << row.order.GetString() << " | " << row.conditions.GetString() << " | "
                                            << row.actions.GetString() << " | " << row.requirements.GetString()
                                            << " | " << row.score);
            EXPECT_DOUBLE_EQ(row.score, step.totalScore);
            if (row.AllMet()) {
                EXPECT_DOUBLE_EQ(row.score, WholeScore(step));
            } else {
                EXPECT_LT(row.score, WholeScore(step));
            }
            EXPECT_EQ(row.actions.Find("开度0%"), -1) << "an action names the opening it asks for";
        }
    }
};

TEST_F(ReferenceExerciseScoringTest, UntouchedForTwoMinutesTheTraineesStepsAreNotDone)
{
    OpenAndStart();
    Run(120);
    ASSERT_EQ(Steps().size(), 3u);
    for (const COperationRule* step : Steps()) {
        SCOPED_TRACE(step->text.GetString());
        // The step settings dialog keeps these sums; the parts count the
        // items' own scores.
        if (!step->actions.empty()) {
            EXPECT_DOUBLE_EQ(step->actionScore, SumOfScores(step->actions));
        }
        if (!step->requirements.empty()) {
            EXPECT_DOUBLE_EQ(step->requirementScore, SumOfScores(step->requirements));
        }
    }

    const std::vector<StepRow> rows = FinalStepRows();
    ASSERT_EQ(rows.size(), 3u);
    ExpectRowsEarnWhatTheyRead(rows);
    for (std::size_t n : {0u, 1u}) {
        EXPECT_TRUE(ReadsUnmet(rows[n].actions)) << "step " << n + 1 << ": " << rows[n].actions.GetString();
        EXPECT_LE(rows[n].score, WholeScore(*Steps()[n]) - Steps()[n]->actionScore);
    }
    // The last step's order was never met, so its condition was never
    // tested: the row says both are unmet, as the README explains.
    EXPECT_EQ(rows[2].order, "不满足");
    EXPECT_TRUE(rows[2].conditions.Find("：不满足") > 0) << rows[2].conditions.GetString();
}

TEST_F(ReferenceExerciseScoringTest, WithTheStepsDoneEveryStepAndEverySettledLoopEarnsItsShare)
{
    OpenAndStart();
    Run(10);
    DoTheStepActions(*Project());
    // Every phase to its end, when the scoring says it is done.
    int seconds = 0;
    for (const ScorePhase& phase : Scoring().scorePhases)
        seconds += phase.minutes * 60 + 1;
    Run(seconds - 10);
    EXPECT_EQ(Prompts().MessageTexts(), std::vector<CString>{"评分完毕！"});

    int loops = 0;
    for (const ScorePhase& phase : Scoring().scorePhases) {
        for (const auto& rule : phase.qualityRules) {
            ++loops;
            SCOPED_TRACE(testing::Message() << phase.name.GetString() << " " << rule->name.GetString() << ": settled in "
                                            << rule->settlingTime << " s, deviation area " << rule->deviationArea);
            const double share = rule->steadyScore + rule->settlingScore + rule->dynamicScore;
            EXPECT_GT(share, 0.0) << "the rule carries a share of the score";
            EXPECT_EQ(rule->steady, 1);
            EXPECT_GT(rule->totalScore, 0.9 * share);
        }
    }
    EXPECT_EQ(loops, 10);

    const std::vector<StepRow> rows = FinalStepRows("score-result-dialog.png");
    ASSERT_EQ(rows.size(), 3u);
    ExpectRowsEarnWhatTheyRead(rows);
    for (const StepRow& row : rows)
        EXPECT_TRUE(row.AllMet()) << row.actions.GetString() << " | " << row.requirements.GetString();
    EXPECT_GT(Project()->GetScoring()->GetMonitorResult(), 95.0) << "of 100";
}

// The instructor changes the rules of a finished run through their dialogs
// and shows the result again: TIC102's steady score lowered from 4 to 2
// halves what its steady part earned, and the first step's action, deleted
// and added again with its 25 % target, keeps what the run earned for it.
TEST_F(ReferenceExerciseScoringTest, ARegradedRunFollowsItsChangedRulesAndKeepsWhatAnUnchangedActionEarned)
{
    OpenAndStart();
    Run(10);
    DoTheStepActions(*Project());
    int seconds = 0;
    for (const ScorePhase& phase : Scoring().scorePhases)
        seconds += phase.minutes * 60 + 1;
    Run(seconds - 10);
    Project()->Stop();
    const std::vector<StepRow> before = FinalStepRows("regraded-before-the-edits.png");
    const double totalBefore = Project()->GetScoring()->GetMonitorResult();
    const CQualityRule& tic102 = *Scoring().scorePhases.at(1).qualityRules.at(0);
    ASSERT_EQ(tic102.tagName, "TIC102");
    const double steadyBefore = tic102.staticResult;
    ASSERT_GT(steadyBefore, 3.9);

    WhenNextModalOpens<CDraskelConfgDlg>([](CDraskelConfgDlg& dialog) {
        ClickItem(dialog.PhaseTree(), dialog.RootItem().child(1));
        CDataGrid& grid = dialog.RuleGrid();
        int row = 1;
        while (row < grid.GetRows() && grid.GetTextMatrix(row, CDraskelConfgDlg::kNameCol) != "TIC102")
            ++row;
        WhenNextModalOpens<CQuaRuleSettingDlg>([](CQuaRuleSettingDlg& rule) {
            TypeIntoCell(rule.Grid(), 1, CQuaRuleSettingDlg::kScoreCol, "2");
            Click(rule.OkButton());
        });
        ClickCellButton(grid, row, CDraskelConfgDlg::kDetailCol);
        Click(dialog.OkButton());
    });
    Project()->GetScoring()->DoSystemRuleConfig();
    WhenNextModalOpens<COpeartionRuleSetDlg>([](COpeartionRuleSetDlg& step) {
        WhenNextModalOpens<CActionConfigDlg>([](CActionConfigDlg& actions) {
            QListWidget& lines = actions.ItemList().List();
            QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, lines.visualItemRect(lines.item(0)).center());
            Click(actions.ItemList().DeleteButton());
            Click(actions.AddButton());
            Click(actions.OkButton());
        });
        ClickCellButton(step.Grid(), 1, COpeartionRuleSetDlg::kActionsCol);
        Click(step.OkButton());
    });
    ASSERT_TRUE(Steps().at(0)->DoConfig());
    EXPECT_EQ(Steps().at(0)->actions.at(0).value, 25.0) << "the same target";
    const std::vector<StepRow> after = FinalStepRows("regraded-after-the-edits.png");

    ExpectSameStepRows(after, before);
    const CQualityRule& edited = *Scoring().scorePhases.at(1).qualityRules.at(0);
    EXPECT_EQ(edited.steadyScore, 2.0);
    EXPECT_NEAR(edited.staticResult, steadyBefore / 2, 1e-9);
    EXPECT_LE(edited.totalScore, edited.steadyScore + edited.settlingScore + edited.dynamicScore);
    EXPECT_NEAR(Project()->GetScoring()->GetMonitorResult(), totalBefore - steadyBefore / 2, 0.006)
        << "the result shows two decimals";

    // LIC201's set value and the third step's target changed: the run never
    // graded them, and the result says so.
    WhenNextModalOpens<CDraskelConfgDlg>([](CDraskelConfgDlg& dialog) {
        ClickItem(dialog.PhaseTree(), dialog.RootItem().child(0));
        WhenNextModalOpens<CQuaRuleSettingDlg>([](CQuaRuleSettingDlg& rule) {
            TypeIntoCell(rule.Grid(), 1, CQuaRuleSettingDlg::kSetpointCol, "48");
            Click(rule.OkButton());
        });
        ClickCellButton(dialog.RuleGrid(), 1, CDraskelConfgDlg::kDetailCol);
        Click(dialog.OkButton());
    });
    Project()->GetScoring()->DoSystemRuleConfig();
    WhenNextModalOpens<COpeartionRuleSetDlg>([](COpeartionRuleSetDlg& step) {
        WhenNextModalOpens<CActionConfigDlg>([](CActionConfigDlg& actions) {
            QListWidget& lines = actions.ItemList().List();
            QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, lines.visualItemRect(lines.item(0)).center());
            Click(actions.ItemList().DeleteButton());
            TypeInto(actions.ValueEdit(), QStringLiteral("70"));
            Click(actions.AddButton());
            Click(actions.OkButton());
        });
        ClickCellButton(step.Grid(), 1, COpeartionRuleSetDlg::kActionsCol);
        Click(step.OkButton());
    });
    ASSERT_TRUE(Steps().at(2)->DoConfig());
    const std::vector<StepRow> unanswered = FinalStepRows("regraded-unanswered.png");
    ASSERT_EQ(unanswered.size(), 3u);
    EXPECT_GE(unanswered[2].actions.Find("未完成\n备注：规则已修改，本次运行无法评判"), 0) << unanswered[2].actions.GetString();
    EXPECT_TRUE(Scoring().scorePhases.at(0).qualityRules.at(0)->unanswered);
}

TEST_F(ReferenceExerciseScoringTest, SavedAndReopenedTheExerciseGradesAsBefore)
{
    // The steps done and complete, and untouched with steps still waiting or
    // in progress: each saved after the grade was shown, then reopened.
    for (const bool stepsDone : {true, false}) {
        SCOPED_TRACE(stepsDone ? "steps done" : "steps untouched");
        OpenAndStart();
        Run(10);
        if (stepsDone)
            DoTheStepActions(*Project());
        Run(140);
        Project()->Stop();
        const std::vector<StepRow> before = FinalStepRows();
        const double totalBefore = Project()->GetScoring()->GetMonitorResult();
        std::vector<int> statesBefore;
        for (const COperationRule* step : Steps())
            statesBefore.push_back(step->state);
        if (stepsDone) {
            EXPECT_EQ(statesBefore, (std::vector<int>{kRuleComplete, kRuleComplete, kRuleComplete}));
        }

        const CString saved = PathOf(stepsDone ? "graded-done.vrex" : "graded-untouched.vrex");
        ASSERT_TRUE(m_app.SaveProjectAs(saved));
        ASSERT_TRUE(m_app.CloseProject());
        ASSERT_NE(m_app.OpenDocumentFile(saved), nullptr);
        std::vector<int> statesAfter;
        for (const COperationRule* step : Steps())
            statesAfter.push_back(step->state);
        EXPECT_EQ(statesAfter, statesBefore);

        ExpectSameStepRows(FinalStepRows(), before);
        EXPECT_DOUBLE_EQ(Project()->GetScoring()->GetMonitorResult(), totalBefore);
        ASSERT_TRUE(m_app.CloseProject());
    }
}

// What a grade shows: the step rows, each loop's grade and the total, and
// whether the run was still open and had to be confirmed.
struct Grade {
    std::vector<StepRow> rows;
    std::vector<double> loops;
    double total = 0.0;
    bool askedToEnd = false;
};

// What a run has summed: each phase's clock, the safety bands' time, the
// accumulated sums and the steps' states.
struct RunSums {
    std::vector<int> elapsedTicks, bandTicks, stepStates;
    std::vector<double> sums;
    int phaseTick = 0;

    bool operator==(const RunSums&) const = default;
};

class ReferenceExerciseReopenedRunTest : public ReferenceExerciseScoringTest {
protected:
    // The trainee's first minutes: the steps' actions done after ten
    // seconds.
    void RunWithTheSteps(int seconds)
    {
        OpenAndStart();
        Run(10);
        DoTheStepActions(*Project());
        Run(seconds - 10);
    }
    void SaveCloseAndReopen(const char* fileName)
    {
        const CString saved = PathOf(fileName);
        ASSERT_TRUE(m_app.SaveProjectAs(saved));
        ASSERT_TRUE(m_app.CloseProject());
        ASSERT_NE(m_app.OpenDocumentFile(saved), nullptr);
    }
    // A question whether to save answered "否", so no file changes.
    void CloseWithoutSaving()
    {
        if (Project()->IsModified())
            Prompts().Answer(IDNO);
        ASSERT_TRUE(m_app.CloseProject());
    }
    // The final result (saved as the screenshot when one is named and asked
    // for).
    Grade GradeNow(const char* screenshot = nullptr)
    {
        Grade grade;
        const std::size_t shownBefore = Prompts().Messages().size();
        grade.rows = FinalStepRows(screenshot);
        const std::vector<CString> shown = Prompts().MessageTexts();
        grade.askedToEnd = std::find(shown.begin() + static_cast<std::ptrdiff_t>(shownBefore), shown.end(),
                                     CString("实验尚未结束,查看并上传分数？")) != shown.end();
        for (const ScorePhase& phase : Scoring().scorePhases) {
            for (const auto& rule : phase.qualityRules)
                grade.loops.push_back(rule->totalScore);
        }
        grade.total = Project()->GetScoring()->GetMonitorResult();
        return grade;
    }
    // Every loop of the phase in manual at 0 (in automatic again), and the
    // first tank's feed FV201 fully open while they are in manual.
    void DriveLoopsPastTheirLimits(int phase, int mode)
    {
        std::set<CString> tags;
        for (const auto& rule : Scoring().scorePhases.at(static_cast<std::size_t>(phase)).qualityRules)
            tags.insert(rule->tagName);
        for (CSLBaseModule* block : Project()->GetControlLogic()->GetSolver()->GetCalcOrder()) {
            auto* pid = dynamic_cast<CSLPIDCtrlModule*>(block);
            if (pid == nullptr || tags.count(pid->GetTag()) == 0)
                continue;
            pid->SetMode(mode);
            if (mode == SL_MODE_MANUAL)
                pid->SetOP(0.0);
        }
        const OperationAction& feed = Steps().at(0)->actions.at(0);
        auto& agent = dynamic_cast<CEvalutionSystemAgent&>(*Project()->GetScoreAgent());
        CProcessDataItem* opening =
            Project()->GetEngine()->GetProcessDataItemByID(agent.GetTags().at(static_cast<std::size_t>(feed.objectIndex)).id);
        ASSERT_NE(opening, nullptr);
        opening->SetDataByType(mode == SL_MODE_MANUAL ? 100.0 : feed.value, CONTROL_SIMULATED_DCS);
    }
    static std::vector<double> LoopGrades(int phase)
    {
        std::vector<double> grades;
        for (const auto& rule : Scoring().scorePhases.at(static_cast<std::size_t>(phase)).qualityRules)
            grades.push_back(rule->totalScore);
        return grades;
    }
    static RunSums Sums()
    {
        RunSums sums;
        for (const ScorePhase& phase : Scoring().scorePhases) {
            sums.elapsedTicks.push_back(phase.elapsedTicks);
            for (const auto& rule : phase.safetyRules) {
                for (const SafetyBand& band : rule->bands)
                    sums.bandTicks.push_back(band.ticks);
            }
            for (const auto& rule : phase.accumulativeRules)
                sums.sums.push_back(rule->total);
        }
        for (const COperationRule* step : Steps())
            sums.stepStates.push_back(step->state);
        sums.phaseTick = Scoring().phaseTick;
        return sums;
    }
};

TEST_F(ReferenceExerciseReopenedRunTest, ARunSavedBeforeItEndedReopensAndGradesAsItStood)
{
    // Stopped in the first phase, and saved while running in the second.
    struct Case {
        const char* name;
        int seconds;
        bool stopped;
    };
    for (const Case& c : {Case{"stopped at eleven minutes", 660, true}, Case{"running at thirty minutes", 1800, false}}) {
        SCOPED_TRACE(c.name);
        RunWithTheSteps(c.seconds);
        if (c.stopped)
            Project()->Stop();
        const CString saved = PathOf("midway.vrex");
        ASSERT_TRUE(m_app.SaveProjectAs(saved));
        const Grade unsaved = GradeNow();
        CloseWithoutSaving();
        ASSERT_NE(m_app.OpenDocumentFile(saved), nullptr);
        const Grade reopened = GradeNow();

        EXPECT_TRUE(unsaved.askedToEnd);
        EXPECT_TRUE(reopened.askedToEnd) << "the reopened run has not ended either";
        ExpectSameStepRows(reopened.rows, unsaved.rows);
        EXPECT_GT(unsaved.loops.front(), 0.0) << "the first tank's level has settled";
        EXPECT_EQ(reopened.loops, unsaved.loops);
        EXPECT_DOUBLE_EQ(reopened.total, unsaved.total);
        CloseWithoutSaving();
    }
}

// The third step's valve opened before the step began: the step stands
// remarked and earns nothing for its action. Saved while it runs and once it
// is complete, the reopened run shows the same remarks and grades as before.
TEST_F(ReferenceExerciseReopenedRunTest, AReopenedRunKeepsTheRemarksItStoodWith)
{
    struct Case {
        const char* name;
        int seconds;
        int thirdStepState;
    };
    for (const Case& c : {Case{"step running", 45, kRuleInProgress}, Case{"step complete", 160, kRuleComplete}}) {
        SCOPED_TRACE(c.name);
        OpenAndStart();
        Run(10);
        const COperationRule& third = *Steps().at(2);
        DoTheStepActions(*Project(), third);
        Run(30);
        DoTheStepActions(*Project());
        Run(c.seconds - 40);
        ASSERT_EQ(third.state, c.thirdStepState);
        ASSERT_GE(third.GetActionStateText().Find("备注：动作执行时，前序条件不满足"), 0);
        const CString saved = PathOf("remarked.vrex");
        ASSERT_TRUE(m_app.SaveProjectAs(saved));
        const Grade unsaved = GradeNow();
        CloseWithoutSaving();
        ASSERT_NE(m_app.OpenDocumentFile(saved), nullptr);
        const Grade reopened = GradeNow();

        ExpectSameStepRows(reopened.rows, unsaved.rows);
        EXPECT_DOUBLE_EQ(reopened.total, unsaved.total);
        CloseWithoutSaving();
    }
}

TEST_F(ReferenceExerciseReopenedRunTest, RunAfterReopeningGoesOnFromWhereTheRunStood)
{
    // The same run twice: stopped at eleven minutes and run on for five,
    // once in the open project and once saved and reopened in between.
    RunWithTheSteps(660);
    Project()->Stop();
    ASSERT_EQ(Project()->Start(), 1);
    Run(300);
    const RunSums straight = Sums();
    CloseWithoutSaving();

    RunWithTheSteps(660);
    Project()->Stop();
    SaveCloseAndReopen("stopped.vrex");
    ASSERT_EQ(Project()->Start(), 1);
    Run(300);
    const RunSums reopened = Sums();

    EXPECT_GT(straight.sums.front(), 0.0);
    EXPECT_EQ(reopened.elapsedTicks, straight.elapsedTicks);
    EXPECT_EQ(reopened.phaseTick, straight.phaseTick);
    EXPECT_EQ(reopened.stepStates, straight.stepStates);
    EXPECT_EQ(reopened.bandTicks, straight.bandTicks);
    ASSERT_EQ(reopened.sums.size(), straight.sums.size());
    for (std::size_t n = 0; n < straight.sums.size(); ++n)
        EXPECT_NEAR(reopened.sums[n], straight.sums[n], 1e-9 * straight.sums[n]);
}

// A trainee who drives the loops past their limits after a save grades no
// better, saved and reopened in between, than without the save: the loops
// of the phase it was saved in are graded from the samples since the
// reopening and the grades they were saved with. Saved running at five
// minutes, LIC201 in manual at 0 with FV201 fully open fills the first tank
// past its high-high limit to the phase's end (its loop earns nothing either
// way); saved at thirty minutes, every loop of the second phase in manual at
// 0 for five minutes, then back in automatic.
TEST_F(ReferenceExerciseReopenedRunTest, ARunSavedMidPhaseAndDrivenPastItsLimitsGradesNoBetterThanUnsaved)
{
    struct Case {
        const char* name;
        int savedAt;
        int phase;
        int drivenFor;
        int gradedAt;
        // The result dialogs' screenshots, unsaved and reopened.
        const char* unsavedShown;
        const char* reopenedShown;
    };
    const Case cases[] = {{"saved at five minutes", 300, 0, 1200, 1260, "driven-past-limits-unsaved.png",
                           "driven-past-limits-saved-and-reopened.png"},
                          {"saved at thirty minutes", 1800, 1, 300, 3000, nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto driveAndGrade = [&](const char* screenshot) {
            DriveLoopsPastTheirLimits(c.phase, SL_MODE_MANUAL);
            Run(c.drivenFor);
            DriveLoopsPastTheirLimits(c.phase, SL_MODE_AUTO);
            Run(c.gradedAt - c.savedAt - c.drivenFor);
            return GradeNow(screenshot);
        };
        RunWithTheSteps(c.savedAt);
        const CString saved = PathOf("driven.vrex");
        ASSERT_TRUE(m_app.SaveProjectAs(saved));
        // Saving grades the loops as they stand.
        const std::vector<double> atSave = LoopGrades(c.phase);
        const Grade unsaved = driveAndGrade(c.unsavedShown);
        CloseWithoutSaving();
        ASSERT_NE(m_app.OpenDocumentFile(saved), nullptr);
        ASSERT_EQ(Project()->Start(), 1);
        const Grade reopened = driveAndGrade(c.reopenedShown);

        ASSERT_EQ(reopened.loops.size(), unsaved.loops.size());
        for (std::size_t n = 0; n < unsaved.loops.size(); ++n) {
            EXPECT_LE(reopened.loops[n], unsaved.loops[n] + 1e-6) << "loop " << n;
        }
        EXPECT_LE(reopened.total, unsaved.total + 1e-6);
        EXPECT_NEAR(reopened.total, unsaved.total, 0.1) << "and no lower than what the file cannot tell costs";
        // The excursion cost the phase's loops at least one loop's share.
        const std::vector<double> afterwards = LoopGrades(c.phase);
        EXPECT_LT(std::accumulate(afterwards.begin(), afterwards.end(), 0.0),
                  std::accumulate(atSave.begin(), atSave.end(), 0.0) - 7.5);
        if (c.phase == 0) {
            EXPECT_GT(atSave.front(), 7.5) << "LIC201 had settled at the save";
            EXPECT_EQ(unsaved.loops.front(), 0.0);
            EXPECT_EQ(reopened.loops.front(), 0.0);
        }
        CloseWithoutSaving();
    }
}

// The watched level's rule graded as if the level had entered the bands:
// past high-high (so past high on its way) earns less than past high only,
// and the same below; no excursion earns less than nothing, so with every
// other rule earning nothing or more the total cannot fall below 0.
TEST_F(ReferenceExerciseScoringTest, AHighHighExcursionGradesBelowAHighOneAndNeverBelowNothing)
{
    ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
    CSafetyRule& rule = WatchedLevel();
    // The band types entered: 1 past high-high, 2 between high and
    // high-high, 3 past low-low, 4 between low-low and low.
    auto gradeAfter = [&rule](std::initializer_list<int> entered) {
        for (SafetyBand& band : rule.bands) {
            band.ticks = 0;
            for (int type : entered)
                band.ticks += band.bandType == type ? 30 : 0;
        }
        rule.withinLimits = 1;
        rule.CalculateScore();
        return rule.score;
    };
    const double within = gradeAfter({});
    const double high = gradeAfter({2});
    const double highHigh = gradeAfter({2, 1});
    const double low = gradeAfter({4});
    const double lowLow = gradeAfter({4, 3});
    EXPECT_EQ(within, rule.normalScore);
    EXPECT_LT(high, within);
    EXPECT_LT(highHigh, high);
    EXPECT_LT(low, within);
    EXPECT_LT(lowLow, low);
    EXPECT_GE(highHigh, 0.0);
    EXPECT_GE(lowLow, 0.0);
    // A jump past high-high within one step grades as high-high.
    EXPECT_EQ(gradeAfter({1}), highHigh);
}

} // namespace
