/*
 * Shows a valve's opening as a whole percentage and writes a changed one back through the shape.
 * The constructor cuts the shape's value to an integer and keeps it in m_nOpening, the baseline
 * for what follows. accept compares the entered number with it to decide whether to write, and
 * ClosingWithoutOk compares the text to decide whether to ask first.
 */
#include "dcs/ui/OperationDlg.h"

#include "dcs/ui/DCSDialogPlacement.h"
#include "dcs/ui/OperationShape.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SpinButtonCtrl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <optional>

namespace {

constexpr int kClosed = 0;
constexpr int kFullyOpen = 100;

// The whole number of the text within the opening's range, or nothing.
std::optional<int> OpeningOf(const QString& text)
{
    const std::optional<double> number = ParseDecimal(ToCString(text));
    // Comparing with the truncated number refuses fractions such as 37.5, and also a value that is
    // not a number, since that never equals itself.
    if (!number || *number != std::trunc(*number) || *number < kClosed || *number > kFullyOpen)
        return std::nullopt;
    return static_cast<int>(*number);
}

// The item's value as a whole opening (toward zero, kept in range).
int TruncatedOpening(double value)
{
    // The limits are tested before the cast because converting a double outside int's range is
    // undefined. 42.9 becomes 42, 250 becomes 100, and negative values or one that is not a number
    // become 0.
    if (!(value > kClosed))
        return kClosed;
    return value >= kFullyOpen ? kFullyOpen : static_cast<int>(value);
}

} // namespace

COperationDlg::COperationDlg(const QPoint& point, COperationShape* shape, QWidget* parent)
    : CDialog(parent), m_point(point), m_shape(shape), m_group(new QGroupBox(this)), m_opening(new CNumberEdit(this)),
      m_spin(new CSpinButtonCtrl(this)), m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("阀门"));
    const DialogUnits units(font());
    setFixedSize(units.X(130), units.Y(74));
    m_group->setGeometry(units.Rect(6, 4, 118, 42));
    (new QLabel(QStringLiteral("开度："), this))->setGeometry(units.Rect(14, 22, 28, 10));
    m_opening->setGeometry(units.Rect(44, 20, 46, 14));
    m_spin->setGeometry(units.Rect(90, 20, 10, 14));
    m_spin->SetBuddy(m_opening);
    m_spin->SetRange(kClosed, kFullyOpen);
    (new QLabel(QStringLiteral("%"), this))->setGeometry(units.Rect(104, 22, 10, 10));
    m_ok->setGeometry(units.Rect(40, 54, 50, 14));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &COperationDlg::accept);

    m_nOpening = TruncatedOpening(m_shape->m_dValue);
    m_group->setTitle(ToQString(m_shape->m_strTag));
    m_opening->setText(QString::number(m_nOpening));
}

int COperationDlg::DoModal()
{
    PlaceDialogAt(*this, m_point);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void COperationDlg::accept()
{
    const std::optional<int> opening = OpeningOf(m_opening->text());
    if (!opening) {
        AfxMessageBox("请输入一个 0 到 100 之间的整数。", MB_OK | MB_ICONWARNING);
        m_opening->setFocus();
        m_opening->selectAll();
        return;
    }
    // Pressing OK without a change must not write: an item at 42.9 is shown as 42, and writing
    // that back would lose the fraction.
    if (*opening != m_nOpening) {
        m_shape->m_dValue = *opening;
        m_shape->WriteValue();
    }
    QDialog::accept();
}

CDialog::Closing COperationDlg::ClosingWithoutOk() const
{
    // This compares text, not numbers, so an unreadable entry or "042" in place of "42" also
    // counts as edited.
    return m_opening->text() == QString::number(m_nOpening) ? Closing::Cancels : Closing::AsksFirst;
}
