#pragma once

// "AlarmEnable": the module's alarm switch as a list of "Off" and "On". A
// click on the list asks for the choice in the mode entry dialog; its OK
// switches alarms at once. The dialog has no buttons: it closes by its
// window's close button or Enter.

#include "platform/ui/Dialog.h"

class QComboBox;

class CAlarmSwitchDlg : public CDialog {
public:
    static constexpr int IDD = 2074;

    explicit CAlarmSwitchDlg(QWidget* parent = nullptr);

    int DoModal();

    QComboBox& SwitchList() const { return *m_list; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EnterChoice();

    QComboBox* m_list;
};
