/*
 * Reads and writes a choice number held in an outside double; while unbound it reads as 0 and
 * ignores writes.
 */
#include "engine/core/SimuPropertyEnum.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CSimuPropertyEnum, CSimuProperty, VERSIONABLE_SCHEMA | 0)

CSimuPropertyEnum::CSimuPropertyEnum(DWORD id, UINT bindIndex, CString name, double* choice)
    : CSimuProperty(id, bindIndex, std::move(name)), m_choice(choice)
{
}

void CSimuPropertyEnum::Serialize(CArchive& ar)
{
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
}

CString CSimuPropertyEnum::GetValue()
{
    CString text;
    // Choice 2 comes out as 2.000000.
    text.Format("%f", GetData());
    return text;
}

double CSimuPropertyEnum::GetData()
{
    return m_choice ? *m_choice : 0.0;
}

void CSimuPropertyEnum::SetData(double value)
{
    if (m_choice)
        *m_choice = value;
}

void CSimuPropertyEnum::SetValue(CString text)
{
    // atoi stops at the first character that is not part of a whole number, so 2.7 stores 2 and
    // plain words store 0.
    SetData(std::atoi(text));
}
