/*
 * Decides by center serials whether a copied binding still holds.
 */
#include "processdata/ProcessDataBinder.h"

#include "processdata/ProcessHoldane.h"

namespace {

// Serials count from 1, so 0 can stand for no center.
unsigned SerialOf(const CProcessHoldane* center) { return center != nullptr ? center->GetSerial() : 0; }

} // namespace

// A copy of a copy keeps the serial recorded first.
CProcessDataBinder::CProcessDataBinder(const CProcessDataBinder& source)
    : m_nCopiedUnder(source.m_nCopiedUnder != 0 ? source.m_nCopiedUnder : SerialOf(source.GetBindingCenter()))
{
}

bool CProcessDataBinder::NamesAnotherCenter() const
{
    return m_nCopiedUnder != 0 && m_nCopiedUnder != SerialOf(GetBindingCenter());
}

void CProcessDataBinder::TakePastedBinding()
{
    if (NamesAnotherCenter())
        Unbind();
    m_nCopiedUnder = 0;
}
