/*
 * Runs one step and reports whether it is the first or changed the drawn state.
 */
#include "dcs/ui/DCSLiveShape.h"

bool CDCSLiveShape::TakeStep()
{
    Step();
    CString state = DrawnState();
    if (m_bStepped && state == m_strStepState)
        return false;
    m_strStepState = std::move(state);
    m_bStepped = true;
    return true;
}
