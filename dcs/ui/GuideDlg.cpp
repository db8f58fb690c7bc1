/*
 * Shows a step list in a grid and writes ticked done marks straight back into it. Start sets the
 * colours, fills the grid and places the window; Refill can then run again whenever the list has
 * changed. While Refill writes cells, m_bFilled is false, so OnCellChanged does not take them for
 * the user's ticks.
 */
#include "dcs/ui/GuideDlg.h"

#include "dcs/ui/DCSDialogPlacement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/QtText.h"

#include <QVBoxLayout>

namespace {

constexpr int kDoneColumn = 2;

} // namespace

void SetStepGridColours(CDataGrid& grid) { grid.SetColors({0xF0F0F0, 0xDEEBEF, 0x687D7E, 0xB0B0B0}); }

CGuideDlg::CGuideDlg(StepGuideList* steps, QWidget* parent)
    : CDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_steps(steps), m_grid(new CDataGrid(this))
{
    // Frameless, it is still named where windows are listed.
    setWindowTitle(QStringLiteral("操作步骤导航"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grid->SetCols(3);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetRows(1);
    m_grid->SetTextMatrix(0, 0, "序号");
    m_grid->SetTextMatrix(0, 1, "操作步骤");
    m_grid->SetTextMatrix(0, kDoneColumn, "完成");
    m_grid->SetColWidth(0, 600);
    m_grid->SetColWidth(1, 4200);
    m_grid->SetColWidth(kDoneColumn, 700);
    m_grid->SetColCheckBox(kDoneColumn, true);
    m_grid->SetEditable(GridEditable::KeyboardMouse);
    resize(400, 260);
    // The whole grid is editable, so edits outside the done column are cancelled here.
    connect(m_grid, &CDataGrid::beforeEdit, this, [](int, int col, bool* cancel) { *cancel = col != kDoneColumn; });
    connect(m_grid, &CDataGrid::cellChanged, this, &CGuideDlg::OnCellChanged);
}

void CGuideDlg::Start()
{
    // Set before Refill, which places the window only once started.
    m_bStarted = true;
    SetStepGridColours(*m_grid);
    Refill();
    lower();
}

void CGuideDlg::PlaceAtAnchor()
{
    // The left edge is the anchor less the width: an anchor at x 1000 and a width of 400 give 600.
    // The width must therefore be final before this runs.
    if (m_anchor)
        PlaceDialogAt(*this, QPoint(m_anchor->x() - width(), m_anchor->y()));
}

int CGuideDlg::exec()
{
    // A later exec shows the grid as it was last filled; a changed list needs Refill first.
    if (!m_bStarted)
        Start();
    return CDialog::exec();
}

void CGuideDlg::Refill()
{
    m_bFilled = false;
    const int count = m_steps ? static_cast<int>(m_steps->size()) : 0;
    m_grid->SetRows(count + 1);
    int row = 1;
    for (const auto& [key, step] : m_steps ? *m_steps : StepGuideList{}) {
        m_grid->SetTextMatrix(row, 0, CString(std::to_string(step.m_nNumber)));
        m_grid->SetTextMatrix(row, 1, step.m_strText);
        m_grid->SetTextMatrix(row, kDoneColumn, step.m_bDone ? "1" : "0");
        ++row;
    }
    // Every step's text shows whole: the column and the window widen to it,
    // the window's right edge staying at its anchor.
    m_grid->WidenToContents(1);
    WidenToShowGrid(*this, *m_grid);
    if (m_bStarted)
        PlaceAtAnchor();
    m_bFilled = true;
}

// The row serves as the list's key, so the steps must be keyed 1..n in the order shown, as the
// configuration dialog writes them.
void CGuideDlg::OnCellChanged(int row, int col)
{
    if (!m_bFilled || col != kDoneColumn || m_steps == nullptr)
        return;
    (*m_steps)[row].m_bDone = m_grid->GetTextMatrix(row, col) != "0";
}
