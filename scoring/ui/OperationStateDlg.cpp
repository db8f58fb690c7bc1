/*
 * Lists the rules of the scoring phases in a read-only grid and marks the one in progress. The
 * constructor writes the rows once, and each Refresh finds the current row by walking the phases
 * again. Both walks must count rows alike, one header per phase that has rules and one row per
 * rule, and the phase lists must not change while the window exists, or the colour lands on the
 * wrong row.
 */
#include "scoring/ui/OperationStateDlg.h"

#include "platform/diagramkit/DC.h"
#include "platform/grid/DataGrid.h"
#include "scoring/OperationRule.h"
#include "scoring/OperationTexts.h"
#include "scoring/ScoringState.h"

#include <QVBoxLayout>

namespace {

constexpr int kCols = 5;
constexpr int kWidthsTwips[kCols] = {1000, 1000, 1500, 1500, 1000};
constexpr COLORREF kInProgress = RGB(0, 255, 0);
// Zero takes a cell's own colour away here; it does not paint it black.
constexpr COLORREF kGridColour = 0;

// The grid row of the first step in progress, -1 when none is: the phases
// with steps count their header row, each step its own.
int RowInProgress()
{
    // Starting at -1 puts the first header at row 0. With phases of 2, 0 and 3 steps, the headers
    // fall on rows 0 and 3, and the second step of the last phase on row 5.
    int row = -1;
    for (const ScorePhase& phase : Scoring().scorePhases) {
        if (phase.operationRules.empty())
            continue;
        ++row;
        for (const COperationRule* rule : phase.operationRules) {
            ++row;
            if (rule->state == kRuleInProgress)
                return row;
        }
    }
    return -1;
}

void AppendRow(CDataGrid& grid, const std::initializer_list<CString>& cells)
{
    const int row = grid.AddItem("");
    int col = 0;
    for (const CString& cell : cells)
        grid.SetTextMatrix(row, col++, cell);
}

} // namespace

COperationStateDlg::COperationStateDlg(QWidget* parent) : CDialog(parent), m_grid(new CDataGrid(this))
{
    setWindowTitle(QStringLiteral("操作进度列表"));
    m_grid->SetCols(kCols);
    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    m_grid->SetRows(0);
    m_grid->SetEditable(GridEditable::None);
    for (int col = 0; col < kCols; ++col)
        m_grid->SetColWidth(col, kWidthsTwips[col]);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    resize(560, 400);
    Fill();
    m_grid->WidenToContents(0, kCols - 1);
    m_grid->SetExtendLastCol(true);
    WidenToShowGrid(*this, *m_grid);
}

void COperationStateDlg::Fill()
{
    for (const ScorePhase& phase : Scoring().scorePhases) {
        if (phase.operationRules.empty())
            continue;
        AppendRow(*m_grid, {phase.name, "顺序要求", "工艺条件", "操作动作", "操作要求"});
        int step = 0;
        for (const COperationRule* rule : phase.operationRules) {
            CString number;
            number.Format("%d", ++step);
            AppendRow(*m_grid, {phase.name, number, ConditionListText(rule->conditions), ActionListText(rule->actions),
                                ConditionListText(rule->requirements)});
        }
    }
    m_grid->SetMergeCells(true);
    m_grid->SetMergeCol(0, true);
}

void COperationStateDlg::Refresh()
{
    const int current = RowInProgress();
    // Row 0 is a header. Later headers are visited too but never match, and with no step in
    // progress current is -1, so the green goes from every row.
    for (int row = 1; row < m_grid->GetRows(); ++row)
        m_grid->SetCellBackColor(row, 1, row, kCols - 1, row == current ? kInProgress : kGridColour);
}
