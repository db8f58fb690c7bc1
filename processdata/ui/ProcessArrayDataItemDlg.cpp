/*
 * Lays out a fixed-size dialog around a pick list and fills its grid from the list's rows. OK maps
 * the grid's current row back through the same list; the choice is stored only then, so cancelling
 * leaves it null.
 */
#include "processdata/ui/ProcessArrayDataItemDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogUnits.h"

#include <QPushButton>

namespace {

constexpr int kCaptionColumnTwips = 2000;
constexpr int kUnitColumnTwips = 1500;

} // namespace

CProcessArrayDataItemDlg::CProcessArrayDataItemDlg(CProcessArrayHoldane* center, ArrayPickMode mode,
                                                   QWidget* parent)
    : CDialog(parent), m_list(center, mode), m_grid(new CDataGrid(this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("数据源"));
    // Converts dialog units by the dialog's font, so the layout follows the font size.
    const DialogUnits units(font());
    setFixedSize(units.X(248), units.Y(306));
    m_grid->setGeometry(units.Rect(6, 8, 236, 265));
    m_ok->setGeometry(units.Rect(45, 285, 50, 14));
    m_cancel->setGeometry(units.Rect(150, 284, 50, 14));
    m_ok->setDefault(true);
    // accept is virtual, so this connection reaches the override below and its check.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FillGrid();
}

void CProcessArrayDataItemDlg::FillGrid()
{
    m_grid->SetCols(2);
    m_grid->SetFixedRows(1);
    m_grid->SetSelectionMode(GridSelection::ByRow);
    m_grid->SetColWidth(0, kCaptionColumnTwips);
    m_grid->SetColWidth(1, kUnitColumnTwips);
    m_grid->SetTextMatrix(0, 0, "DataItem");
    m_grid->SetTextMatrix(0, 1, "Description");
    // Rows are added in list order below the header, so grid row r shows entry r - 1, as ItemAtRow
    // expects.
    for (const CProcessArrayPickList::Row& row : m_list.Rows()) {
        const int added = m_grid->AddItem(CString());
        m_grid->SetTextMatrix(added, 0, row.caption);
        m_grid->SetTextMatrix(added, 1, row.unit);
    }
}

void CProcessArrayDataItemDlg::accept()
{
    CProcessDataItem* item = m_list.ItemAtRow(m_grid->GetRow());
    if (!item) {
        AfxMessageBox(CProcessArrayPickList::kNothingChosen);
        return;
    }
    m_chosen = item;
    QDialog::accept();
}
