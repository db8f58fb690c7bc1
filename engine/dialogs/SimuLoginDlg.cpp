/*
 * Shows a small fixed-size prompt with a masked field and hands back the typed text. DoModal only
 * tells whether the prompt was confirmed and checks no code; after IDOK the caller compares
 * GetPassword itself or asks IsPasswordRight.
 */
#include "engine/dialogs/SimuLoginDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace {

const char* const kAccessCodeKey = "engine/accessCode";
const char* const kDefaultAccessCode = "736";

} // namespace

CSimuLoginDlg::CSimuLoginDlg(QWidget* parent)
    : CDialog(parent), m_password(new QLineEdit(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("登录"));
    const DialogUnits units(font());
    setFixedSize(units.X(160), units.Y(62));
    auto* label = new QLabel(QStringLiteral("输入密码"), this);
    label->setGeometry(units.Rect(10, 12, 36, 10));
    m_password->setGeometry(units.Rect(50, 10, 100, 14));
    m_password->setEchoMode(QLineEdit::Password);
    m_ok->setGeometry(units.Rect(44, 38, 50, 14));
    m_cancel->setGeometry(units.Rect(100, 38, 50, 14));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CSimuLoginDlg::DoModal()
{
    m_password->setFocus();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

CString CSimuLoginDlg::GetPassword() const
{
    return ToCString(m_password->text());
}

// Compares the typed text with the code in the application's settings; the built-in default counts
// only while that setting is absent. The device settings dialog uses GetPassword with its own
// password instead.
bool CSimuLoginDlg::IsPasswordRight() const
{
    const QSettings settings;
    const QString code = settings.value(kAccessCodeKey, QString::fromUtf8(kDefaultAccessCode)).toString();
    return m_password->text() == code;
}
