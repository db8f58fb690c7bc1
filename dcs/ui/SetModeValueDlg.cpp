/*
 * Shows two labelled radio buttons and hands the choice back in m_nChoice, which the caller sets
 * along with the texts before DoModal and reads after IDOK.
 */
#include "dcs/ui/SetModeValueDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"

#include <QPushButton>
#include <QRadioButton>

CSetModeValueDlg::CSetModeValueDlg(QWidget* parent)
    : CDialog(parent), m_first(new QRadioButton(this)), m_second(new QRadioButton(this)),
      m_exec(new QPushButton(QStringLiteral("Exec."), this)), m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Mode"));
    const DialogUnits units(font());
    setFixedSize(units.X(136), units.Y(70));
    m_first->setGeometry(units.Rect(14, 10, 110, 12));
    m_second->setGeometry(units.Rect(14, 28, 110, 12));
    m_exec->setGeometry(units.Rect(12, 50, 50, 14));
    m_cancel->setGeometry(units.Rect(74, 50, 50, 14));
    m_exec->setDefault(true);
    connect(m_exec, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The members are copied into the widgets at this point, so later changes to them do not show. On
// a fresh dialog, a choice other than 0 or 1 leaves both buttons unchecked.
int CSetModeValueDlg::DoModal()
{
    setWindowTitle(ToQString(m_strTitle));
    m_first->setText(ToQString(m_strFirstOption));
    m_second->setText(ToQString(m_strSecondOption));
    (m_nChoice == 1 ? m_second : m_first)->setChecked(m_nChoice == 0 || m_nChoice == 1);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSetModeValueDlg::accept()
{
    // With neither button checked m_nChoice keeps its incoming value: a starting 2 comes back as 2
    // with IDOK.
    if (m_first->isChecked())
        m_nChoice = 0;
    else if (m_second->isChecked())
        m_nChoice = 1;
    QDialog::accept();
}
