/*
 * Turns a coefficient form into a dialog and writes the typed numbers back through the form's
 * pointers. The constructor walks the groups and rows once, and AddField appends to m_fields and
 * m_edits together, so one index names the same field in both, in the values accept() parses and
 * in the ranges. The targets are raw pointers, so the values behind them have to outlive the
 * dialog.
 */
#include "engine/dialogs/CoefficientConfgDlg.h"

#include "engine/dialogs/RangeCheck.h"
#include "platform/afx/PromptService.h"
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

#include <optional>

CCoefficientConfgDlg::CCoefficientConfgDlg(const CoefficientForm& form, QWidget* parent)
    : CDialog(parent), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QString::fromUtf8(form.caption));
    auto* layout = new QVBoxLayout(this);
    for (const CoefficientGroup& group : form.groups) {
        auto* box = new QGroupBox(QString::fromUtf8(group.title), this);
        auto* grid = new QGridLayout(box);
        int line = 0;
        for (const CoefficientRow& row : group.rows) {
            grid->addWidget(new QLabel(QString::fromUtf8(row.label), box), line, 0);
            const CString name = FieldNameOfLabel(row.label);
            if (!row.high) {
                grid->addWidget(AddField(name, row.value), line, 1, 1, 3);
            } else {
                // Taken before the two AddField calls below, so the current size is the index the
                // low edit is about to get. After three plain rows the range is recorded as 3 and
                // 4.
                m_ranges.push_back({name, m_edits.size(), m_edits.size() + 1});
                grid->addWidget(AddField(name + "下限", row.value), line, 1);
                grid->addWidget(new QLabel(QStringLiteral("—"), box), line, 2);
                grid->addWidget(AddField(name + "上限", row.high), line, 3);
            }
            ++line;
        }
        layout->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the target at once to fill the edit, so it must not be null. The push order fixes the
// field's index.
QLineEdit* CCoefficientConfgDlg::AddField(const CString& name, double* target)
{
    auto* edit = new CNumberEdit(ToQString(DecimalText(*target)), this);
    m_fields.push_back({name, target});
    m_edits.push_back(edit);
    return edit;
}

int CCoefficientConfgDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CCoefficientConfgDlg::accept()
{
    std::vector<double> values;
    for (std::size_t n = 0; n < m_fields.size(); ++n) {
        const std::optional<double> value = AcceptNumber(m_fields[n].name, ToCString(m_edits[n]->text()));
        if (!value) {
            m_edits[n]->setFocus();
            return;
        }
        values.push_back(*value);
    }
    for (const Range& range : m_ranges) {
        if (!AcceptRange(range.name, values[range.low], values[range.high])) {
            m_edits[range.low]->setFocus();
            return;
        }
    }
    // Reached only when every field and range has passed, so a refused entry leaves all targets as
    // they were.
    for (std::size_t n = 0; n < m_fields.size(); ++n)
        *m_fields[n].target = values[n];
    QDialog::accept();
}
