#pragma once

// The numbered timers of one window: SetTimer(id, period) starts or restarts
// timer id, KillTimer(id) stops it, and every expiry calls the window's
// timer handler with the id. Timers run on the user-interface thread.

#include "platform/afx/AfxTypes.h"

#include <functional>
#include <map>
#include <memory>

class QTimer;

class CWndTimers {
public:
    explicit CWndTimers(std::function<void(UINT)> onTimer);
    ~CWndTimers();
    CWndTimers(const CWndTimers&) = delete;
    CWndTimers& operator=(const CWndTimers&) = delete;

    // Returns the id.
    UINT Set(UINT id, UINT periodMs);
    // False when the timer was not running.
    bool Kill(UINT id);
    bool IsRunning(UINT id) const;
    // The period of a running timer, 0 otherwise.
    UINT GetPeriod(UINT id) const;

private:
    std::function<void(UINT)> m_onTimer;
    std::map<UINT, std::unique_ptr<QTimer>> m_timers;
};
