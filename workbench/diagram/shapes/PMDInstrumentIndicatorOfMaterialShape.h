#pragma once

// CPMDInstrumentIndicatorOfMaterialShape: a composition instrument
// (CSimuIndicatorOfMaterial) on the process diagram, showing one material's
// fraction with four decimals. It binds nothing but a composition
// instrument.

#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"

class CPMDInstrumentIndicatorOfMaterialShape : public CPMDInstrumentIndicatorShape {
    DECLARE_SERIAL(CPMDInstrumentIndicatorOfMaterialShape)

public:
    static constexpr UINT kKitType = 1324;

    CPMDInstrumentIndicatorOfMaterialShape();

    std::unique_ptr<CFODrawShape> Copy() const override;

protected:
    bool IsExpectedObject(CBaseSimuObject* object) const override;
};
