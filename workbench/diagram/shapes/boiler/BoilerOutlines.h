#pragma once

// The outlines of the boiler-plant shapes, computed once from the box a
// shape is created in (left L, top T, right R, bottom B, width W = R - L,
// height H = B - T, y growing downwards). An outline is a point array whose
// parts (polygons, Bezier curves of 3m + 1 points, an open point list) lie
// back to back. Nothing is checked: an empty box puts every point on one
// spot, an inverted box mirrors the outline, and some design points lie
// outside the box (the air blower's inlet, the pump's foot).
//
// No Qt here: the program and the picture generator (scripts/pictures,
// which draws the tool-box icons from these outlines) share this code.

#include "platform/diagramkit/Geometry.h"

#include <span>
#include <vector>

enum class BoilerPartKind {
    Polygon,
    Bezier,
    PointList,  // open: filled as a polygon, handed to the area as a line
};

struct BoilerOutlinePart {
    int first;
    int count;
    BoilerPartKind kind;
};

// The rules that turn design points into an outline, one per way the shapes
// are sized. Integer rules compute in 32 bits, product first, then the
// division truncating toward zero.

// The 134 x 289 design grid: x = L + W·X / 134, y = T + H·Y / 289.
std::vector<CPoint> GridOutline(const CRect& box, std::span<const CPoint> design);
// The same grid on the upper-left quarter: W / 2 and H / 2 in place of W, H.
std::vector<CPoint> HalfBoxGridOutline(const CRect& box, std::span<const CPoint> design);
// Percent of the box: x = L + W·X / 100, y = T + H·Y / 100.
std::vector<CPoint> PercentOutline(const CRect& box, std::span<const CPoint> design);
// The pump: outlet and foot polygons, then the casing, a circle of radius
// W / 2 resting on the bottom edge (23 points).
std::vector<CPoint> PumpOutline(const CRect& box);
// The control valve: the body's ellipse (13 points), then six polygons of
// cap, band, stem and body on a 2.7 x 4.8 grid (49 points).
std::vector<CPoint> ControlValveOutline(const CRect& box);

// The outline of one shape class: how it is built and its parts in drawing
// order (the control valve draws its Bezier, stored first, last).
struct BoilerOutlineDesign {
    int pointCount;
    std::vector<CPoint> (*build)(const CRect& box);
    std::span<const BoilerOutlinePart> parts;
};

namespace boiler_outline {

extern const BoilerOutlineDesign kAutoValve;
extern const BoilerOutlineDesign kPump;
extern const BoilerOutlineDesign kAirBlower;
extern const BoilerOutlineDesign kEvaporator;
extern const BoilerOutlineDesign kFurnace;
extern const BoilerOutlineDesign kAttemperator;
extern const BoilerOutlineDesign kChimney;
extern const BoilerOutlineDesign kDeaerator;
extern const BoilerOutlineDesign kBoilerEconomizer;
extern const BoilerOutlineDesign kWaterCoolWall;
extern const BoilerOutlineDesign kSuperHeater;

} // namespace boiler_outline
