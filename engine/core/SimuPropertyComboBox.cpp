/*
 * Builds a bound text property that also carries a list of choices, and reports its value type as
 * VALUE_OTHER.
 */
#include "engine/core/SimuPropertyComboBox.h"

#include "processdata/ControlType.h"

IMPLEMENT_SERIAL(CSimuPropertyComboBox, CSimuPropertyString, VERSIONABLE_SCHEMA | 0)

CSimuPropertyComboBox::CSimuPropertyComboBox(DWORD id, UINT bindIndex, CString name, CString* text,
                                             std::vector<CString> options)
    : CSimuPropertyString(id, bindIndex, std::move(name), text), m_options(std::move(options))
{
}

int CSimuPropertyComboBox::GetDataValueType()
{
    return VALUE_OTHER;
}
