/*
 * Notes the active window and its focused widget when a CKeyboardReturn is made and reactivates
 * them when it is destroyed, so its scope must enclose the dialog's whole run.
 */
#include "platform/ui/DialogFocus.h"

#include "platform/ui/DialogChanges.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QDialog>

namespace {

QWidget* MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

} // namespace

CKeyboardReturn::CKeyboardReturn(const QDialog& dialog)
{
    QWidget* window = QApplication::activeWindow();
    // The dialog itself is about to go, so its owner's window is used.
    if (window == &dialog)
        window = nullptr;
    if (window == nullptr && dialog.parentWidget() != nullptr)
        window = dialog.parentWidget()->window();
    m_window = window;
    QWidget* focus = QApplication::focusWidget();
    if (window != nullptr && focus != nullptr && focus->window() == window)
        m_focus = focus;
}

CKeyboardReturn::~CKeyboardReturn()
{
    // The QPointer is null if the window was destroyed while the dialog ran; the main window then
    // stands in.
    QWidget* window = m_window && m_window->isVisible() ? m_window.data() : MainWindow();
    if (window == nullptr || !window->isVisible())
        return;
    window->activateWindow();
    // Asked for now, because the active child may have changed meanwhile.
    if (const auto* frame = dynamic_cast<CMDIFrameWnd*>(window)) {
        if (CView* view = frame->GetActiveView())
            view->setFocus(Qt::OtherFocusReason);
    } else if (m_focus && m_focus->isVisible() && m_focus->window() == window) {
        m_focus->setFocus(Qt::OtherFocusReason);
    }
}

int ExecReturningFocus(QDialog& dialog)
{
    const CDialogChangeScope changes;
    const CKeyboardReturn back(dialog);
    return dialog.exec();
}
