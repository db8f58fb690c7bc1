/*
 * Asks for one name and hands it back in m_strName. DoModal copies the caller's title and name
 * into the widgets, and accept copies the text back once it has passed the check, so Cancel leaves
 * the caller's name as it was.
 */
#include "dcs/ui/UINameSettingDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CUINameSettingDlg::CUINameSettingDlg(QWidget* parent)
    : CDialog(parent), m_name(new QLineEdit(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    const DialogUnits units(font());
    setFixedSize(units.X(165), units.Y(69));
    (new QLabel(QStringLiteral("名称："), this))->setGeometry(units.Rect(12, 17, 26, 10));
    m_name->setGeometry(units.Rect(40, 14, 112, 14));
    m_ok->setGeometry(units.Rect(24, 44, 50, 14));
    m_cancel->setGeometry(units.Rect(90, 44, 50, 14));
    m_ok->setDefault(true);
    // QDialog::accept is virtual, so the click lands in the override below and its check.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CUINameSettingDlg::DoModal()
{
    // Done here and not in the constructor, because the caller sets both strings in between.
    setWindowTitle(ToQString(m_strTitle));
    m_name->setText(ToQString(m_strName));
    m_name->selectAll();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// A refused name returns before the base call: the dialog stays open and m_strName keeps its old
// value.
void CUINameSettingDlg::accept()
{
    const CString name = ToCString(m_name->text());
    if (!AcceptStorableText("名称", name))
        return;
    m_strName = name;
    QDialog::accept();
}
