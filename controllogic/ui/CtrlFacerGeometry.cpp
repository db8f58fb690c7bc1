/*
 * Turns process values into pixels of a faceplate's areas, and mouse travel back into a set point.
 * The functions keep no state, so painting and dragging can call them in any order.
 */
#include "controllogic/ui/CtrlFacerGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Equal limits would divide by zero, and an infinite or NaN span leaves no usable fraction.
// Swapped limits pass.
bool HasSpan(double low, double high) { return high - low != 0.0 && std::isfinite(high - low); }

} // namespace

QRect FaceplateBar(const QRect& area, double value, double low, double high)
{
    if (!HasSpan(low, high)) return QRect(area.left(), area.top(), 0, area.height());
    // With an area 200 wide, a range of 0 to 50 and a value of 20, this is 20 / 50 * 200 = 80
    // pixels.
    const double length = std::trunc((value - low) / (high - low) * area.width());
    // A value far beyond the range still gives a rectangle the painter can take.
    const double limit = 16.0 * area.width() + 1024.0;
    // NaN becomes 0 first, because clamp would let it through and its cast to int is undefined.
    const int pixels = static_cast<int>(std::clamp(std::isnan(length) ? 0.0 : length, -limit, limit));
    if (pixels >= 0) return QRect(area.left(), area.top(), pixels, area.height());
    // A value below low grows the bar leftwards from the edge, keeping the width positive.
    return QRect(area.left() + pixels, area.top(), -pixels, area.height());
}

int FaceplateMarkerX(const QRect& area, double setPoint, double low, double high)
{
    if (!HasSpan(low, high) || setPoint <= low) return area.left();
    if (setPoint >= high) return area.left() + area.width();
    return area.left() + static_cast<int>((setPoint - low) / (high - low) * area.width());
}

QRect FaceplateMarkerRect(const QRect& area, int x)
{
    return QRect(x - kFaceplateMarkerHalfWidth, area.top(), 2 * kFaceplateMarkerHalfWidth, area.height() / 2);
}

QPolygon FaceplateMarkerTriangle(const QRect& area, int x)
{
    const QRect marker = FaceplateMarkerRect(area, x);
    return QPolygon({QPoint(x - kFaceplateMarkerHalfWidth, marker.top()),
                     QPoint(x + kFaceplateMarkerHalfWidth, marker.top()),
                     QPoint(x, marker.top() + marker.height())});
}

double DraggedSetPoint(double setPoint, int dx, const QRect& area, double low, double high)
{
    if (area.width() <= 0) return setPoint;
    const double moved = setPoint + static_cast<double>(dx) / area.width() * (high - low);
    // clamp needs ordered bounds, so swapped limits are sorted first.
    return std::clamp(moved, std::min(low, high), std::max(low, high));
}
