#pragma once

// The wait service on screen: each wait shows a CWaitDialog over the active
// window.

#include "platform/afx/WaitService.h"

class CQtWaitHandler : public CWaitHandler {
public:
    void RunWhileWaiting(const CString& text, const std::function<void()>& work,
                         const std::function<void()>& cancel) override;
};
