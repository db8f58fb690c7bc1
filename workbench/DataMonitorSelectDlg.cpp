/*
 * Edits a private copy of the monitor's records, with a grid row for each. OnAdd and OnDelete
 * change the copy and the grid together, so that row r always shows record r - 1. Nothing reaches
 * the caller until it reads GetRecords, which it should do only after the dialog was accepted.
 */
#include "workbench/DataMonitorSelectDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

constexpr int kNameColumnTwips = 2400;
constexpr int kTextColumnTwips = 1800;

} // namespace

CDataMonitorSelectDlg::CDataMonitorSelectDlg(std::vector<MonitorRecord> records, CProcessHoldane* center,
                                             QWidget* parent)
    : CDialog(parent), m_records(std::move(records)), m_center(center), m_grid(new CDataGrid(this)),
      m_add(new QPushButton(QStringLiteral("添加"), this)), m_delete(new QPushButton(QStringLiteral("删除"), this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("数据配置"));
    m_grid->SetCols(2);
    m_grid->SetFixedRows(1);
    m_grid->SetSelectionMode(GridSelection::ByRow);
    m_grid->SetColWidth(0, kNameColumnTwips);
    m_grid->SetColWidth(1, kTextColumnTwips);
    m_grid->SetExtendLastCol(true);
    m_grid->SetTextMatrix(0, 0, "数据项");
    m_grid->SetTextMatrix(0, 1, "说明");
    for (const MonitorRecord& record : m_records)
        AddRow(record);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_grid, 0, 0, 5, 1);
    layout->addWidget(m_add, 0, 1);
    layout->addWidget(m_delete, 1, 1);
    // The empty third row takes up the spare height, which keeps add and delete at the top and OK
    // and cancel at the bottom.
    layout->setRowStretch(2, 1);
    layout->addWidget(m_ok, 3, 1);
    layout->addWidget(m_cancel, 4, 1);
    resize(420, 360);

    m_ok->setDefault(true);
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDataMonitorSelectDlg::AddRow(const MonitorRecord& record)
{
    const int row = m_grid->AddItem(CString());
    m_grid->SetTextMatrix(row, 0, record.name);
    m_grid->SetTextMatrix(row, 1, record.firstText);
}

void CDataMonitorSelectDlg::OnAdd()
{
    // A null item means that there is no data center or that nothing was picked; the list then
    // stays as it is.
    CProcessDataItem* item = m_center ? m_center->DoSelectDataSourceItem() : nullptr;
    if (!item)
        return;
    m_records.push_back(MonitorRecord::For(*item));
    AddRow(m_records.back());
}

void CDataMonitorSelectDlg::OnDelete()
{
    const int row = m_grid->GetRow();
    // Row 0 is the heading, so valid rows run from 1 to the number of records. Testing for less
    // than 1 first keeps a negative row from turning into a huge unsigned number in the cast.
    if (row < 1 || static_cast<std::size_t>(row) > m_records.size()) {
        AfxMessageBox("请选择需要删除的变量！");
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (AfxMessageBox("确定要删除吗？", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "删除") != IDYES)
        return;
    m_grid->RemoveItem(row);
    // Removing row 3 erases the record at index 2; both have to go, or later rows would belong to
    // the wrong records.
    m_records.erase(m_records.begin() + (row - 1));
}
