#pragma once

// The DCS module state is class-wide: each test sets what it needs and puts
// the previous values back when it ends.

#include "dcs/HaldrinState.h"

class ScopedHaldrinState : private CHaldrinState {
public:
    ScopedHaldrinState()
        : m_holdane(m_pHoldane), m_doc(m_ActiveDocNumber), m_section(m_ActiveSectionNumber),
          m_alarmEnable(m_AlarmEnable), m_runStatus(m_RunStatus)
    {
    }
    ~ScopedHaldrinState()
    {
        m_pHoldane = m_holdane;
        m_ActiveDocNumber = m_doc;
        m_ActiveSectionNumber = m_section;
        m_AlarmEnable = m_alarmEnable;
        m_RunStatus = m_runStatus;
    }
    ScopedHaldrinState(const ScopedHaldrinState&) = delete;
    ScopedHaldrinState& operator=(const ScopedHaldrinState&) = delete;

    // The module running with alarms switched on.
    static void RunWithAlarms()
    {
        SetAlarmEnable(1);
        SetRunStatus(1);
    }

private:
    CProcessHoldane* m_holdane;
    int m_doc;
    int m_section;
    int m_alarmEnable;
    int m_runStatus;
};
