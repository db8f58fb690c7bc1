#pragma once

// CPMDTripletShape: a tee, a junction of pipes, bound to a CSimuTriplet and
// drawn as its filled box with one port per connection point. A double-click
// opens the tee's settings; with Ctrl it edits the connection points (only
// while no pipe is attached), with Ctrl and Shift it runs the device's test
// settings.

#include "workbench/diagram/shapes/PMDNodeShape.h"

class CPMDTripletShape : public CPMDNodeShape {
    DECLARE_SERIAL(CPMDTripletShape)

public:
    static constexpr UINT kKitType = 1317;

    CPMDTripletShape();

    std::unique_ptr<CFODrawShape> Copy() const override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

protected:
    std::vector<CPoint> MakeOutline(const CRect& rect) const override;
};
