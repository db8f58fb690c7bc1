#include "platform/afx/TimerService.h"

#include <map>

namespace {

CTimerHandler* g_timerHandler = nullptr;
std::map<UINT, TimerCallback> g_timers;

// The smallest id no running timer has, so a handler can reuse what it
// keeps for a stopped timer.
UINT FreeTimerId()
{
    UINT id = 1;
    for (const auto& [running, callback] : g_timers) {
        if (running != id)
            break;
        ++id;
    }
    return id;
}

} // namespace

void AfxSetTimerHandler(CTimerHandler* handler)
{
    if (handler == g_timerHandler)
        return;
    if (g_timerHandler) {
        for (const auto& [id, callback] : g_timers)
            g_timerHandler->StopTimer(id);
    }
    g_timers.clear();
    g_timerHandler = handler;
}

CTimerHandler* AfxGetTimerHandler()
{
    return g_timerHandler;
}

UINT AfxSetTimer(UINT eventId, UINT periodMs, TimerCallback callback)
{
    if (!g_timerHandler)
        return 0;
    const UINT id = g_timers.contains(eventId) ? eventId : FreeTimerId();
    g_timers[id] = std::move(callback);
    g_timerHandler->StartTimer(id, periodMs);
    return id;
}

bool AfxKillTimer(UINT id)
{
    if (g_timers.erase(id) == 0)
        return false;
    if (g_timerHandler)
        g_timerHandler->StopTimer(id);
    return true;
}

bool AfxIsTimerSet(UINT id)
{
    return g_timers.contains(id);
}

void AfxFireTimer(UINT id)
{
    const auto found = g_timers.find(id);
    if (found == g_timers.end())
        return;
    // A copy: the callback may kill or restart its own timer.
    const TimerCallback callback = found->second;
    if (callback)
        callback();
}
