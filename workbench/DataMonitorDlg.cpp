/*
 * Shows one grid row per watched record and rewrites the values on a timer. The grid, m_records
 * and the agent's list are kept in step: record i always sits in row i + 1, below the heading row.
 * FillGrid sets up that order, OnTimer relies on it, and OnConfigure rebuilds the rows whenever
 * the list is replaced.
 */
#include "workbench/DataMonitorDlg.h"

#include "platform/grid/DataGrid.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "workbench/DataMonitorSelectDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A twip is 1/1440 inch, so at 96 dpi the columns are 160 and 120 pixels wide.
constexpr int kMonitorCaptionColumnTwips = 2400;
constexpr int kValueColumnTwips = 1800;

CString FormatValue(double value)
{
    CString text;
    // Six decimals in every case: 12.5 becomes "12.500000".
    text.Format("%f", value);
    return text;
}

} // namespace

CDataMonitorDlg::CDataMonitorDlg(CDataMonitorAgent& agent, QWidget* parent)
    : CDialog(parent), m_agent(agent), m_records(agent.GetRecords()), m_grid(new CDataGrid(this)),
      m_configure(new QPushButton(QStringLiteral("数据配置"), this)),
      m_close(new QPushButton(QStringLiteral("关闭"), this)), m_timers([this](UINT id) { OnTimer(id); })
{
    setWindowTitle(QStringLiteral("数据监视"));
    m_grid->SetCols(2);
    m_grid->SetFixedRows(1);
    m_grid->SetSelectionMode(GridSelection::ByRow);
    m_grid->SetColWidth(0, kMonitorCaptionColumnTwips);
    m_grid->SetColWidth(1, kValueColumnTwips);
    m_grid->SetExtendLastCol(true);
    m_grid->SetTextMatrix(0, 0, "数据项");
    m_grid->SetTextMatrix(0, 1, "当前值");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_configure);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(360, 420);

    m_close->setDefault(true);
    connect(m_configure, &QPushButton::clicked, this, [this] { OnConfigure(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    FillGrid();
    StartRefresh();
}

void CDataMonitorDlg::FillGrid()
{
    CProcessHoldane* center = m_agent.GetHoldane();
    for (const MonitorRecord& record : m_records) {
        // The row is added before the item is looked up, so a record without an item still takes a
        // blank row. Skipping it would shift later values into the wrong rows in OnTimer.
        const int row = m_grid->AddItem(CString());
        CProcessDataItem* item = center ? center->GetProcessDataItemByID(record.tagId) : nullptr;
        if (!item)
            continue;
        // The caption comes from the item as it is now, not from the name stored in the record.
        m_grid->SetTextMatrix(row, 0, item->GetCaption());
        m_grid->SetTextMatrix(row, 1, FormatValue(item->GetData()));
    }
}

void CDataMonitorDlg::StartRefresh()
{
    m_timers.Set(kRefreshTimerId, kRefreshPeriodMs);
}

void CDataMonitorDlg::OnTimer(UINT id)
{
    CProcessHoldane* center = m_agent.GetHoldane();
    if (id != kRefreshTimerId || !center)
        return;
    for (std::size_t index = 0; index < m_records.size(); ++index) {
        if (CProcessDataItem* item = center->GetProcessDataItemByID(m_records[index].tagId))
            m_grid->SetTextMatrix(static_cast<int>(index) + 1, 1, FormatValue(item->GetData()));
    }
}

void CDataMonitorDlg::OnConfigure()
{
    CDataMonitorSelectDlg selection(m_records, m_agent.GetHoldane(), this);
    if (selection.exec() != QDialog::Accepted)
        return;
    // The refresh stops while records and rows are exchanged and starts again once they match.
    m_timers.Kill(kRefreshTimerId);
    m_records = selection.GetRecords();
    // The agent gets the new list at once, so closing this dialog afterwards does not undo it.
    m_agent.SetRecords(m_records);
    // Cutting the grid down to its fixed rows drops the old items and keeps the heading for
    // FillGrid to append to.
    m_grid->SetRows(m_grid->GetFixedRows());
    FillGrid();
    StartRefresh();
}

// Both accept and reject end here in Qt, so the timer stops whichever way the dialog is closed.
void CDataMonitorDlg::done(int result)
{
    m_timers.Kill(kRefreshTimerId);
    QDialog::done(result);
}
