#pragma once

// "登录": the access-code prompt that the device settings dialog shows
// before its pages when the opener set a password. The code is typed into a
// masked field; the settings dialog compares it with its own password.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

class QLineEdit;
class QPushButton;

class CSimuLoginDlg : public CDialog {
public:
    explicit CSimuLoginDlg(QWidget* parent = nullptr);

    // Runs the prompt modally: IDOK or IDCANCEL.
    int DoModal();

    CString GetPassword() const;
    // Whether the typed text is the workbench's access code (setting
    // "engine/accessCode", "736" unless changed).
    bool IsPasswordRight() const;

    QLineEdit& PasswordEdit() const { return *m_password; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

private:
    QLineEdit* m_password;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
