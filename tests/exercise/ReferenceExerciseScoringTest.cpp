// The reference exercise scored as a trainee is graded: the operation steps
// score only what the trainee did (the exercise opens with their valves
// where the steps must move them from), each step's row in the result
// dialog earns what its states say, and the loop rules give points once the
// loops have settled.

#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"

#include "platform/grid/DataGrid.h"
#include "scoring/Draskel.h"
#include "scoring/OperationRule.h"
#include "scoring/QualityRule.h"
#include "scoring/ScoringState.h"
#include "scoring/ui/PhaseScoreResultDlg.h"

#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <numeric>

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
    static const std::vector<COperationRule*>& Steps() { return Scoring().scorePhases.at(0).operationRules; }
    // The final result, its step rows read off the dialog.
    std::vector<StepRow> FinalStepRows()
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

    const std::vector<StepRow> rows = FinalStepRows();
    ASSERT_EQ(rows.size(), 3u);
    ExpectRowsEarnWhatTheyRead(rows);
    for (const StepRow& row : rows)
        EXPECT_TRUE(row.AllMet()) << row.actions.GetString() << " | " << row.requirements.GetString();
    EXPECT_GT(Project()->GetScoring()->GetMonitorResult(), 95.0) << "of 100";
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

        const std::vector<StepRow> after = FinalStepRows();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t n = 0; n < before.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "step " << n + 1);
            EXPECT_EQ(after[n].order, before[n].order);
            EXPECT_EQ(after[n].conditions, before[n].conditions);
            EXPECT_EQ(after[n].actions, before[n].actions);
            EXPECT_EQ(after[n].requirements, before[n].requirements);
            EXPECT_DOUBLE_EQ(after[n].score, before[n].score);
        }
        EXPECT_DOUBLE_EQ(Project()->GetScoring()->GetMonitorResult(), totalBefore);
        ASSERT_TRUE(m_app.CloseProject());
    }
}

} // namespace
