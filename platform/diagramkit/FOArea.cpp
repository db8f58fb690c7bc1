/*
 * Keeps a shape's outline as a list of point runs, each marked filled or open, and answers bounds
 * and hit tests from them. The three public adders all go through AddPart, which copies the
 * points, so the caller's array may go afterwards. PtInArea combines the free helpers below, which
 * hold no state and also work on plain point lists.
 */
#include "platform/diagramkit/FOArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

void CFOArea::AddPart(const CPoint* points, int count, bool filled)
{
    if (points == nullptr || count <= 0) return;
    m_parts.push_back({std::vector<CPoint>(points, points + count), filled});
}

void CFOArea::AddPolygon(const CPoint* points, int count) { AddPart(points, count, true); }

// Control points are stored as given; a Bezier curve lies within the hull of its control points,
// so the bounds still cover it.
void CFOArea::AddBezier(const CPoint* points, int count, BOOL closed) { AddPart(points, count, closed != FALSE); }

void CFOArea::AddPointList(const CPoint* points, int count, BOOL closed) { AddPart(points, count, closed != FALSE); }

CRect CFOArea::GetBoundingRect() const
{
    bool first = true;
    CRect bounds;
    for (const Part& part : m_parts) {
        const CRect r = BoundingRectOf(part.points);
        bounds = first ? r : bounds.United(r);
        first = false;
    }
    return bounds;
}

bool CFOArea::PtInArea(const CPoint& point, int tolerance) const
{
    for (const Part& part : m_parts) {
        if (part.filled && part.points.size() >= 3 && PointInPolygon(part.points, point)) return true;
        std::vector<CPoint> outline = part.points;
        // Repeating the first point adds the closing edge, so a click just outside that side also
        // counts within the tolerance.
        if (part.filled && !outline.empty()) outline.push_back(outline.front());
        if (DistanceToPolyline(outline, point) <= tolerance) return true;
    }
    return false;
}

bool PointInPolygon(const std::vector<CPoint>& polygon, const CPoint& point)
{
    bool inside = false;
    const std::size_t n = polygon.size();
    // Even-odd rule: each edge crossed to the right of the point flips the result. In the square
    // (0,0) to (10,10), the point (5,5) crosses only the edge at x = 10, so it is inside. The
    // uneven use of > skips horizontal edges, which keeps the divisor from being zero.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const CPoint& a = polygon[i];
        const CPoint& b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y)) {
            const double crossX = a.x + static_cast<double>(point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < crossX) inside = !inside;
        }
    }
    return inside;
}

bool TextEndInPolygon(const std::vector<CPoint>& polygon, const CRect& textBox, int clearance)
{
    const int end = textBox.right + clearance;
    return PointInPolygon(polygon, {end, textBox.top}) && PointInPolygon(polygon, {end, textBox.bottom});
}

double DistanceToSegment(const CPoint& point, const CPoint& a, const CPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0) {
        t = ((point.x - a.x) * dx + (point.y - a.y) * dy) / lengthSquared;
        // Clamping keeps the nearest point on the segment: from (0,0) to (10,0), the point (13,4)
        // gives t = 1.3, cut to 1, and distance 5.
        t = std::clamp(t, 0.0, 1.0);
    }
    return std::hypot(point.x - (a.x + t * dx), point.y - (a.y + t * dy));
}

double DistanceToPolyline(const std::vector<CPoint>& line, const CPoint& point)
{
    // Infinity fails every finite tolerance, so an empty line is never hit.
    if (line.empty()) return std::numeric_limits<double>::infinity();
    if (line.size() == 1) return std::hypot(point.x - line[0].x, point.y - line[0].y);
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < line.size(); ++i) best = std::min(best, DistanceToSegment(point, line[i - 1], line[i]));
    return best;
}

CRect BoundingRectOf(const std::vector<CPoint>& points)
{
    if (points.empty()) return {};
    CRect r(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const CPoint& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}
