// The reference exercise scored: after two minutes of its run each
// operation step's row in the result dialog earns what its states say, so
// that a step that reads met and done in every part earns its whole score.

#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"

#include "platform/grid/DataGrid.h"
#include "scoring/Draskel.h"
#include "scoring/OperationRule.h"
#include "scoring/ScoringState.h"
#include "scoring/ui/PhaseScoreResultDlg.h"

#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <numeric>

namespace {

class ReferenceExerciseScoringTest : public WorkbenchTest {};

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

TEST_F(ReferenceExerciseScoringTest, EveryStepRowEarnsWhatItsStatesSay)
{
    ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
    ASSERT_EQ(Project()->Start(), 1);
    for (int tick = 0; tick < 120; ++tick) {
        Project()->OnTick();
        CDraskel::TimerProc();
    }
    const std::vector<COperationRule*>& steps = Scoring().scorePhases.at(0).operationRules;
    ASSERT_EQ(steps.size(), 3u);
    for (const COperationRule* step : steps) {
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

    struct Row {
        CString order, conditions, actions, requirements;
        double score;
    };
    std::vector<Row> rows;
    WhenNextModalOpens<CPhaseScoreResultDlg>([&](CPhaseScoreResultDlg& dialog) {
        const CDataGrid& grid = dialog.Grid();
        int row = 0;
        while (row < grid.GetRows() && grid.GetTextMatrix(row, 1) != "操作")
            ++row;
        // Step rows are numbered from 1.
        for (++row; row < grid.GetRows() && std::atoi(grid.GetTextMatrix(row, 1).GetString()) == static_cast<int>(rows.size()) + 1; ++row)
            rows.push_back({grid.GetTextMatrix(row, 2), grid.GetTextMatrix(row, 3), grid.GetTextMatrix(row, 4),
                            grid.GetTextMatrix(row, 5), std::atof(grid.GetTextMatrix(row, 6).GetString())});
        QTest::mouseClick(&dialog.QuitButton(), Qt::LeftButton);
    });
    Prompts().Answer(IDYES);
    ASSERT_TRUE(Project()->GetScoring()->ShowFinalResult("", 0));
    ASSERT_EQ(rows.size(), steps.size());

    for (std::size_t n = 0; n < rows.size(); ++n) {
        const Row& row = rows[n];
        const COperationRule& step = *steps[n];
        SCOPED_TRACE(testing::Message() << "step " << n + 1 << " " << step.text.GetString() << ": " << row.order.GetString()
                                        << " | " << row.conditions.GetString() << " | " << row.actions.GetString()
                                        << " | " << row.requirements.GetString() << " | " << row.score);
        EXPECT_DOUBLE_EQ(row.score, step.totalScore);
        const bool allMet = !ReadsUnmet(row.order) && !ReadsUnmet(row.conditions) && !ReadsUnmet(row.actions) &&
                            !ReadsUnmet(row.requirements);
        if (allMet) {
            EXPECT_DOUBLE_EQ(row.score, WholeScore(step));
        } else {
            EXPECT_LT(row.score, WholeScore(step));
        }
        EXPECT_EQ(row.actions.Find("开度0%"), -1) << "an action names the opening it asks for";
    }
    EXPECT_FALSE(ReadsUnmet(rows[0].actions)) << "the feed valve opens in the first step";
}

} // namespace
