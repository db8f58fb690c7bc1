#include "platform/ui/DialogFocus.h"

#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/View.h"

#include <QDialog>

int ExecReturningFocus(QDialog& dialog)
{
    const int result = dialog.exec();
    QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (owner == nullptr || !owner->isVisible())
        return result;
    owner->activateWindow();
    if (const auto* frame = dynamic_cast<CMDIFrameWnd*>(owner)) {
        if (CView* view = frame->GetActiveView())
            view->setFocus(Qt::OtherFocusReason);
    }
    return result;
}
