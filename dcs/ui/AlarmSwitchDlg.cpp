/*
 * Shows the module's alarm switch in a list whose index equals the switch value, 0 for off and 1
 * for on. DoModal loads the list from CHaldrinState, and a click then runs EnterChoice, which asks
 * in a second dialog and writes the answer back at once. Closing this dialog therefore neither
 * applies nor undoes anything.
 */
#include "dcs/ui/AlarmSwitchDlg.h"

#include "dcs/HaldrinState.h"
#include "dcs/ui/ClickToEnter.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogUnits.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

CAlarmSwitchDlg::CAlarmSwitchDlg(QWidget* parent) : CDialog(parent), m_list(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("AlarmEnable"));
    const DialogUnits units(font());
    setFixedSize(units.X(120), units.Y(40));
    auto* label = new QLabel(QStringLiteral("Setting"), this);
    label->setGeometry(units.Rect(10, 14, 30, 10));
    m_list->setGeometry(units.Rect(44, 12, 66, 14));
    m_list->addItems({QStringLiteral("Off"), QStringLiteral("On")});
    CClickToEnter::Install(*m_list, [this] { EnterChoice(); });
}

int CAlarmSwitchDlg::DoModal()
{
    m_list->setCurrentIndex(CHaldrinState::GetAlarmEnable() == 1 ? 1 : 0);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Enter is handled here because there is no default button to take it; other keys, such as Escape,
// keep QDialog's handling.
void CAlarmSwitchDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CAlarmSwitchDlg::EnterChoice()
{
    CSetModeValueDlg entry(this);
    entry.m_strTitle = "AlarmEnable";
    entry.m_strFirstOption = "Off";
    entry.m_strSecondOption = "On";
    entry.m_nChoice = CHaldrinState::GetAlarmEnable();
    // A cancelled entry or a choice outside 0 and 1 leaves both list and switch as they were.
    if (entry.DoModal() != IDOK || (entry.m_nChoice != 0 && entry.m_nChoice != 1))
        return;
    m_list->setCurrentIndex(entry.m_nChoice);
    CHaldrinState::SetAlarmEnable(entry.m_nChoice);
}
