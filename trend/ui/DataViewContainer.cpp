/*
 * Shows the points of the graph's current curve as rows of x and y below a header row, and carries
 * cell edits back to the curve. Reload fills the grid afresh; between reloads OnGraphNotify
 * follows added and moved points one row at a time. Both start from CurrentCurve, because point
 * notices name their curve by slot and those of other curves are passed over. An edit goes through
 * OnCellEdited, which checks the text, hands the point to the graph window and rewrites the row.
 */
#include "trend/ui/DataViewContainer.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/GraphWnd.h"

#include <QResizeEvent>

#include <optional>

namespace {
// Twips are 1/1440 inch, so 15 to a pixel holds at 96 dpi.
constexpr int kTwipsPerPixel = 15;

// "%f" writes six decimals: 0.1234567 shows as 0.123457, so a cell can be less exact than the
// point behind it.
CString PointText(double value)
{
    CString text;
    text.Format("%f", value);
    return text;
}
} // namespace

CDataViewContainer::CDataViewContainer(QWidget* parent)
    : CDockingBar(QStringLiteral("Points"), parent), m_grid(new CDataGrid(this))
{
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("controlId", kGridControlId);
    // Row 0 is the header, so the first point goes into row 1.
    m_grid->SetRows(1);
    m_grid->SetCols(2);
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(1);
    m_grid->SetEditable(GridEditable::KeyboardMouse);
    setWidget(m_grid);
    connect(m_grid, &CDataGrid::afterEdit, this, [this](int row, int col) { OnCellEdited(row, col); });
}

void CDataViewContainer::resizeEvent(QResizeEvent* event)
{
    CDockingBar::resizeEvent(event);
    const int cols = m_grid->GetCols();
    // The division comes first and drops the remainder: a viewport 401 pixels wide with 2 columns
    // gives 200 pixels, or 3000 twips, to each.
    for (int col = 0; col < cols; ++col)
        m_grid->SetColWidth(col, m_grid->viewport()->width() / cols * kTwipsPerPixel);
}

CGraphProps* CDataViewContainer::CurrentCurve(int* slot) const
{
    *slot = -1;
    const CGraphWnd* graph = GetGraphWnd();
    CGraphProps* curve = graph && graph->GetPanel() ? graph->GetPanel()->GetCurrentCurve() : nullptr;
    if (!curve)
        return nullptr;
    // The panel knows the curve only as a pointer; the search turns it into the slot number that
    // notices and EditPoint use.
    for (int s = 0; s < CGraphData::kMaxGraphs; ++s) {
        if (graph->GetGraph(s) == curve)
            *slot = s;
    }
    return curve;
}

void CDataViewContainer::ResetGrid(const CGraphProps* curve)
{
    m_grid->SetRows(1);
    m_grid->SetTextMatrix(0, 0, curve ? curve->GetAxisProps(CGraphData::kTimeAxis).GetTitle() : CString());
    m_grid->SetTextMatrix(0, 1, curve ? curve->GetAxisProps(CGraphData::kValueAxis).GetTitle() : CString());
}

void CDataViewContainer::WriteRow(int row, double x, double y)
{
    m_grid->SetTextMatrix(row, 0, PointText(x));
    m_grid->SetTextMatrix(row, 1, PointText(y));
}

void CDataViewContainer::Reload()
{
    int slot = -1;
    const CGraphProps* curve = CurrentCurve(&slot);
    ResetGrid(curve);
    if (!curve)
        return;
    m_currentSlot = slot;
    // A longer curve shows its newest points: of 6000, count is 5000 and first is 1000, so row 1
    // holds point 1000.
    const int count = std::min(curve->Points().GetCount(), kMaxRows);
    const int first = curve->Points().GetCount() - count;
    m_grid->SetRows(count + 1);
    for (int i = 0; i < count; ++i) {
        const GraphPoint& point = curve->Points().GetPoint(first + i);
        WriteRow(i + 1, point.x, point.y);
    }
}

void CDataViewContainer::OnGraphNotify(int code, LPARAM record)
{
    int slot = -1;
    const CGraphProps* current = CurrentCurve(&slot);
    const auto* notice = reinterpret_cast<const GraphCurveNotice*>(record);
    switch (code) {
    case GN_POINT_ADDED:
        if (current && notice->curve == slot && notice->point >= 0) {
            const GraphPoint& point = current->Points().GetPoint(notice->point);
            // The row count includes the header, so more than 5000 means 5000 points are shown;
            // the oldest gives way to the new one.
            if (m_grid->GetRows() > kMaxRows)
                m_grid->RemoveItem(1);
            const int row = m_grid->GetRows();
            m_grid->SetRows(row + 1);
            WriteRow(row, point.x, point.y);
        }
        break;
    case GN_GRAPH_ADDED:
        if (current && notice->curve == slot) {
            ResetGrid(current);
            m_currentSlot = slot;
        }
        break;
    case GN_GRAPH_REMOVED:
    case GN_CURVE_SHOWN: Reload(); break;
    case GN_UPDATE:
        if (record == -1)
            ResetGrid(current);
        break;
    case GN_POINT_MOVED:
        if (current && notice->curve == slot && notice->point >= 0 && notice->point < current->Points().GetCount()) {
            const GraphPoint& point = current->Points().GetPoint(notice->point);
            WriteRow(notice->point + 1, point.x, point.y);
        }
        break;
    default: break;
    }
}

void CDataViewContainer::OnCellEdited(int row, int col)
{
    int slot = -1;
    CGraphProps* curve = CurrentCurve(&slot);
    const int index = row - 1;
    if (!curve || index < 0 || index >= curve->Points().GetCount())
        return;
    // A copy, so that a refused cell can be restored and the coordinate not edited keeps its full
    // precision instead of the rounded text.
    const GraphPoint stored = curve->Points().GetPoint(index);
    const std::optional<double> value = AcceptNumber(col == 0 ? "x" : "y", m_grid->GetTextMatrix(row, col));
    if (!value) {
        WriteRow(row, stored.x, stored.y);
        return;
    }
    const double x = col == 0 ? *value : stored.x;
    const double y = col == 0 ? stored.y : *value;
    GetGraphWnd()->EditPoint(slot, index, x, y, TRUE);
    WriteRow(row, x, y);
}
