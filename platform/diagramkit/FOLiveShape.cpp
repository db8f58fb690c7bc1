#include "dcs/ui/DCSLiveShape.h"

#include <utility>

bool CDCSLiveShape::TakeStep()
{
    Step();
    CDrawnState state = DrawnState();
    if (m_bStepped && state == m_stepState)
        return false;
    m_stepState = std::move(state);
    m_bStepped = true;
    return true;
}
