/*
 * Forwards starts and stops to one timer set, whose callback passes each id to AfxFireTimer.
 */
#include "platform/ui/QtTimerHandler.h"

CQtTimerHandler::CQtTimerHandler() : m_timers([](UINT id) { AfxFireTimer(id); }) {}

void CQtTimerHandler::StartTimer(UINT id, UINT periodMs)
{
    m_timers.Set(id, periodMs);
}

void CQtTimerHandler::StopTimer(UINT id)
{
    m_timers.Kill(id);
}
