#pragma once

// Work that waits on something outside the program (a request to a server)
// runs off the user-interface thread while the user sees what it waits for
// and may cancel it; meanwhile the windows repaint and timers fire. The user
// interface installs a handler that shows a waiting dialog; without one the
// work runs on the calling thread and cannot be cancelled.

#include "platform/afx/String.h"

#include <functional>

class CWaitHandler {
public:
    virtual ~CWaitHandler() = default;
    // Runs work on another thread and returns once it has ended. text says
    // what is awaited. When the user cancels, cancel is called on the
    // calling thread; it must make work end soon.
    virtual void RunWhileWaiting(const CString& text, const std::function<void()>& work,
                                 const std::function<void()>& cancel) = 0;
};

// The handler is not owned; pass null to remove it.
void AfxSetWaitHandler(CWaitHandler* handler);
CWaitHandler* AfxGetWaitHandler();

void AfxRunWhileWaiting(const CString& text, const std::function<void()>& work, const std::function<void()>& cancel);
