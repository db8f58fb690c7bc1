#pragma once

// A property bound to a double that holds a choice number.

#include "engine/core/SimuProperty.h"

class CSimuPropertyEnum : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyEnum)

public:
    CSimuPropertyEnum() = default;
    CSimuPropertyEnum(DWORD id, UINT bindIndex, CString name, double* choice);

    void Serialize(CArchive& ar) override;

    CString GetValue() override;
    double GetData() override;
    void SetData(double value) override;
    // The text is read as a whole number.
    void SetValue(CString text) override;

private:
    double* m_choice = nullptr;
};
