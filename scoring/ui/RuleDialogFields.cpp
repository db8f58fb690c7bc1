/*
 * Supplies the common parts of the rule dialogs: number checks that report their own errors, grid
 * set-up and row handling, variable picking and the OK and Cancel row. The checks return an empty
 * optional once the user has been told, so a caller just returns. Row 0 of a grid is the header
 * and column 0 holds the row numbers, which the row functions keep equal to the row's position.
 * Picking and index lookup both go through the data agent in the shared scoring state.
 */
#include "scoring/ui/RuleDialogFields.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"
#include "scoring/ScorePolicy.h"
#include "scoring/ScoreSystemDataAgent.h"
#include "scoring/ScoringState.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

std::optional<int> AcceptWholeNumber(const char* fieldName, const CString& text, int minimum)
{
    const std::optional<double> value = ParseDecimal(text);
    // The upper bound is tested before the cast because converting a double beyond int's range is
    // undefined. With minimum 1, "3" gives 3, while "2.5" and "0" are refused.
    if (value && *value == std::floor(*value) && *value >= minimum &&
        *value <= std::numeric_limits<int>::max())
        return static_cast<int>(*value);
    CString message;
    message.Format("“%s”须为不小于%d的整数！", fieldName, minimum);
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    return std::nullopt;
}

std::optional<double> AcceptNumberOrEmpty(const char* fieldName, const CString& text, double whenEmpty)
{
    CString trimmed = text;
    // Trim() alters the string it is called on, hence the copy. A field of blanks counts as empty.
    if (trimmed.Trim().IsEmpty())
        return whenEmpty;
    return AcceptNumber(fieldName, text);
}

std::optional<int> AcceptWholeNumberOrEmpty(const char* fieldName, const CString& text, int minimum, int whenEmpty)
{
    CString trimmed = text;
    if (trimmed.Trim().IsEmpty())
        return whenEmpty;
    return AcceptWholeNumber(fieldName, text, minimum);
}

void SetUpRuleGrid(CDataGrid& grid, std::initializer_list<RuleGridColumn> columns)
{
    grid.SetCols(static_cast<int>(columns.size()));
    // Leaves the header alone; data rows are added by the caller.
    grid.SetRows(1);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    int col = 0;
    for (const RuleGridColumn& column : columns) {
        grid.SetTextMatrix(0, col, column.header);
        grid.SetColWidth(col, column.widthTwips);
        ++col;
    }
    grid.SetEditable(GridEditable::KeyboardMouse);
}

CString Fixed2(double value)
{
    CString text;
    text.Format("%.2f", value);
    return text;
}

int AppendNumberedRow(CDataGrid& grid)
{
    // With the header at 0, the first row added gets position and number 1.
    const int row = grid.AddItem("");
    CString number;
    number.Format("%d", row);
    grid.SetTextMatrix(row, 0, number);
    return row;
}

void RenumberRows(CDataGrid& grid)
{
    // Starts at 1 to keep the header's caption.
    for (int row = 1; row < grid.GetRows(); ++row) {
        CString number;
        number.Format("%d", row);
        grid.SetTextMatrix(row, 0, number);
    }
}

void DeleteCurrentRuleRow(CDataGrid& grid)
{
    const int row = grid.GetRow();
    // Row 0 is the header and must not be removed.
    if (row < 1) {
        AfxMessageBox("请选择需要删除的规则！");
        return;
    }
    if (AfxMessageBox("确定要删除所选规则吗？", MB_YESNO | MB_ICONQUESTION, "删除规则") != IDYES)
        return;
    grid.RemoveItem(row);
    // After row 2 of 3 is removed, the old row 3 sits at position 2 and still shows 3.
    RenumberRows(grid);
}

CString PickTag()
{
    // Read at each call, so an agent set after the dialog was opened is used too.
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    return agent ? agent->SelectTag() : CString();
}

int TagIndexOf(const CString& caption)
{
    CScoreSystemDataAgent* agent = Scoring().dataAgent;
    return agent ? agent->GetTagIndex(caption) : -1;
}

QPushButton* NewPickButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    return button;
}

void ConnectTagPicker(QAbstractButton& button, QLineEdit& edit)
{
    // The edit is the connection's context object: Qt drops the connection when the edit is
    // destroyed, so the captured reference is not used after that.
    QObject::connect(&button, &QAbstractButton::clicked, &edit, [&edit] {
        const CString picked = PickTag();
        if (!picked.IsEmpty())
            edit.setText(ToQString(picked));
    });
}

QHBoxLayout* NewOkCancelRow(QDialog& dialog, QPushButton& ok, QPushButton& cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(&ok);
    row->addWidget(&cancel);
    ok.setDefault(true);
    // accept() is virtual, so the click runs the dialog's own override with its checks.
    QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(&cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return row;
}

void AddPolicyNoteAndOkCancel(QVBoxLayout& layout, QDialog& dialog, QPushButton& ok, QPushButton& cancel)
{
    auto* note = new QLabel(QString::fromUtf8(kPolicyNote), &dialog);
    note->setWordWrap(true);
    layout.addWidget(note);
    layout.addLayout(NewOkCancelRow(dialog, ok, cancel));
}
