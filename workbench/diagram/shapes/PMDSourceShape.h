#pragma once

// CPMDSourceShape: a feed of the process, bound to a CSimuSource. It is drawn
// as a block arrow pointing right; its one port (the source's outlet) sits
// at the arrow's tip.

#include "workbench/diagram/shapes/PMDNodeShape.h"

class CPMDSourceShape : public CPMDNodeShape {
    DECLARE_SERIAL(CPMDSourceShape)

public:
    static constexpr UINT kKitType = 615;

    CPMDSourceShape();

    std::unique_ptr<CFODrawShape> Copy() const override;

protected:
    std::vector<CPoint> MakeOutline(const CRect& rect) const override;
};
