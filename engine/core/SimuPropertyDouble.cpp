/*
 * Reads and writes a double that lives outside the property, through a pointer; while unbound it
 * reads as 0 and ignores writes.
 */
#include "engine/core/SimuPropertyDouble.h"

#include "processdata/ControlType.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CSimuPropertyDouble, CSimuProperty, VERSIONABLE_SCHEMA | 0)

CSimuPropertyDouble::CSimuPropertyDouble(DWORD id, UINT bindIndex, CString name, double* value)
    : CSimuProperty(id, bindIndex, std::move(name)), m_value(value)
{
}

void CSimuPropertyDouble::Serialize(CArchive& ar)
{
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
}

CString CSimuPropertyDouble::GetValue()
{
    CString text;
    // 3.14159 shows as 3.14; the bound double keeps its full precision.
    text.Format("%0.2f", Bound());
    return text;
}

double CSimuPropertyDouble::GetData()
{
    return Bound();
}

void CSimuPropertyDouble::SetData(double value)
{
    StoreBound(value);
}

void CSimuPropertyDouble::SetValue(CString text)
{
    // atof gives 0 for text that does not start with a number, and that 0 is stored.
    StoreBound(std::atof(text));
}

int CSimuPropertyDouble::GetDataValueType()
{
    return VALUE_NUMBER;
}
