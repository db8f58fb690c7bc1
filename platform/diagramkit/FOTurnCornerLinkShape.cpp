/*
 * Routes a link in horizontal and vertical runs. RelayoutPoints finds a direction out of each end,
 * RouteTurnCorner joins the two leads according to whether those directions are horizontal or
 * vertical, and Append merges runs on one line as the points arrive.
 */
#include "platform/diagramkit/FOTurnCornerLinkShape.h"

#include "platform/diagramkit/FOPortShape.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CFOTurnCornerLinkShape, CFOLinkShape, VERSIONABLE_SCHEMA | 0)

CFOTurnCornerLinkShape::CFOTurnCornerLinkShape() = default;

std::unique_ptr<CFODrawShape> CFOTurnCornerLinkShape::Copy() const
{
    return std::make_unique<CFOTurnCornerLinkShape>(*this);
}

namespace {

CPoint DirectionOf(const CFOPortShape* port, const CPoint& otherEnd, const CPoint& spot)
{
    if (port != nullptr && port->GetParentComp() != nullptr)
        return ExitDirection(port->GetParentComp()->GetSnapRect(), spot);
    // A free end leaves towards the other end along the longer distance.
    const int dx = otherEnd.x - spot.x;
    const int dy = otherEnd.y - spot.y;
    // Equal distances count as horizontal: dx = -30 and dy = 20 give (-1, 0), and two ends on the
    // same spot give (1, 0).
    if (std::abs(dx) >= std::abs(dy)) return {dx >= 0 ? 1 : -1, 0};
    return {0, dy >= 0 ? 1 : -1};
}

void Append(std::vector<CPoint>& route, const CPoint& p)
{
    if (!route.empty() && route.back() == p) return;
    // A point on the line of the two before it replaces the middle one.
    if (route.size() >= 2) {
        const CPoint& a = route[route.size() - 2];
        const CPoint& b = route.back();
        // With (0, 0) and (12, 0) in the route, adding (50, 0) leaves (0, 0) and (50, 0). A point
        // that doubles back on the line also replaces the last one.
        if ((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y)) {
            route.back() = p;
            return;
        }
    }
    route.push_back(p);
}

} // namespace

CPoint ExitDirection(const CRect& box, const CPoint& point)
{
    // Normalised first, so that left and top are the smaller edges even for a box dragged
    // backwards.
    const CRect b = box.Normalized();
    const int toLeft = std::abs(point.x - b.left);
    const int toRight = std::abs(b.right - point.x);
    const int toTop = std::abs(point.y - b.top);
    const int toBottom = std::abs(b.bottom - point.y);
    const int nearest = std::min(std::min(toLeft, toRight), std::min(toTop, toBottom));
    // Ties go to left, right, top, then bottom. For a box from (0, 0) to (100, 40), the point (50,
    // 40) leaves downwards, while the corner (0, 0) leaves to the left.
    if (nearest == toLeft) return {-1, 0};
    if (nearest == toRight) return {1, 0};
    if (nearest == toTop) return {0, -1};
    return {0, 1};
}

std::vector<CPoint> RouteTurnCorner(const CPoint& start, const CPoint& startDir, const CPoint& end,
                                    const CPoint& endDir, int lead)
{
    // Both directions point away from their ends, so both leads are added.
    const CPoint a(start.x + startDir.x * lead, start.y + startDir.y * lead);
    const CPoint b(end.x + endDir.x * lead, end.y + endDir.y * lead);
    std::vector<CPoint> route;
    Append(route, start);
    Append(route, a);
    const bool startHorizontal = startDir.x != 0;
    const bool endHorizontal = endDir.x != 0;
    if (startHorizontal && endHorizontal) {
        // From (0, 0) going right to (100, 50) with endDir (-1, 0) and lead 12, the leads end at
        // (12, 0) and (88, 50) and midX is 50. The route becomes (0, 0), (50, 0), (50, 50), (100,
        // 50).
        const int midX = (a.x + b.x) / 2;
        Append(route, {midX, a.y});
        Append(route, {midX, b.y});
    } else if (!startHorizontal && !endHorizontal) {
        const int midY = (a.y + b.y) / 2;
        Append(route, {a.x, midY});
        Append(route, {b.x, midY});
    } else if (startHorizontal) {
        // One horizontal and one vertical lead meet in a single corner, here at the end's x and
        // the start's y.
        Append(route, {b.x, a.y});
    } else {
        Append(route, {a.x, b.y});
    }
    Append(route, b);
    Append(route, end);
    return route;
}

void CFOTurnCornerLinkShape::RelayoutPoints()
{
    const CPoint start = GetStartPoint();
    const CPoint end = GetEndPoint();
    const CPoint startDir = DirectionOf(GetFromPort(), end, start);
    const CPoint endDir = DirectionOf(GetToPort(), start, end);
    SetPointArray(RouteTurnCorner(start, startDir, end, endDir, kLeadLength));
    UpdatePosition();
}
