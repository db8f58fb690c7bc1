/*
 * Turns a rectangle into the points of a node shape by integer arithmetic; the arrow and the tag
 * share one reduced extent measured from the top-left corner.
 */
#include "workbench/diagram/shapes/NodeOutlines.h"

#include <algorithm>

namespace {

// The arrow's and the tag's extent: a across, b down.
struct TagExtent {
    int a;
    int b;
};

// Adding 0.5 before the cast rounds positive sizes to the nearest unit: 127 by 100 gives a = 80
// and b = 79 (78.86 rounded).
TagExtent TagExtentOf(const CRect& rect)
{
    return {static_cast<int>(rect.Width() / 1.5875 + 0.5), static_cast<int>(rect.Height() * 0.5 / 0.634 + 0.5)};
}

} // namespace

std::vector<CPoint> SourceOutline(const CRect& rect)
{
    const auto [a, b] = TagExtentOf(rect);
    const int l = rect.left;
    const int t = rect.top;
    // With a = 80 the shoulder lies at 80 * 50 / 70 = 57; dividing 50 / 70 first would give 0.
    return {{l, t},
            {l, t + b * 100 / 100},
            {l + a * 50 / 70, t + b * 100 / 100},
            {l + a * 70 / 70, t + b * 50 / 100},
            {l + a * 50 / 70, t},
            {l, t}};
}

std::vector<CPoint> SinkOutline(const CRect& rect)
{
    const auto [a, b] = TagExtentOf(rect);
    const int l = rect.left;
    const int t = rect.top;
    return {{l, t + b * 50 / 100},
            {l + a * 20 / 70, t},
            {l + a * 70 / 70, t},
            {l + a * 70 / 70, t + b * 100 / 100},
            {l + a * 20 / 70, t + b * 100 / 100},
            {l, t + b * 50 / 100}};
}

std::vector<CPoint> CornerOutline(const CRect& rect)
{
    return {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
}

// A box from (0, 0) to (120, 60) gives diameter 40 and insets of 10, so the lamp is (70, 10, 110,
// 50).
CRect SwitchLampRect(const CRect& box)
{
    const CRect r = box.Normalized();
    const int width = r.Width();
    const int height = r.Height();
    const int diameter = std::min(height * 20 / 30, width * 10 / 30);
    const int bottom = r.bottom - height * 10 / 60;
    const int right = r.right - width * 10 / 120;
    return {right - diameter, bottom - diameter, right, bottom};
}
