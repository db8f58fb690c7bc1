/*
 * Edits a text and its allowed range in a modal dialog and hands both back only on acceptance. The
 * constructor fills the fields and seeds the accepted copies with the same values; accept()
 * replaces the copies once both deviations pass their check. EditValueInDetail runs the dialog and
 * writes the copies to the caller's edit and range, which stay untouched on cancel.
 */
#include "scoring/ui/ValueSetInDetailDlg.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "scoring/ui/RuleDialogFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Fifteen significant digits show a deviation such as 0.1 as "0.1", without the binary rounding
// tail that 17 digits would bring.
CValueSetInDetailDlg::CValueSetInDetailDlg(const CString& text, const ValueRange& range, QWidget* parent)
    : CDialog(parent), m_text(new CNumberEdit(ToQString(text), this)), m_form(new QComboBox(this)),
      m_upper(new CNumberEdit(QString::number(range.upperDeviation, 'g', 15), this)),
      m_lower(new CNumberEdit(QString::number(range.lowerDeviation, 'g', 15), this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this)),
      m_acceptedText(text), m_acceptedRange(range)
{
    setWindowTitle(QStringLiteral("变量数值详细设置"));
    m_form->addItems({QStringLiteral("百分比"), QStringLiteral("数值")});
    // Forms count from 1 and list positions from 0: form 2 selects position 1, while 0 or 3
    // selects nothing.
    m_form->setCurrentIndex(range.form >= 1 && range.form <= m_form->count() ? range.form - 1 : -1);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("数值/变量名"), m_text);
    fields->addRow(QStringLiteral("允许范围形式"), m_form);
    fields->addRow(QStringLiteral("范围上限偏差"), m_upper);
    fields->addRow(QStringLiteral("范围下限偏差"), m_lower);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(NewOkCancelRow(*this, *m_ok, *m_cancel));
}

void CValueSetInDetailDlg::accept()
{
    // Both deviations are checked before anything is stored, so a refused lower one does not leave
    // a new upper one behind.
    const std::optional<double> upper = AcceptNumber("范围上限偏差", ToCString(m_upper->text()));
    if (!upper)
        return;
    const std::optional<double> lower = AcceptNumber("范围下限偏差", ToCString(m_lower->text()));
    if (!lower)
        return;
    m_acceptedText = ToCString(m_text->text());
    m_acceptedRange = {m_form->currentIndex() + 1, *upper, *lower};
    QDialog::accept();
}

void EditValueInDetail(QLineEdit& edit, ValueRange& range, QWidget* parent)
{
    CValueSetInDetailDlg dialog(ToCString(edit.text()), range, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    edit.setText(ToQString(dialog.GetText()));
    range = dialog.GetRange();
}
