/*
 * Runs the login form through states told apart by two members: m_answer is set while
 * AskCredentials spins its own event loop, m_cancel while RunWhileWaiting has work under way.
 * Accepting and rejecting both arrive at done, which reads these members, the wait first, to
 * choose between cancelling, answering and closing. ShowWaiting switches the widgets to match.
 */
#include "workbench/experiment/ui/UserLoginDlg.h"

#include "platform/ui/QtText.h"
#include "platform/ui/RunOffUiThread.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CUserLoginDlg::CUserLoginDlg(QWidget* parent)
    : CDialog(parent), m_userName(new QLineEdit(this)), m_password(new QLineEdit(this)),
      m_waitText(new QLabel(this)), m_busy(new QProgressBar(this))
{
    setWindowTitle(QString::fromUtf8("登陆"));
    setWindowModality(Qt::ApplicationModal);
    m_password->setEchoMode(QLineEdit::Password);

    auto* fields = new QFormLayout;
    fields->addRow(QString::fromUtf8("用户名："), m_userName);
    fields->addRow(QString::fromUtf8("密码："), m_password);

    m_waitText->setWordWrap(true);
    m_busy->setRange(0, 0); // runs without a known end
    m_busy->setTextVisible(false);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole);
    m_exit = buttons->addButton(QString::fromUtf8("退出"), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_waitText);
    layout->addWidget(m_busy);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    ShowWaiting(false);
}

bool CUserLoginDlg::AskCredentials(CString& userName, CString& password)
{
    m_userName->setFocus();
    show();
    raise();
    activateWindow();
    QEventLoop answer;
    // Points at a local loop, so it must be cleared before this method returns.
    m_answer = &answer;
    const int result = answer.exec();
    m_answer = nullptr;
    // Giving up hides the dialog; acceptance leaves it up, ready to show the wait that follows.
    if (result != QDialog::Accepted) {
        hide();
        return false;
    }
    userName = ToCString(m_userName->text());
    password = ToCString(m_password->text());
    return true;
}

void CUserLoginDlg::RunWhileWaiting(const CString& text, const std::function<void()>& work,
                                    const std::function<void()>& cancel)
{
    m_waitText->setText(ToQString(text));
    m_cancel = cancel;
    if (!m_cancel)
        m_cancel = [] {};
    // The layout grows the dialog for the waiting text and bar; afterwards
    // it takes back the size it had, instead of keeping a blank band.
    const QSize asking = size();
    ShowWaiting(true);
    // A long address wraps into more lines than the layout's minimum size
    // allows for: the dialog takes the height its width needs.
    layout()->activate();
    resize(width(), std::max(height(), layout()->totalHeightForWidth(width())));
    show();
    RunOffUiThread(work);
    // Cleared after the work has returned, so that the buttons answer a question again.
    m_cancel = nullptr;
    ShowWaiting(false);
    layout()->activate();
    resize(asking);
}

void CUserLoginDlg::ShowWaiting(bool waiting)
{
    m_userName->setEnabled(!waiting);
    m_password->setEnabled(!waiting);
    m_ok->setEnabled(!waiting);
    // Undoes the disabling in done; without it, the button would stay dead after a cancelled
    // attempt.
    m_exit->setEnabled(true);
    m_exit->setText(QString::fromUtf8(waiting ? "取消" : "退出"));
    m_waitText->setVisible(waiting);
    m_busy->setVisible(waiting);
    if (waiting)
        m_exit->setFocus();
}

void CUserLoginDlg::done(int result)
{
    if (m_cancel) {
        // The enabled check makes a second reject, such as the Escape key, do nothing once the
        // cancel is sent.
        if (result == QDialog::Rejected && m_exit->isEnabled()) {
            m_exit->setEnabled(false);
            m_waitText->setText(QString::fromUtf8("正在取消……"));
            m_cancel();
        }
        // The dialog stays open even after a cancel, until RunWhileWaiting sees the work end.
        return;
    }
    if (m_answer) {
        setResult(result);
        // Makes exec in AskCredentials return this result; QDialog::done is skipped because it
        // would hide the dialog.
        m_answer->exit(result);
        return;
    }
    QDialog::done(result);
}
