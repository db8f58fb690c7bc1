/*
 * Gives a link a single corner, whose place depends on the side by which the start port leaves its
 * owner; the end port's side is not considered.
 */
#include "platform/diagramkit/FOUpRightLinkShape.h"

#include "platform/diagramkit/FOPortShape.h"
#include "platform/diagramkit/FOTurnCornerLinkShape.h"

IMPLEMENT_SERIAL(CFOUpRightLinkShape, CFOLinkShape, VERSIONABLE_SCHEMA | 0)

CFOUpRightLinkShape::CFOUpRightLinkShape() = default;

std::unique_ptr<CFODrawShape> CFOUpRightLinkShape::Copy() const { return std::make_unique<CFOUpRightLinkShape>(*this); }

std::vector<CPoint> RouteUpRight(const CPoint& start, const CPoint& end, bool horizontalFirst)
{
    if (start.x == end.x || start.y == end.y) return {start, end};
    // From (0, 0) to (80, 30) the corner is (80, 0) when horizontal comes first, else (0, 30).
    const CPoint corner = horizontalFirst ? CPoint(end.x, start.y) : CPoint(start.x, end.y);
    return {start, corner, end};
}

void CFOUpRightLinkShape::RelayoutPoints()
{
    const CPoint start = GetStartPoint();
    const CPoint end = GetEndPoint();
    // Stays true for a start without a port or owner.
    bool horizontalFirst = true;
    if (const CFOPortShape* from = GetFromPort(); from != nullptr && from->GetParentComp() != nullptr)
        horizontalFirst = ExitDirection(from->GetParentComp()->GetSnapRect(), start).x != 0;
    SetPointArray(RouteUpRight(start, end, horizontalFirst));
    UpdatePosition();
}
