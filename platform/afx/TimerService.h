#pragma once

// Window-less timers of model code: AfxSetTimer starts a timer that calls
// its callback every period until AfxKillTimer stops it. What keeps the time
// is a handler that the user interface installs (a Qt timer per timer);
// tests install one they step by hand. Without a handler no timer starts.
// Everything runs on the user-interface thread.

#include "platform/afx/AfxTypes.h"

#include <functional>

using TimerCallback = std::function<void()>;

// The clock behind the timers: after StartTimer it calls AfxFireTimer(id)
// every period until StopTimer(id). Starting a running id restarts it with
// the new period.
class CTimerHandler {
public:
    virtual ~CTimerHandler() = default;
    virtual void StartTimer(UINT id, UINT periodMs) = 0;
    virtual void StopTimer(UINT id) = 0;
};

// The handler is not owned; pass null to remove it (running timers stop).
void AfxSetTimerHandler(CTimerHandler* handler);
CTimerHandler* AfxGetTimerHandler();

// Starts a timer and returns its id, never 0. When eventId names a running
// timer, that timer takes the new period and callback and keeps its id;
// any other eventId is only a wish, and the timer gets a free id. Returns 0
// and starts nothing while no handler is installed.
UINT AfxSetTimer(UINT eventId, UINT periodMs, TimerCallback callback);
// False when no timer of that id runs. A callback may kill its own timer.
bool AfxKillTimer(UINT id);
bool AfxIsTimerSet(UINT id);

// The handler's call when a timer's period has passed: runs the callback of
// a running timer, ignores any other id.
void AfxFireTimer(UINT id);
