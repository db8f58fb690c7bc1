#pragma once

// The login form the experiment-platform client shows; the user interface
// implements it with a dialog, tests with typed answers. The login's request
// waits through the form, which by default uses the program's wait service
// (a dialog of its own may show the wait itself).

#include "platform/afx/String.h"
#include "platform/afx/WaitService.h"

class CLoginPrompt : public CWaitHandler {
public:
    // Shows the form, which still holds what was typed the time before.
    // False when the user gave up.
    virtual bool AskCredentials(CString& userName, CString& password) = 0;

    void RunWhileWaiting(const CString& text, const std::function<void()>& work,
                         const std::function<void()>& cancel) override
    {
        AfxRunWhileWaiting(text, work, cancel);
    }
};
