#pragma once

// A property bound to a text; as a number it reads the text's leading value.

#include "engine/core/SimuProperty.h"

class CSimuPropertyString : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyString)

public:
    CSimuPropertyString() = default;
    CSimuPropertyString(DWORD id, UINT bindIndex, CString name, CString* text);

    void Serialize(CArchive& ar) override;

    CString GetValue() override;
    double GetData() override;
    // Stores the number as text ("%f").
    void SetData(double value) override;
    void SetValue(CString text) override;
    int GetDataValueType() override;

private:
    CString* m_text = nullptr;
};
