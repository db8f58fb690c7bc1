/*
 * Hands work to one process-wide handler; with none set, it calls work directly, returns when that
 * ends and leaves cancel unused.
 */
#include "platform/afx/WaitService.h"

namespace {

CWaitHandler* g_waitHandler = nullptr;

} // namespace

void AfxSetWaitHandler(CWaitHandler* handler)
{
    g_waitHandler = handler;
}

CWaitHandler* AfxGetWaitHandler()
{
    return g_waitHandler;
}

void AfxRunWhileWaiting(const CString& text, const std::function<void()>& work, const std::function<void()>& cancel)
{
    if (g_waitHandler)
        g_waitHandler->RunWhileWaiting(text, work, cancel);
    else
        work();
}
