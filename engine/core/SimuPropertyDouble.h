#pragma once

// A property bound to a double, shown with two decimals.

#include "engine/core/SimuProperty.h"

class CSimuPropertyDouble : public CSimuProperty {
    DECLARE_SERIAL(CSimuPropertyDouble)

public:
    CSimuPropertyDouble() = default;
    CSimuPropertyDouble(DWORD id, UINT bindIndex, CString name, double* value);

    void Serialize(CArchive& ar) override;

    CString GetValue() override;
    double GetData() override;
    void SetData(double value) override;
    void SetValue(CString text) override;
    int GetDataValueType() override;

    // Binds the property to another member (children of sets and compositions).
    void BindTo(double* value) { m_value = value; }
    const double* GetBoundValue() const { return m_value; }

protected:
    // The bound double; 0 while unbound.
    double Bound() const { return m_value ? *m_value : 0.0; }
    void StoreBound(double value)
    {
        if (m_value)
            *m_value = value;
    }

private:
    double* m_value = nullptr;
};
