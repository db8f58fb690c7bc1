#pragma once

// A property bound to an int; writes are truncated toward zero.

#include "engine/core/SimuProperty.h"

class CSimuPropertyNumber : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyNumber)

public:
    CSimuPropertyNumber() = default;
    CSimuPropertyNumber(DWORD id, UINT bindIndex, CString name, int* value);

    void Serialize(CArchive& ar) override;

    CString GetValue() override;
    double GetData() override;
    // Values beyond the int range store the nearest int; NaN stores 0.
    void SetData(double value) override;
    void SetValue(CString text) override;

private:
    int* m_value = nullptr;
};
