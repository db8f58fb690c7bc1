/*
 * Binds a text owned elsewhere to the property interface, and converts with atof and "%f" where a
 * number is wanted. Without a bound text, reads give an empty text or 0 and writes are dropped.
 */
#include "engine/core/SimuPropertyString.h"

#include "processdata/ControlType.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CSimuPropertyString, CSimuProperty, VERSIONABLE_SCHEMA | 0)

CSimuPropertyString::CSimuPropertyString(DWORD id, UINT bindIndex, CString name, CString* text)
    : CSimuProperty(id, bindIndex, std::move(name)), m_text(text)
{
}

void CSimuPropertyString::Serialize(CArchive& ar)
{
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
}

CString CSimuPropertyString::GetValue()
{
    return m_text ? *m_text : CString();
}

double CSimuPropertyString::GetData()
{
    // "12.5 bar" reads as 12.5; text with no leading number reads as 0.
    return m_text ? std::atof(*m_text) : 0.0;
}

void CSimuPropertyString::SetData(double value)
{
    // Six decimals are kept, so 1.5 becomes "1.500000" and 1e-7 becomes "0.000000".
    if (m_text)
        m_text->Format("%f", value);
}

void CSimuPropertyString::SetValue(CString text)
{
    if (m_text)
        *m_text = std::move(text);
}

int CSimuPropertyString::GetDataValueType()
{
    return VALUE_TEXT;
}
