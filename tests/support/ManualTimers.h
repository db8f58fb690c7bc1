#pragma once

// Installs itself as the timer handler for its lifetime and keeps time only
// when the test says so: Step fires every running timer once.

#include "platform/afx/TimerService.h"

#include <map>
#include <vector>

class ManualTimers : public CTimerHandler {
public:
    ManualTimers() : m_previous(AfxGetTimerHandler()) { AfxSetTimerHandler(this); }
    ~ManualTimers() override { AfxSetTimerHandler(m_previous); }
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;

    void StartTimer(UINT id, UINT periodMs) override { m_periods[id] = periodMs; }
    void StopTimer(UINT id) override { m_periods.erase(id); }

    // Fires the timers running now, in id order; a timer stopped by an
    // earlier callback of the same step does not fire.
    void Step()
    {
        std::vector<UINT> running;
        for (const auto& [id, period] : m_periods)
            running.push_back(id);
        for (UINT id : running) {
            if (m_periods.contains(id))
                AfxFireTimer(id);
        }
    }
    void Step(int times)
    {
        for (int i = 0; i < times; ++i)
            Step();
    }

    bool IsRunning(UINT id) const { return m_periods.contains(id); }
    // 0 when the timer does not run.
    UINT Period(UINT id) const { return IsRunning(id) ? m_periods.at(id) : 0; }
    std::size_t RunningCount() const { return m_periods.size(); }

private:
    CTimerHandler* m_previous;
    std::map<UINT, UINT> m_periods;
};
