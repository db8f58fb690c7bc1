#pragma once

// A simulation object with one composition and two stored numbers. No factory
// or model creates it; it is read back when a stored model names it.

#include "engine/core/BaseSimuObject.h"
#include "engine/thermo/SimuMaterialHolder.h"

class CSimuLiquidHoldup : public CBaseSimuObject, public CSimuMaterialHolder {
    DECLARE_SERIAL(CSimuLiquidHoldup)

public:
    CSimuLiquidHoldup();
    ~CSimuLiquidHoldup() override;

    // The object part, int32 0, the two numbers, the composition record and
    // the property list.
    void Serialize(CArchive& ar) override;

    double GetFirstValue() const { return m_first; }
    double GetSecondValue() const { return m_second; }

private:
    double m_first = 0.0;
    double m_second = 0.0;
};
