#include "platform/afx/WaitService.h"

namespace {

CWaitHandler* g_handler = nullptr;

} // namespace

void AfxSetWaitHandler(CWaitHandler* handler)
{
    g_handler = handler;
}

CWaitHandler* AfxGetWaitHandler()
{
    return g_handler;
}

void AfxRunWhileWaiting(const CString& text, const std::function<void()>& work, const std::function<void()>& cancel)
{
    if (g_handler)
        g_handler->RunWhileWaiting(text, work, cancel);
    else
        work();
}
