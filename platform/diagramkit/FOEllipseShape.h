#pragma once

// CFOEllipseShape: an ellipse filling its box, with its caption inside.

#include "platform/diagramkit/FODrawPortsShape.h"

class CFOEllipseShape : public CFODrawPortsShape {
    DECLARE_SERIAL(CFOEllipseShape)

public:
    CFOEllipseShape();
    std::unique_ptr<CFODrawShape> Copy() const override;

    BOOL PtInShape(const CPoint& point) const override;
    void OnDrawFlat(CDC* dc) override;
    void OnDraw3d(CDC* dc) override;
    void OnDrawShadow(CDC* dc) override;
};
