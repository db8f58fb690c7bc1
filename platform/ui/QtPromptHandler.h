#pragma once

// The prompt service on screen: each message is a modal QMessageBox over
// the active window, with the buttons, icon and default button its type
// asks for.

#include "platform/afx/PromptService.h"

class CQtPromptHandler : public CPromptHandler {
public:
    int ShowMessage(const CString& text, const CString& caption, UINT type) override;
};
