#include "dcs/ui/SetDoubleValueDlg.h"

#include "dcs/ValueLimitText.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>
#include <optional>

CSetDoubleValueDlg::CSetDoubleValueDlg(QWidget* parent)
    : CDialog(parent), m_value(new CNumberEdit(this)), m_high(new QLabel(this)), m_low(new QLabel(this)),
      m_unit(new QLabel(this)), m_exec(new QPushButton(QStringLiteral("Exec."), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    const DialogUnits units(font());
    setFixedSize(units.X(150), units.Y(78));
    (new QLabel(QStringLiteral("HL"), this))->setGeometry(units.Rect(8, 8, 14, 10));
    m_high->setGeometry(units.Rect(26, 8, 110, 10));
    m_value->setGeometry(units.Rect(8, 24, 96, 14));
    m_unit->setGeometry(units.Rect(108, 26, 36, 10));
    (new QLabel(QStringLiteral("LL"), this))->setGeometry(units.Rect(8, 44, 14, 10));
    m_low->setGeometry(units.Rect(26, 44, 110, 10));
    m_exec->setGeometry(units.Rect(18, 59, 50, 14));
    m_cancel->setGeometry(units.Rect(82, 59, 50, 14));
    m_exec->setDefault(true);
    connect(m_exec, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CSetDoubleValueDlg::DoModal()
{
    setWindowTitle(ToQString(m_strTitle));
    m_unit->setText(ToQString(m_strUnit));
    m_high->setText(ToQString(HighLimitText(m_dHighLimit)));
    m_low->setText(ToQString(LowLimitText(m_dLowLimit)));
    m_value->setText(QString::number(m_dValue, 'g', 15));
    m_value->selectAll();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSetDoubleValueDlg::accept()
{
    // The limits are only shown: any number is taken and the caller brings
    // it within them, so 1e308 for an SP of 0..100 becomes 100 there; it is
    // kept within what a project file stores. A text that is no number is
    // refused naming the limits (an infinite end names none).
    constexpr double none = std::numeric_limits<double>::infinity();
    const double low = m_dLowLimit <= -kInfiniteLimit ? -none : m_dLowLimit;
    const double high = m_dHighLimit >= kInfiniteLimit ? none : m_dHighLimit;
    const CString text = ToCString(m_value->text());
    const std::optional<double> number = ParseNumber(text);
    if (!number) {
        AcceptNumberClamped("数值", text, std::min(low, high), std::max(low, high));
        return;
    }
    m_dValue = std::clamp(*number, -kMaxStoredMagnitude, kMaxStoredMagnitude);
    QDialog::accept();
}
