#pragma once

// The login dialog of the experiment platform ("登陆"): user name and
// password, "确定" and "退出". It checks nothing itself; between attempts it
// keeps what was typed. It stays open through the whole login: while the
// platform is asked it shows that it waits, for whom, and offers "取消".

#include "platform/ui/Dialog.h"
#include "workbench/experiment/LoginPrompt.h"

#include <functional>

class QEventLoop;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CUserLoginDlg : public CDialog, public CLoginPrompt {
public:
    explicit CUserLoginDlg(QWidget* parent = nullptr);

    bool AskCredentials(CString& userName, CString& password) override;
    // Waits in the dialog: the fields and "确定" are off, the text and a
    // running bar show what is awaited, and "退出" becomes "取消".
    void RunWhileWaiting(const CString& text, const std::function<void()>& work,
                         const std::function<void()>& cancel) override;

    bool IsWaiting() const { return static_cast<bool>(m_cancel); }
    bool IsAsking() const { return m_answer != nullptr; }

    QLineEdit* UserNameEdit() const { return m_userName; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* ExitButton() const { return m_exit; }
    QLabel* WaitLabel() const { return m_waitText; }

    // While waiting: cancels the request. While asking: ends the question
    // with the dialog still shown. Otherwise as any dialog.
    void done(int result) override;

private:
    void ShowWaiting(bool waiting);

    QLineEdit* m_userName;
    QLineEdit* m_password;
    QLabel* m_waitText;
    QProgressBar* m_busy;
    QPushButton* m_ok;
    QPushButton* m_exit;
    // The question's loop while the dialog asks.
    QEventLoop* m_answer = nullptr;
    // The request's cancel while the dialog waits.
    std::function<void()> m_cancel;
};
