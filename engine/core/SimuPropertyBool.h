#pragma once

// A property bound to a bool: reads 1.0 or 0.0 and the texts "开" / "关".

#include "engine/core/SimuProperty.h"

class CSimuPropertyBool : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyBool)

public:
    CSimuPropertyBool() = default;
    CSimuPropertyBool(DWORD id, UINT bindIndex, CString name, bool* value);

    void Serialize(CArchive& ar) override;

    CString GetValue() override;
    double GetData() override;
    // Stores value > 0.5.
    void SetData(double value) override;
    // Only the on-text "开" turns the property on; any other text turns it off.
    void SetValue(CString text) override;
    int GetDataValueType() override;

    virtual bool GetBoolData();

private:
    bool* m_value = nullptr;
};
