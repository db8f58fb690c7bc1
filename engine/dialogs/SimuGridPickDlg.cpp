/*
 * Shows a three-column grid of choices with OK and Cancel, where a subclass fills the rows and
 * takes the chosen one. DoModal calls OnInitDialog before FitToChoices, because the widths come
 * from the filled cells, and accept hands the current row to OnChooseRow before the dialog ends.
 */
#include "engine/dialogs/SimuGridPickDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogUnits.h"

#include <QPushButton>

namespace {

constexpr int kNarrowColumnTwips = 700;
constexpr int kMiddleColumnTwips = 1500;

} // namespace

CSimuGridPickDlg::CSimuGridPickDlg(const char* title, const ColumnHeaders& headers, QWidget* parent)
    : CDialog(parent), m_grid(new CDataGrid(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QString::fromUtf8(title));
    const DialogUnits units(font());
    setFixedSize(units.X(220), units.Y(200));
    m_grid->setGeometry(units.Rect(7, 7, 206, 162));
    m_ok->setGeometry(units.Rect(53, 178, 50, 14));
    m_cancel->setGeometry(units.Rect(117, 178, 50, 14));

    m_grid->SetCols(static_cast<int>(headers.size()));
    m_grid->SetFixedRows(1);
    m_grid->SetRows(1);
    m_grid->SetSelectionMode(GridSelection::ByRow);
    m_grid->SetEditable(GridEditable::None);
    m_grid->SetColWidth(0, kNarrowColumnTwips);
    m_grid->SetColWidth(1, kMiddleColumnTwips);
    m_grid->SetExtendLastCol(true);
    for (std::size_t col = 0; col < headers.size(); ++col)
        m_grid->SetTextMatrix(0, static_cast<int>(col), headers[col]);

    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CSimuGridPickDlg::DoModal()
{
    OnInitDialog();
    FitToChoices();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSimuGridPickDlg::FitToChoices()
{
    m_grid->WidenToContents(0, m_grid->GetCols() - 1);
    const int before = width();
    // setFixedSize had also pinned the maximum width, so it is lifted while the dialog widens and
    // the new size is then fixed. If the dialog grows by 60 pixels, the grid grows by 60 and both
    // buttons move by 30, which keeps them centred.
    setMaximumWidth(QWIDGETSIZE_MAX);
    WidenToShowGrid(*this, *m_grid);
    setFixedSize(size());
    const int added = width() - before;
    m_grid->resize(m_grid->width() + added, m_grid->height());
    for (QPushButton* button : {m_ok, m_cancel})
        button->move(button->x() + added / 2, button->y());
}

void CSimuGridPickDlg::accept()
{
    OnChooseRow(m_grid->GetRow());
    QDialog::accept();
}

void CSimuGridPickDlg::SetChoiceCount(std::size_t count)
{
    // Row 0 is the header, so 5 choices need 6 rows and the first choice is row 1.
    m_grid->SetRows(static_cast<int>(count) + 1);
}
