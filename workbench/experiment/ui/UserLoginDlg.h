#pragma once

// The login dialog of the experiment platform ("登陆"): user name and
// password, "确定" and "退出". It checks nothing itself; between attempts it
// keeps what was typed.

#include "workbench/experiment/LoginPrompt.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class CUserLoginDlg : public QDialog, public CLoginPrompt {
public:
    explicit CUserLoginDlg(QWidget* parent = nullptr);

    bool AskCredentials(CString& userName, CString& password) override;

    QLineEdit* UserNameEdit() const { return m_userName; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* ExitButton() const { return m_exit; }

private:
    QLineEdit* m_userName;
    QLineEdit* m_password;
    QPushButton* m_ok;
    QPushButton* m_exit;
};
