/*
 * Edits a step list through a grid that serves as the working copy. DoModal copies the list into
 * the grid, adding and deleting change only the grid, and OnApply writes it back. Row 0 is the
 * header, so a step's row is also its number, and m_nRowCount, which counts the header, is the
 * next free number. The count is kept by hand and must follow each inserted or removed row before
 * Renumber runs.
 */
#include "dcs/ui/GuideConfgDlg.h"

#include "dcs/DCSPageKey.h"
#include "dcs/HaldrinState.h"
#include "dcs/StepGuideManager.h"
#include "dcs/ui/DCSDialogPlacement.h"
#include "dcs/ui/GuideDlg.h"
#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kHighestNumber = 1000;

CString NumberText(int number) { return CString(std::to_string(number)); }

} // namespace

CGuideConfgDlg::CGuideConfgDlg(StepGuideList* steps, int pageKey, QWidget* parent)
    : CDialog(parent), m_steps(steps), m_nPageKey(pageKey), m_grid(new CDataGrid(this)),
      m_number(new CNumberEdit(this)), m_text(new QLineEdit(this)),
      m_add(new QPushButton(QStringLiteral("添加"), this)), m_delete(new QPushButton(QStringLiteral("删除"), this)),
      m_apply(new QPushButton(QStringLiteral("应用"), this)), m_close(new QPushButton(QStringLiteral("关闭"), this))
{
    setWindowTitle(QStringLiteral("操作步骤配置"));
    m_grid->SetCols(2);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetRows(1);
    m_grid->SetTextMatrix(0, 0, "序号");
    m_grid->SetTextMatrix(0, 1, "内容");
    m_grid->SetColWidth(0, 700);
    m_grid->SetColWidth(1, 5000);
    m_grid->SetEditable(GridEditable::None);
    m_grid->SetSelectionMode(GridSelection::ByRow);
    m_grid->setMinimumSize(420, 220);

    auto* group = new QGroupBox(QStringLiteral("添加操作步骤"), this);
    auto* fields = new QGridLayout(group);
    fields->addWidget(new QLabel(QStringLiteral("序号"), group), 0, 0);
    fields->addWidget(m_number, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("（已有序号将顺延）"), group), 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("内容"), group), 1, 0);
    fields->addWidget(m_text, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_add, m_delete, m_apply, m_close}) {
        // Keeps Enter in a field from pressing one of these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(m_add, &QPushButton::clicked, this, &CGuideConfgDlg::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CGuideConfgDlg::OnDelete);
    connect(m_apply, &QPushButton::clicked, this, &CGuideConfgDlg::OnApply);
    // Closing also needs a valid number in the field: "12.5" brings the message and the dialog
    // stays open. The IDOK that follows does not tell whether anything was applied.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (ReadNumber())
            accept();
    });
}

int CGuideConfgDlg::DoModal()
{
    // A point with a coordinate of zero or below is not used for placing.
    if (m_position && m_position->x() > 0 && m_position->y() > 0)
        PlaceDialogAt(*this, *m_position);
    SetStepGridColours(*m_grid);
    const int count = m_steps ? static_cast<int>(m_steps->size()) : 0;
    m_nRowCount = count + 1;
    m_grid->SetRows(m_nRowCount);
    int row = 1;
    // The conditional yields a temporary copy, or an empty list for null, which lives until the
    // loop ends.
    for (const auto& [key, step] : m_steps ? *m_steps : StepGuideList{}) {
        m_grid->SetTextMatrix(row, 0, NumberText(step.m_nNumber));
        m_grid->SetTextMatrix(row, 1, step.m_strText);
        ++row;
    }
    // Offers the number that appends: with three steps the count is 4, so the next step is 4.
    m_number->setText(ToQString(NumberText(m_nRowCount)));
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

std::optional<int> CGuideConfgDlg::ReadNumber()
{
    const std::optional<double> number = ParseDecimal(ToCString(m_number->text()));
    // Comparing with the truncated value refuses fractions, and the range makes the cast below
    // exact. 0 passes here; OnAdd turns it down itself.
    if (!number || *number != std::trunc(*number) || *number < 0 || *number > kHighestNumber) {
        AfxMessageBox("请输入一个介于 0 和 1000 之间的整数。");
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

void CGuideConfgDlg::Renumber(int fromRow)
{
    // Rows above fromRow keep their numbers, as nothing before the changed row has moved.
    for (int row = fromRow; row < m_nRowCount; ++row)
        m_grid->SetTextMatrix(row, 0, NumberText(row));
}

void CGuideConfgDlg::OnAdd()
{
    std::optional<int> number = ReadNumber();
    if (!number)
        return;
    CString text = ToCString(m_text->text());
    text.Trim();
    m_text->setText(ToQString(text));
    if (*number <= 0 || text.IsEmpty()) {
        AfxMessageBox("请输入操作步骤的序号以及内容！");
        return;
    }
    if (!AcceptStorableText("内容", text))
        return;
    // With three steps the count is 4: number 2 inserts at row 2 and the old steps 2 and 3 become
    // 3 and 4, while number 9 is cut to 4 and appends.
    const int row = std::min(*number, m_nRowCount);
    m_grid->AddItem(CString(), row);
    ++m_nRowCount;
    m_grid->SetTextMatrix(row, 1, text);
    Renumber(row);
    m_number->setText(ToQString(NumberText(m_nRowCount)));
    m_text->clear();
}

void CGuideConfgDlg::OnDelete()
{
    const int row = m_grid->GetRow();
    // Row 0 is the header and must stay; anything below means no current row.
    if (row <= 0) {
        AfxMessageBox("请选择需要删除的操作步骤！");
        return;
    }
    m_grid->RemoveItem(row);
    --m_nRowCount;
    // The row after the removed one now stands at this index, so numbering restarts here.
    Renumber(row);
    m_number->setText(ToQString(NumberText(m_nRowCount)));
}

void CGuideConfgDlg::OnApply()
{
    if (m_steps == nullptr)
        return;
    // Without clearing, a list shortened from five steps to three would keep its old entries 4 and
    // 5.
    m_steps->clear();
    for (int row = 1; row < m_grid->GetRows(); ++row)
        (*m_steps)[row] = {row, m_grid->GetTextMatrix(row, 1), false};
    // A guide shape's list has the key -1 and no page to mark as changed.
    if (IsDCSPageKey(m_nPageKey))
        if (CStepGuideManager* guides = CHaldrinState::GetStepGuideManager())
            guides->SetChanged(m_nPageKey, true);
}
