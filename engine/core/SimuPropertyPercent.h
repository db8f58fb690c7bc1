#pragma once

// A property bound to a fraction 0..1 that reads and writes it in percent;
// writes are clamped to 0..100.

#include "engine/core/SimuPropertyDouble.h"

class CSimuPropertyPercent : public CSimuPropertyDouble {
    DECLARE_SERIAL(CSimuPropertyPercent)

public:
    CSimuPropertyPercent();
    CSimuPropertyPercent(DWORD id, UINT bindIndex, CString name, double* fraction);

    void Serialize(CArchive& ar) override;

    CString GetValue() override;
    double GetData() override;
    void SetData(double percent) override;
    // The text is taken at single precision before it is clamped.
    void SetValue(CString text) override;
};
