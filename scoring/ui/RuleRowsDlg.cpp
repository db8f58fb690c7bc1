/*
 * Provides the base of dialogs that edit a list of rows sharing one variable. The constructor
 * creates the grid and buttons but places nothing; the derived class makes its own fields and then
 * calls LayOut(). m_tagName holds the shared variable: picking one in any row updates it along
 * with the existing rows, and OnAddRow() copies it into new ones.
 */
#include "scoring/ui/RuleRowsDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "scoring/ui/RuleDialogFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CRuleRowsDlg::CRuleRowsDlg(const CString& tagName, std::initializer_list<RuleGridColumn> columns, QWidget* parent)
    : CDialog(parent), m_tagName(tagName), m_grid(new CDataGrid(this)),
      m_add(new QPushButton(QStringLiteral("添加"), this)), m_delete(new QPushButton(QStringLiteral("删除"), this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    SetUpRuleGrid(*m_grid, columns);
    m_grid->SetColComboList(kTagCol, "...");
    m_grid->SetExtendLastCol(true);
    connect(m_grid, &CDataGrid::cellButtonClicked, this, [this](int, int col) {
        if (col != kTagCol)
            return;
        const CString picked = PickTag();
        if (picked.IsEmpty())
            return;
        // Row 0 is the header and keeps its caption.
        for (int row = 1; row < m_grid->GetRows(); ++row)
            m_grid->SetTextMatrix(row, kTagCol, picked);
        // Remembered for rows added later, even if the present ones are deleted.
        m_tagName = picked;
    });
    m_ok->setDefault(true);
    // OnAddRow() is virtual, so a derived class's version runs here.
    connect(m_add, &QPushButton::clicked, this, [this] { OnAddRow(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDeleteRow(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CRuleRowsDlg::LayOut(QLayout* fields, const QString& notes)
{
    auto* noteLabel = new QLabel(notes, this);
    noteLabel->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    // Installs the dialog's layout. A widget can have one, so call LayOut() once.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grid, 1);
    layout->addWidget(noteLabel);
    layout->addLayout(buttons);
    resize(760, 470);
}

void CRuleRowsDlg::OnAddRow()
{
    // The cell stays empty while no variable is known, and EveryRowHasAVariable() then refuses the
    // row.
    m_grid->SetTextMatrix(AppendNumberedRow(*m_grid), kTagCol, m_tagName);
}

void CRuleRowsDlg::OnDeleteRow()
{
    DeleteCurrentRuleRow(*m_grid);
}

bool CRuleRowsDlg::EveryRowHasAVariable() const
{
    // Fewer than 2 rows means that just the header is there, which counts as missing.
    const int rows = m_grid->GetRows();
    bool missing = rows < 2;
    for (int row = 1; row < rows; ++row)
        missing = missing || m_grid->GetTextMatrix(row, kTagCol).IsEmpty();
    if (missing)
        AfxMessageBox("请选择变量！");
    return !missing;
}

CString CRuleRowsDlg::LastRowsVariable() const
{
    // Call after EveryRowHasAVariable() has returned true: with no data row this would read the
    // header's caption.
    return m_grid->GetTextMatrix(m_grid->GetRows() - 1, kTagCol);
}
