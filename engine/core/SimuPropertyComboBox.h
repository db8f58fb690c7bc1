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

    // Whether the modeller may switch the choice while the property is
    // marked read-only: its owner acts on the switch (a device's type). The
    // owner sets it when it makes the property; it is not stored.
    bool IsSwitchableWhenReadOnly() const { return m_switchableWhenReadOnly; }
    void SetSwitchableWhenReadOnly(bool switchable) { m_switchableWhenReadOnly = switchable; }

private:
    std::vector<CString> m_options;
    bool m_switchableWhenReadOnly = false;
};
