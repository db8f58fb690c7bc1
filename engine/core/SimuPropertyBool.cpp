/*
 * Presents a bool of the owner as a number and as a text. Both readings go through the virtual
 * GetBoolData, so an override changes them together; an unbound property reads as off and ignores
 * writes.
 */
#include "engine/core/SimuPropertyBool.h"

#include "processdata/ControlType.h"

IMPLEMENT_SERIAL(CSimuPropertyBool, CSimuProperty, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr const char* kOnText = "开";
constexpr const char* kOffText = "关";

} // namespace

CSimuPropertyBool::CSimuPropertyBool(DWORD id, UINT bindIndex, CString name, bool* value)
    : CSimuProperty(id, bindIndex, std::move(name)), m_value(value)
{
}

void CSimuPropertyBool::Serialize(CArchive& ar)
{
    // Stores the description only; the bool's own value is not part of this record.
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
}

CString CSimuPropertyBool::GetValue()
{
    return GetBoolData() ? kOnText : kOffText;
}

double CSimuPropertyBool::GetData()
{
    return GetBoolData() ? 1.0 : 0.0;
}

void CSimuPropertyBool::SetData(double value)
{
    // Exactly 0.5 turns it off, 0.6 turns it on.
    if (m_value)
        *m_value = value > 0.5;
}

void CSimuPropertyBool::SetValue(CString text)
{
    if (m_value)
        *m_value = text == kOnText;
}

int CSimuPropertyBool::GetDataValueType()
{
    return VALUE_BOOLEAN;
}

bool CSimuPropertyBool::GetBoolData()
{
    return m_value && *m_value;
}
