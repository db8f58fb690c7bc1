/*
 * Checks the window that lists the operation steps of the phases and paints the step in progress
 * green. The module opens the window and m_service gives access to it. The tests change the state
 * of a step, let CalculateOperationScore run, and then read the colours back from the grid's
 * model.
 */
#include "tests/scoring/ui/ScoringDialogFixture.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"
#include "scoring/OperationNormalRule.h"
#include "scoring/ui/OperationStateDlg.h"

#include <QColor>

namespace {

class OperationStateDlgTest : public ScoringDialogFixture {
protected:
    OperationStateDlgTest()
    {
        Scoring().scorePhases.resize(2);
        Scoring().scorePhases[0].name = "开车";
        Scoring().scorePhases[1].name = "停车";
        // The phase keeps plain pointers into m_steps, so the fixture owns the steps and a state
        // set there is what the scoring sees. The second phase gets none.
        for (COperationNormalRule& step : m_steps)
            Scoring().scorePhases[0].operationRules.push_back(&step);
        // The first step has only a condition, the second only an action and the third neither, so
        // the expected rows include blank cells of each sort.
        m_steps[0].conditions.push_back({});
        m_steps[0].conditions.back().variable = "TIC-101";
        m_steps[0].conditions.back().relation = 1;
        m_steps[0].conditions.back().value = 80;
        m_steps[1].actions.push_back({kActionOpen, "FV-101", 0, 50.0, true});
    }

    // The rows whose columns 1 to 4 are green; a row green in only some of
    // them fails.
    static std::vector<int> GreenRows(const CDataGrid& grid)
    {
        std::vector<int> rows;
        for (int row = 0; row < grid.GetRows(); ++row) {
            int green = 0;
            for (int col = 1; col <= 4; ++col) {
                const QVariant colour = grid.GridModel().CellIndex(row, col).data(Qt::BackgroundRole);
                green += colour.isValid() && colour.value<QColor>() == QColor(0, 255, 0) ? 1 : 0;
            }
            // A row with two green cells, say, is reported here and also left out of the result.
            EXPECT_TRUE(green == 0 || green == 4) << "row " << row;
            if (green == 4)
                rows.push_back(row);
        }
        return rows;
    }

    COperationNormalRule m_steps[3];
};

} // namespace

TEST_F(OperationStateDlgTest, ListsTheStepsOnceAndColoursTheFirstInProgress)
{
    m_module.ShowOperationState();
    COperationStateDlg* dialog = m_service.GetOperationStateDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    CDataGrid& grid = dialog->Grid();
    // The heading and the three steps of 开车; 停车 has no steps and adds no row.
    ASSERT_EQ(grid.GetRows(), 4);
    const std::vector<std::vector<CString>> rows = {
        {"开车", "顺序要求", "工艺条件", "操作动作", "操作要求"},
        {"开车", "1", "TIC-101大于80.00;", "", ""},
        {"开车", "2", "", "打开FV-101;", ""},
        {"开车", "3", "", "", ""},
    };
    for (int row = 0; row < grid.GetRows(); ++row) {
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(grid.GetTextMatrix(row, col), rows[row][col]) << row << ", " << col;
    }
    EXPECT_TRUE(GreenRows(grid).empty());

    // The refresh follows the scoring steps.
    m_steps[1].state = kRuleInProgress;
    m_module.CalculateOperationScore(1);
    // Step 1 of the array sits in grid row 2, because the heading takes row 0.
    EXPECT_EQ(GreenRows(grid), std::vector<int>{2});
    m_steps[2].state = kRuleInProgress;
    m_steps[0].state = kRuleInProgress;
    m_module.CalculateOperationScore(1);
    // All three steps are in progress now, yet only the earliest is painted, so the green moves up
    // from row 2 to row 1.
    EXPECT_EQ(GreenRows(grid), std::vector<int>{1});
    for (COperationNormalRule& step : m_steps)
        step.state = kRuleComplete;
    m_module.CalculateOperationScore(1);
    EXPECT_TRUE(GreenRows(grid).empty());

    // Closing hides it; showing it again shows the same rows, not the
    // phases as they are now.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    Scoring().scorePhases[0].operationRules.pop_back();
    m_module.ShowOperationState();
    // Closing only hides the window: the same object comes back, so the grid reference taken above
    // is still valid.
    EXPECT_EQ(m_service.GetOperationStateDlg(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(grid.GetRows(), 4);
}

// With no steps in either phase the grid lacks even its heading, and a refresh has to cope with 0
// rows.
TEST_F(OperationStateDlgTest, StaysEmptyWithoutSteps)
{
    Scoring().scorePhases[0].operationRules.clear();
    COperationStateDlg dialog;
    EXPECT_EQ(dialog.Grid().GetRows(), 0);
    dialog.Refresh();
    EXPECT_EQ(dialog.Grid().GetRows(), 0);
}
