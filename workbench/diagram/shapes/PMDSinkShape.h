#pragma once

// CPMDSinkShape: a product or drain of the process, bound to a CSimuSink. It
// is drawn as a tag whose point faces left; its one port (the sink's inlet)
// sits at that point.

#include "workbench/diagram/shapes/PMDNodeShape.h"

class CPMDSinkShape : public CPMDNodeShape {
    DECLARE_SERIAL(CPMDSinkShape)

public:
    static constexpr UINT kKitType = 616;

    CPMDSinkShape();

    // The node's creation, then the links follow the new outline.
    BOOL Create(CRect& rect, const CString& caption) override;
    std::unique_ptr<CFODrawShape> Copy() const override;

protected:
    std::vector<CPoint> MakeOutline(const CRect& rect) const override;
};
