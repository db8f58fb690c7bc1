/*
 * Builds a form with one field for a tag name and runs it modally, reporting the outcome as IDOK
 * or IDCANCEL.
 */
#include "trend/ui/GraphAddNewDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

CGraphAddNewDlg::CGraphAddNewDlg(QWidget* parent) : CDialog(parent), m_tagEdit(new QLineEdit(this))
{
    setWindowTitle(QString::fromUtf8("曲线属性"));
    m_tagEdit->setProperty("controlId", kTagEditId);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    // The text is taken before accept() ends the dialog, so the name is in place when DoModal
    // returns; cancelling leaves m_tagName as it was.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        m_tagName = ToCString(m_tagEdit->text());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QString::fromUtf8("位号名称"), m_tagEdit);
    layout->addRow(buttons);
}

int CGraphAddNewDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
