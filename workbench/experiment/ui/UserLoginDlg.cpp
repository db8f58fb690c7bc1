#include "workbench/experiment/ui/UserLoginDlg.h"

#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CUserLoginDlg::CUserLoginDlg(QWidget* parent)
    : QDialog(parent), m_userName(new QLineEdit(this)), m_password(new QLineEdit(this))
{
    setWindowTitle(QString::fromUtf8("登陆"));
    m_password->setEchoMode(QLineEdit::Password);

    auto* fields = new QFormLayout;
    fields->addRow(QString::fromUtf8("用户名："), m_userName);
    fields->addRow(QString::fromUtf8("密码："), m_password);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole);
    m_exit = buttons->addButton(QString::fromUtf8("退出"), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

bool CUserLoginDlg::AskCredentials(CString& userName, CString& password)
{
    m_userName->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    userName = ToCString(m_userName->text());
    password = ToCString(m_password->text());
    return true;
}
