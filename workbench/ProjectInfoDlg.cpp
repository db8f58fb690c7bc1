/*
 * Shows two given texts in a small form with a single OK button; it changes nothing and hands
 * nothing back.
 */
#include "workbench/ProjectInfoDlg.h"

#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* ReadOnlyField(const CString& text, QWidget* parent)
{
    auto* field = new QLineEdit(ToQString(text), parent);
    // Disabling the field keeps the user from editing it and also from focusing it, so its text
    // cannot be selected for copying.
    field->setEnabled(false);
    field->setMinimumWidth(360);
    // Black text on light grey, readable although disabled.
    field->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: rgb(240, 240, 240); }"));
    return field;
}

} // namespace

CProjectInfoDlg::CProjectInfoDlg(const CString& name, const CString& folder, QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("当前工程信息"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("名称："), ReadOnlyField(name, this));
    fields->addRow(QStringLiteral("目录："), ReadOnlyField(folder, this));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    // The sole button has the accept role, so its click arrives as the box's accepted signal and
    // closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}
