/*
 * Runs a program dialog modally with its document changes watched and the keyboard handed back,
 * and decides what a close without OK does.
 */
#include "platform/ui/Dialog.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogChanges.h"
#include "platform/ui/DialogFocus.h"
#include "platform/ui/NumberFieldRoom.h"
#include "platform/ui/QtText.h"

CDialog::CDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

int CDialog::exec()
{
    // Destroyed last, so the keyboard is back before the records are compared.
    const CDialogChangeScope changes;
    const CKeyboardReturn back(*this);
    return QDialog::exec();
}

void CDialog::setVisible(bool visible)
{
    // A dialog already visible keeps its layout when shown again.
    if (visible && !isVisible())
        MakeRoomForNumberFields(*this);
    QDialog::setVisible(visible);
}

void CDialog::reject()
{
    switch (ClosingWithoutOk()) {
    case Closing::Cancels:
        break;
    case Closing::EndsAsOk:
        accept();
        return;
    case Closing::AsksFirst:
        switch (AfxMessageBox("是否保留所做的修改？", MB_YESNOCANCEL | MB_ICONQUESTION, ToCString(windowTitle()))) {
        case IDYES:
            accept();
            return;
        case IDNO:
            break;
        // 取消 or any other answer leaves the dialog open.
        default:
            return;
        }
        break;
    }
    QDialog::reject();
}
