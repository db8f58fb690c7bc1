#pragma once

// A text property with a list of choices for the property editor. Any text
// may be stored; the choices are not consulted.

#include "engine/core/SimuPropertyString.h"

#include <vector>

class CSimuPropertyComboBox : public CSimuPropertyString {
    DECLARE_SERIAL(CSimuPropertyComboBox)

public:
    CSimuPropertyComboBox() = default;
    CSimuPropertyComboBox(DWORD id, UINT bindIndex, CString name, CString* text, std::vector<CString> options);

    int GetDataValueType() override;

    std::vector<CString> GetOptionList() const { return m_options; }

private:
    std::vector<CString> m_options;
};
