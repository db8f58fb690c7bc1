/*
 * Draws an ellipse that fills the shape's snap rectangle, with the caption over it, and tests hits
 * against that same ellipse; the 3D look is the flat one plus a white arc.
 */
#include "platform/diagramkit/FOEllipseShape.h"

IMPLEMENT_SERIAL(CFOEllipseShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)

CFOEllipseShape::CFOEllipseShape() = default;

std::unique_ptr<CFODrawShape> CFOEllipseShape::Copy() const { return std::make_unique<CFOEllipseShape>(*this); }

BOOL CFOEllipseShape::PtInShape(const CPoint& point) const
{
    const CRect box = GetSnapRect();
    // Two units are added to each half axis, so a click just outside the outline still hits and a
    // box of no width does not divide by zero. A 100 wide box gives rx 52: on the horizontal axis,
    // 51 from the centre hits and 53 misses.
    const double rx = box.Width() / 2.0 + 2.0;
    const double ry = box.Height() / 2.0 + 2.0;
    const double dx = (point.x - (box.left + box.right) / 2.0) / rx;
    const double dy = (point.y - (box.top + box.bottom) / 2.0) / ry;
    return dx * dx + dy * dy <= 1.0 ? TRUE : FALSE;
}

void CFOEllipseShape::OnDrawFlat(CDC* dc)
{
    const CRect box = GetSnapRect();
    dc->Ellipse(box);
    if (!GetObjectCaption().IsEmpty()) DrawText(dc, GetObjectCaption(), box, GetDrawFormatType());
}

void CFOEllipseShape::OnDraw3d(CDC* dc)
{
    OnDrawFlat(dc);
    // A highlight in the upper left quarter.
    const CRect box = GetSnapRect();
    dc->SaveDC();
    dc->SelectPen(RGB(255, 255, 255));
    CRect inner = box;
    inner.DeflateRect(std::max(1, box.Width() / 8), std::max(1, box.Height() / 8));
    dc->Arc(inner, {inner.left, inner.CenterPoint().y}, {inner.CenterPoint().x, inner.top});
    dc->RestoreDC();
}

void CFOEllipseShape::OnDrawShadow(CDC* dc) { dc->Ellipse(GetSnapRect()); }
