/*
 * Each wait gets its own dialog, which lives on the stack for the call and runs the work.
 */
#include "platform/ui/QtWaitHandler.h"

#include "platform/ui/QtText.h"
#include "platform/ui/WaitDialog.h"

#include <QApplication>

void CQtWaitHandler::RunWhileWaiting(const CString& text, const std::function<void()>& work,
                                     const std::function<void()>& cancel)
{
    CWaitDialog dialog(ToQString(text), cancel, QApplication::activeWindow());
    dialog.Run(work);
}
