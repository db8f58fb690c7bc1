#pragma once

// The login form the experiment-platform client shows; the user interface
// implements it with a dialog, tests with typed answers.

#include "platform/afx/String.h"

class CLoginPrompt {
public:
    virtual ~CLoginPrompt() = default;
    // Shows the form, which still holds what was typed the time before.
    // False when the user gave up.
    virtual bool AskCredentials(CString& userName, CString& password) = 0;
};
