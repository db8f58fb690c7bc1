#pragma once

// The timer service on screen: one QTimer per window-less timer, firing on
// the user-interface thread's event loop.

#include "platform/afx/TimerService.h"
#include "platform/ui/WndTimers.h"

class CQtTimerHandler : public CTimerHandler {
public:
    CQtTimerHandler();

    void StartTimer(UINT id, UINT periodMs) override;
    void StopTimer(UINT id) override;

private:
    CWndTimers m_timers;
};
