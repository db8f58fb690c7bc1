/*
 * Lets the user edit the limits and control sources of data items as text in two grids. The
 * constructor fills the grids from the rows that m_table took from the data center, and accept()
 * reads both grids back into rows for m_table.Apply. Rows carry no key, so a grid's row order has
 * to stay the order of the table's rows. Until OK, edits live in the grid cells alone, and so does
 * a source set for all rows through the drop-down list.
 */
#include "workbench/SimuDataTagConfigDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Grouped.h"
#include "processdata/ControlType.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTagCaptionColumnTwips = 2200;
constexpr int kLimitColumnTwips = 1400;
constexpr int kControlSourceColumnTwips = 1200;

// The drop-down list of control-source cells; typing is allowed so that a
// cell can be cleared.
CString ControlSourceComboList()
{
    // A bar goes before each text, the first included: texts A and B give "|A|B".
    CString list;
    for (const char* text : kControlTypeTexts)
        list += CString("|") + text;
    return list;
}

} // namespace

CSimuDataTagConfigDlg::CSimuDataTagConfigDlg(CProcessHoldane* center, QWidget* parent)
    : CDialog(parent), m_table(center), m_measured(new CDataGrid(this)), m_operated(new CDataGrid(this)),
      m_controlSources(new QComboBox(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("数据点相关配置"));
    // Set-up comes before filling: it makes the columns FillGrid writes to and the header row that
    // ReadGrid later skips.
    SetUpGrid(*m_measured, false);
    SetUpGrid(*m_operated, true);
    FillGrid(*m_measured, m_table.MeasuredRows(), false);
    FillGrid(*m_operated, m_table.OperatedRows(), true);
    for (const char* text : kControlTypeTexts)
        m_controlSources->addItem(QString::fromUtf8(text));
    // Qt selects the first entry added to an empty combo box; -1 undoes that, so the box does not
    // suggest a source the rows may not have.
    m_controlSources->setCurrentIndex(-1);

    auto* grids = new QHBoxLayout;
    grids->addWidget(Grouped("测量数据点", m_measured, this), 3);
    grids->addWidget(Grouped("操作数据点", m_operated, this), 4);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("一键设置受控源"), this));
    bottom->addWidget(m_controlSources);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids);
    layout->addLayout(bottom);
    resize(860, 480);

    m_ok->setDefault(true);
    // activated comes from a user's choice, even of the entry already shown, so choosing it again
    // resets rows edited in between.
    connect(m_controlSources, &QComboBox::activated, this, [this](int index) { OnControlSourceChosen(index); });
    // accept is virtual, so the click reaches the override below and its check of the limits.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSimuDataTagConfigDlg::SetUpGrid(CDataGrid& grid, bool operated)
{
    grid.SetCols(operated ? 4 : 3);
    grid.SetFixedRows(1);
    grid.SetEditable(GridEditable::KeyboardMouse);
    grid.SetColWidth(kCaptionCol, kTagCaptionColumnTwips);
    grid.SetColWidth(kLowCol, kLimitColumnTwips);
    grid.SetColWidth(kHighCol, kLimitColumnTwips);
    grid.SetTextMatrix(0, kCaptionCol, "数据点");
    grid.SetTextMatrix(0, kLowCol, "下限");
    grid.SetTextMatrix(0, kHighCol, "上限");
    if (operated) {
        grid.SetColWidth(kControlSourceCol, kControlSourceColumnTwips);
        grid.SetColComboList(kControlSourceCol, ControlSourceComboList());
        grid.SetTextMatrix(0, kControlSourceCol, "受控源");
    }
    grid.SetExtendLastCol(true);
}

void CSimuDataTagConfigDlg::FillGrid(CDataGrid& grid, const std::vector<DataTagRow>& rows, bool operated)
{
    for (const DataTagRow& row : rows) {
        const int added = grid.AddItem(CString());
        grid.SetTextMatrix(added, kCaptionCol, row.caption);
        grid.SetTextMatrix(added, kLowCol, row.low);
        grid.SetTextMatrix(added, kHighCol, row.high);
        if (operated)
            grid.SetTextMatrix(added, kControlSourceCol, row.controlSource);
    }
}

std::vector<DataTagRow> CSimuDataTagConfigDlg::ReadGrid(const CDataGrid& grid, bool operated)
{
    std::vector<DataTagRow> rows;
    // Starting below the header makes the first data row position 0; ShowBadLimit adds the same
    // offset back.
    for (int row = grid.GetFixedRows(); row < grid.GetRows(); ++row) {
        rows.push_back({grid.GetTextMatrix(row, kCaptionCol), grid.GetTextMatrix(row, kLowCol),
                        grid.GetTextMatrix(row, kHighCol),
                        operated ? grid.GetTextMatrix(row, kControlSourceCol) : CString()});
    }
    return rows;
}

void CSimuDataTagConfigDlg::OnControlSourceChosen(int index)
{
    // The index counts from 0 in the list the combo box was filled from; -1, no selection, changes
    // no row.
    if (index < 0 || index >= static_cast<int>(kControlTypeTexts.size()))
        return;
    for (int row = m_operated->GetFixedRows(); row < m_operated->GetRows(); ++row)
        m_operated->SetTextMatrix(row, kControlSourceCol, kControlTypeTexts[static_cast<std::size_t>(index)]);
}

void CSimuDataTagConfigDlg::accept()
{
    // Both grids go in one call, so a bad limit in either one keeps both from being written.
    const std::optional<CSimuDataTagTable::BadLimit> bad =
        m_table.Apply(ReadGrid(*m_measured, false), ReadGrid(*m_operated, true));
    if (bad) {
        ShowBadLimit(*bad);
        // Returning before QDialog::accept keeps the dialog open with everything typed still in
        // the grids.
        return;
    }
    QDialog::accept();
}

void CSimuDataTagConfigDlg::ShowBadLimit(const CSimuDataTagTable::BadLimit& bad)
{
    CDataGrid& grid = bad.operated ? *m_operated : *m_measured;
    // Makes the faulty row current in its grid: position 2 under one header row is grid row 3.
    grid.SetRow(grid.GetFixedRows() + static_cast<int>(bad.position));
    CString message;
    message.Format("数据点“%s”的%s“%s”不是数字，请输入数字！", bad.caption.GetString(),
                   bad.limit == CSimuDataTagTable::Limit::Low ? "下限" : "上限", bad.text.GetString());
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
}
