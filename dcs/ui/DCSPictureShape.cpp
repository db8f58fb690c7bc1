/*
 * Keeps the outline as four corner points and draws the picture over the box they span.
 */
#include "dcs/ui/DCSPictureShape.h"

IMPLEMENT_DYNAMIC(CDCSPictureShape, CFOImageShape)

CDCSPictureShape::CDCSPictureShape()
{
    SetMultiLine(TRUE);
    SetFlat(TRUE);
}

BOOL CDCSPictureShape::Create(CRect& rect, const CString& caption)
{
    // Points 0 and 2 must stay opposite corners, as PictureRect takes its box from them.
    AllocMemory(4);
    CPoint* points = GetPoints();
    points[0] = CPoint(rect.left, rect.top);
    points[1] = CPoint(rect.right, rect.top);
    points[2] = CPoint(rect.right, rect.bottom);
    points[3] = CPoint(rect.left, rect.bottom);
    return CFOImageShape::Create(rect, caption);
}

CRect CDCSPictureShape::PictureRect() const
{
    // Without a third point there is no opposite corner to use.
    if (GetPointCount() < 3)
        return GetSnapRect();
    const CPoint* points = GetPoints();
    return CRect(points[0].x, points[0].y, points[2].x, points[2].y).Normalized();
}

void CDCSPictureShape::OnDrawFlat(CDC* dc)
{
    DoDrawImage(dc, PictureRect());
}
