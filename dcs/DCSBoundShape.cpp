#include "dcs/DCSBoundShape.h"

#include "dcs/HaldrinState.h"

CDCSBoundShape::CDCSBoundShape(const CDCSBoundShape& source)
    : m_nCopiedUnder(source.m_nCopiedUnder != 0 ? source.m_nCopiedUnder : CHaldrinState::GetHoldaneSerial())
{
}

void CDCSBoundShape::TakePastedBinding()
{
    if (m_nCopiedUnder != 0 && m_nCopiedUnder != CHaldrinState::GetHoldaneSerial())
        Unbind();
    m_nCopiedUnder = 0;
}
