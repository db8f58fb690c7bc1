/*
 * Turns fixed designs into pixel outlines for the boiler shapes. Nine designs are compile-time
 * tables that ScaledOutline fits linearly into a box, through one of three public rules; the pump
 * is computed from the box, and the control valve joins a computed ellipse to polygons on a
 * fractional grid. Each design object at the end ties a point count and a build function to a
 * parts list that indexes the built points. The order of points in a table and the offsets in its
 * parts list therefore have to change together.
 */
#include "workbench/diagram/shapes/boiler/BoilerOutlines.h"

#include <array>
#include <cmath>

namespace {

// Both extents are divisors shared by the full-box and the half-box rule, so changing one rescales
// every design built through GridOutline or HalfBoxGridOutline.
constexpr int kGridWidth = 134;
constexpr int kGridHeight = 289;

using Kind = BoilerPartKind;

// The design points scaled into the box: each coordinate times the box's
// extent, divided by the design's extent, truncated, added to the corner.
std::vector<CPoint> ScaledOutline(const CRect& box, int width, int height, int designWidth, int designHeight,
                                  std::span<const CPoint> design)
{
    std::vector<CPoint> points;
    points.reserve(design.size());
    // The product comes first because p.x / designWidth alone would be 0 for a point inside the
    // grid. With a width of 100 on the 134 grid, 25 gives 2500 / 134 = 18, and the air blower's -5
    // gives -500 / 134 = -3, three pixels left of the box.
    for (const CPoint& p : design)
        points.emplace_back(box.left + width * p.x / designWidth, box.top + height * p.y / designHeight);
    return points;
}

// --- design points, per part in storage order ----------------------------

constexpr std::array<CPoint, 19> kAirBlowerDesign{{{30, 10}, {-5, 10}, {-5, 50}, {30, 50}, {40, 50}, {50, 40}, {50, 30},
                                                  {50, 25}, {50, 25}, {50, 25}, {60, 25}, {60, 25}, {60, 25}, {60, 10},
                                                  {60, 10}, {60, 10}, {30, 10}, {30, 10}, {30, 10}}};

// Wider at the foot (5 to 25) than at the top (10 to 20) and closed by repeating the first point.
// On the 134 grid it covers less than a fifth of the box's width.
constexpr std::array<CPoint, 5> kChimneyDesign{{{10, 10}, {5, 150}, {25, 150}, {20, 10}, {10, 10}}};

// Three teeth traced out and back.
constexpr std::array<CPoint, 13> kSuperHeaterDesign{{{0, 0}, {10, 100}, {20, 0}, {30, 100}, {40, 0}, {50, 100}, {60, 0},
                                                    {50, 100}, {40, 0}, {30, 100}, {20, 0}, {10, 100}, {0, 0}}};

// Twelve strips 10 wide and 150 high side by side: the first closed, the
// others of four points each.
constexpr std::array<CPoint, 49> WaterCoolWallDesign()
{
    std::array<CPoint, 49> points{{{0, 0}, {10, 0}, {10, 150}, {0, 150}, {0, 0}}};
    for (int k = 1; k <= 11; ++k) {
        // The first strip takes indices 0 to 4, then each takes four: k = 1 starts at 5 and k = 11
        // at 45, so the last write is index 48 and the array is exactly full.
        const int at = 5 + 4 * (k - 1);
        points[at] = {10 * k + 10, 0};
        points[at + 1] = {10 * k + 10, 150};
        points[at + 2] = {10 * k, 150};
        points[at + 3] = {10 * k, 0};
    }
    return points;
}

// A serpentine of 17 passes traced down and back, X from 5 + dx to 25 + dx.
constexpr std::array<CPoint, 75> SerpentineDesign(int dx)
{
    std::array<CPoint, 75> points{};
    points[0] = {15, 18};
    points[1] = {5, 18};
    // Passes lie 4 apart and alternate in direction, so the end of one sits above the start of the
    // next. k = 0 runs from 5 to 25 at y = 22, k = 1 from 25 to 5 at y = 26, and k = 16 ends at
    // (25, 86) in index 35.
    for (int k = 0; k <= 16; ++k) {
        const int y = 22 + 4 * k;
        const bool even = k % 2 == 0;
        points[2 + 2 * k] = {even ? 5 : 25, y};
        points[3 + 2 * k] = {even ? 25 : 5, y};
    }
    points[36] = {25, 90};
    points[37] = {15, 90};
    // Index 37 is the turning point and is stored once; 38 copies 36 and 74 copies 0. Retracing
    // the path lets it be a closed polygon that encloses no area, with no extra closing line from
    // the bottom to the top.
    for (int i = 38; i < 75; ++i) points[i] = points[74 - i];
    // Shifted after the mirroring, so both halves move alike.
    for (CPoint& p : points) p.x += dx;
    return points;
}

// Three parts in one array: the walls' closed outline (indices 0 to 10), a zigzag traced there and
// back (11 to 23, turning at 17) and the serpentine (24 to 98). kFurnaceParts relies on these
// offsets.
constexpr std::array<CPoint, 99> FurnaceDesign()
{
    constexpr std::array<CPoint, 24> walls{{{0, 10},  {0, 100},  {80, 100}, {80, 30},  {100, 15}, {100, 100},
                                            {130, 100}, {130, 0}, {100, 0},  {80, 10},  {0, 10},   {70, 10},
                                            {70, 20}, {55, 80},  {40, 20},  {25, 80},  {10, 20},  {10, 10},
                                            {10, 20}, {25, 80},  {40, 20},  {55, 80},  {70, 20},  {70, 10}}};
    std::array<CPoint, 99> points{};
    for (std::size_t i = 0; i < walls.size(); ++i) points[i] = walls[i];
    // The shift of 100 puts the serpentine at X 105 to 125, inside the right-hand duct, which
    // spans 100 to 130.
    const std::array<CPoint, 75> serpentine = SerpentineDesign(100);
    for (std::size_t i = 0; i < serpentine.size(); ++i) points[walls.size() + i] = serpentine[i];
    return points;
}

// Evaluated at compile time, so the builders run no code when a shape is created.
constexpr std::array<CPoint, 49> kWaterCoolWallDesign = WaterCoolWallDesign();
constexpr std::array<CPoint, 75> kBoilerEconomizerDesign = SerpentineDesign(0);
constexpr std::array<CPoint, 99> kFurnaceDesign = FurnaceDesign();

// A Bezier of two halves, then a figure traced there and back. The handles at Y -5 lie above the
// box, but the curve itself rises only to 20 / 4 - 3 · 5 / 4 = 1.25.
constexpr std::array<CPoint, 16> kAttemperatorDesign{{{51, 20}, {55, -5}, {85, -5}, {89, 20}, {85, 45}, {55, 45},
                                                     {51, 20}, {56, 8}, {79, 8}, {68, 20}, {79, 32}, {56, 32},
                                                     {79, 32}, {68, 20}, {79, 8}, {56, 8}}};

// The casing's Bezier fills indices 0 to 12. Tripled points such as {80, 70} put both handles on
// the end point, which makes that segment a straight side.
constexpr std::array<CPoint, 70> EvaporatorDesign()
{
    std::array<CPoint, 70> points{{{10, 10}, {20, 5}, {70, 5}, {80, 10}, {80, 70}, {80, 70}, {80, 70}, {70, 75},
                                   {20, 75}, {10, 70}, {10, 10}, {10, 10}, {10, 10}}};
    // Four lines traced there and back.
    int at = 13;
    // Each line is a three-point polygon that returns to its start. It runs from 5 to 85, past the
    // casing's sides at 10 and 80.
    for (const int y : {20, 22, 60, 58}) {
        points[at++] = {5, y};
        points[at++] = {85, y};
        points[at++] = {5, y};
    }
    // Nine tube panels; the fifth is twice as wide.
    constexpr std::array<std::array<int, 2>, 9> panels{
        {{10, 17}, {17, 24}, {24, 31}, {31, 38}, {38, 52}, {52, 59}, {59, 66}, {66, 73}, {73, 80}}};
    // Four lines of three points end at index 24, so the panels start at 25, and nine of five
    // points bring the total to 70.
    for (const auto& [a, b] : panels) {
        points[at++] = {a, 35};
        points[at++] = {b, 35};
        points[at++] = {b, 58};
        points[at++] = {a, 58};
        points[at++] = {a, 35};
    }
    return points;
}

constexpr std::array<CPoint, 70> kEvaporatorDesign = EvaporatorDesign();

// Percent of the box. The lowest point is at 33, so only the top third of the height is used. The
// lower vessel's left handles at X -10 pull its curve out to 10 / 4 - 3 · 10 / 4 = -5, beyond the
// box's left edge.
constexpr std::array<CPoint, 36> kDeaeratorDesign{{
    // the upper vessel
    {28, 2}, {30, -2}, {50, -2}, {52, 2}, {52, 15}, {52, 15}, {52, 15}, {28, 15}, {28, 15}, {28, 15}, {28, 10},
    {28, 10}, {28, 10},
    // the lower vessel
    {10, 15}, {70, 15}, {70, 15}, {70, 15}, {90, 17}, {90, 28}, {70, 30}, {10, 30}, {10, 30}, {10, 30}, {-10, 28},
    {-10, 17}, {10, 15},
    // two feet
    {10, 30}, {20, 30}, {20, 33}, {10, 33}, {10, 30}, {60, 30}, {70, 30}, {70, 33}, {60, 33}, {60, 30}}};

// The control valve's six polygons on its 2.7 x 4.8 grid (u across, v down).
struct ValveGridPoint {
    // Held as doubles because the grid is fractional; the integer points ScaledOutline takes could
    // not express 0.2 or 2.91.
    double u;
    double v;
};
constexpr double kValveGridWidth = 2.7;
constexpr double kValveGridHeight = 4.8;
constexpr std::array<ValveGridPoint, 36> kValvePolygonsDesign{{
    // the top cap
    {0.4, 0}, {0.2, 0.2}, {0.2, 0.45}, {2.4, 0.45}, {2.4, 0.2}, {2.22, 0},
    // a thin band under it
    {0.18, 0.45}, {0.18, 0.5}, {2.42, 0.5}, {2.42, 0.45},
    // the lower cap
    {0.2, 0.5}, {0.2, 0.8}, {0.4, 0.95}, {2.22, 0.95}, {2.4, 0.8}, {2.4, 0.5},
    // the stem down to the body
    {0.83, 0.95}, {0.83, 2.91}, {1.85, 2.91}, {1.85, 0.95},
    // a short bar at the stem's foot
    {0.75, 2.91}, {0.75, 3.11}, {1.92, 3.11}, {1.92, 2.91},
    // the body: two end pieces of full height joined by a middle band
    {0, 3}, {0, 4.8}, {0.25, 4.8}, {0.25, 4.4}, {2.45, 4.4}, {2.45, 4.8}, {2.7, 4.8}, {2.7, 3}, {2.45, 3},
    {2.45, 3.5}, {0.25, 3.5}, {0.25, 3}}};

// A valve grid coordinate in the box: the grid's edges are the box's edges
// exactly; inside, trunc(start + extent · design / grid extent).
int ValveGridCoordinate(double design, double gridExtent, int start, int end)
{
    // The edges are matched exactly, since a product divided back could round to just below the
    // edge and truncate one pixel short. The comparison with gridExtent holds because the table
    // spells 2.7 and 4.8 like the constants.
    if (design == 0) return start;
    if (design == gridExtent) return end;
    // Truncates the whole coordinate, not just the offset as ScaledOutline does. From 10 to 110, u
    // = 0.2 gives 10 + 7.4, so 17; from -10 to 90 it gives -2.6, so -2, where ScaledOutline's way
    // would give -3.
    return static_cast<int>(start + (end - start) * design / gridExtent);
}

// Truncated toward zero.
CPoint Truncated(double x, double y) { return {static_cast<int>(x), static_cast<int>(y)}; }

// --- parts in drawing order ----------------------------------------------

constexpr BoilerOutlinePart kAutoValveParts[] = {{13, 6, Kind::Polygon}, {19, 4, Kind::Polygon},
                                                 {23, 6, Kind::Polygon}, {29, 4, Kind::Polygon},
                                                 {33, 4, Kind::Polygon}, {37, 12, Kind::Polygon},
                                                 {0, 13, Kind::Bezier}};
// The parts add up to the design's 23 points, and the casing's 13 are four Bezier arcs (3 · 4 +
// 1). The casing comes last and is drawn over the outlet and the foot.
constexpr BoilerOutlinePart kPumpParts[] = {{0, 5, Kind::Polygon}, {5, 5, Kind::Polygon}, {10, 13, Kind::Bezier}};
// One Bezier of six segments: two curves for the housing, then four straight sides made by tripled
// points.
constexpr BoilerOutlinePart kAirBlowerParts[] = {{0, 19, Kind::Bezier}};
constexpr BoilerOutlinePart kEvaporatorParts[] = {
    {0, 13, Kind::Bezier},  {13, 3, Kind::Polygon}, {16, 3, Kind::Polygon}, {19, 3, Kind::Polygon},
    {22, 3, Kind::Polygon}, {25, 5, Kind::Polygon}, {30, 5, Kind::Polygon}, {35, 5, Kind::Polygon},
    {40, 5, Kind::Polygon}, {45, 5, Kind::Polygon}, {50, 5, Kind::Polygon}, {55, 5, Kind::Polygon},
    {60, 5, Kind::Polygon}, {65, 5, Kind::Polygon}};
// The zigzag and the serpentine are separate parts, so no line joins them to the walls.
constexpr BoilerOutlinePart kFurnaceParts[] = {{0, 11, Kind::Polygon}, {11, 13, Kind::Polygon}, {24, 75, Kind::Polygon}};
constexpr BoilerOutlinePart kAttemperatorParts[] = {{0, 7, Kind::Bezier}, {7, 9, Kind::Polygon}};
constexpr BoilerOutlinePart kChimneyParts[] = {{0, 5, Kind::Polygon}};
constexpr BoilerOutlinePart kDeaeratorParts[] = {{0, 13, Kind::Bezier}, {13, 13, Kind::Bezier},
                                                 {26, 5, Kind::Polygon}, {31, 5, Kind::Polygon}};
constexpr BoilerOutlinePart kBoilerEconomizerParts[] = {{0, 75, Kind::Polygon}};
// The first strip has five points because it repeats its start; the others leave their last side
// to the polygon's closing.
constexpr BoilerOutlinePart kWaterCoolWallParts[] = {
    {0, 5, Kind::Polygon},  {5, 4, Kind::Polygon},  {9, 4, Kind::Polygon},  {13, 4, Kind::Polygon},
    {17, 4, Kind::Polygon}, {21, 4, Kind::Polygon}, {25, 4, Kind::Polygon}, {29, 4, Kind::Polygon},
    {33, 4, Kind::Polygon}, {37, 4, Kind::Polygon}, {41, 4, Kind::Polygon}, {45, 4, Kind::Polygon}};
// The path ends where it began, so this open list leaves no gap between its ends.
constexpr BoilerOutlinePart kSuperHeaterParts[] = {{0, 13, Kind::PointList}};

} // namespace

std::vector<CPoint> GridOutline(const CRect& box, std::span<const CPoint> design)
{
    return ScaledOutline(box, box.Width(), box.Height(), kGridWidth, kGridHeight, design);
}

// The halves are integers, so an odd width loses a pixel before scaling: 101 becomes 50, and X 89
// lands at 50 · 89 / 134 = 33.
std::vector<CPoint> HalfBoxGridOutline(const CRect& box, std::span<const CPoint> design)
{
    return ScaledOutline(box, box.Width() / 2, box.Height() / 2, kGridWidth, kGridHeight, design);
}

std::vector<CPoint> PercentOutline(const CRect& box, std::span<const CPoint> design)
{
    return ScaledOutline(box, box.Width(), box.Height(), 100, 100, design);
}

// For a box from (0, 0) to (100, 200) the radius is 50, the casing spans y 100 to 200, the outlet
// runs from x 75 to 100 and the foot ends at y 210. The height only sets where the outlet starts.
// With an odd width the right half of the casing is one pixel wider, as its points are measured
// from r.
std::vector<CPoint> PumpOutline(const CRect& box)
{
    const int l = box.left;
    const int t = box.top;
    const int r = box.right;
    const int b = box.bottom;
    const int radius = box.Width() / 2;
    // Handles of about 0.55 of the radius make a cubic Bezier follow a quarter circle closely.
    const int handle = static_cast<int>(radius * 0.55);
    // Puts the foot's upper corners about 0.707 of the radius from the casing's centre on both
    // axes, so they sit on its circle.
    const double footInset = radius * 0.2927864214992928;
    const int outletLeft = static_cast<int>(r - 0.5 * radius);
    const int footBottom = static_cast<int>(b + 0.2 * radius);
    const CPoint footRight = Truncated(r - footInset, b - footInset);
    return {
        // the outlet rising along the right edge
        {outletLeft, t}, {r, t}, {r, b - radius}, {outletLeft, b - radius}, {outletLeft, t},
        // the foot, reaching below the box
        footRight, {r, footBottom}, {l, footBottom}, Truncated(l + footInset, b - footInset), footRight,
        // the casing: four quarter arcs from the left
        {l, b - radius}, {l, b - radius - handle}, {l + radius - handle, b - 2 * radius}, {l + radius, b - 2 * radius},
        {r + handle - radius, b - 2 * radius}, {r, b - radius - handle}, {r, b - radius}, {r, b + handle - radius},
        {r + handle - radius, b}, {l + radius, b}, {l + radius - handle, b}, {l, b + handle - radius},
        {l, b - radius}};
}

// In a box from (0, 0) to (300, 550) both semi-axes are 100 and the centre is (150, 450), so the
// ellipse touches the bottom edge and its first point is (220, 520).
std::vector<CPoint> ControlValveOutline(const CRect& box)
{
    const double q = std::sqrt(2.0);
    const double a = box.Width() / 3.0;
    const double b = box.Height() / 5.5;
    const int cx = box.left + box.Width() / 2;
    const double cy = box.bottom - b;
    // The ellipse's handles: outer (8 - q) / 6 and inner (7q - 8) / 6 of the
    // semi-axes; its points on the diagonals are 1 / q out.
    const double outer = (8 - q) / 6;
    // The middle of each arc is at (2 / q + 6 · outer) / 8 = 1 semi-axis, so the curve touches the
    // ellipse's extremes. inner lies as far below 1 / q as outer lies above it (0.707 ± 0.391),
    // which keeps the joints smooth.
    const double inner = (7 * q - 8) / 6;
    std::vector<CPoint> points = {
        Truncated(cx + a / q, cy + b / q),          Truncated(cx + a * outer, cy + b * inner),
        Truncated(cx + a * outer, cy - b * inner),  Truncated(cx + a / q, cy - b / q),
        Truncated(cx + a * inner, cy - b * outer),  Truncated(cx - a * inner, cy - b * outer),
        Truncated(cx - a / q, cy - b / q),          Truncated(cx - a * outer, cy - b * inner),
        Truncated(cx - a * outer, cy + b * inner),  Truncated(cx - a / q, cy + b / q),
        Truncated(cx - a * inner, cy + b * outer),  Truncated(cx + a * inner, cy + b * outer),
        Truncated(cx + a / q, cy + b / q)};
    // Appended behind the 13 ellipse points, which is why the first polygon in kAutoValveParts
    // starts at 13.
    for (const ValveGridPoint& p : kValvePolygonsDesign)
        points.emplace_back(ValveGridCoordinate(p.u, kValveGridWidth, box.left, box.right),
                            ValveGridCoordinate(p.v, kValveGridHeight, box.top, box.bottom));
    return points;
}

namespace boiler_outline {

// The header's extern declarations give these const objects external linkage. Each count has to
// match what build returns and what the parts cover, here 13 + 36 = 49.
const BoilerOutlineDesign kAutoValve{49, &ControlValveOutline, kAutoValveParts};
const BoilerOutlineDesign kPump{23, &PumpOutline, kPumpParts};
// The lambda captures nothing, as the design table has static storage, so it converts to the plain
// function pointer build.
const BoilerOutlineDesign kAirBlower{19, [](const CRect& box) { return GridOutline(box, kAirBlowerDesign); },
                                     kAirBlowerParts};
const BoilerOutlineDesign kEvaporator{70, [](const CRect& box) { return PercentOutline(box, kEvaporatorDesign); },
                                      kEvaporatorParts};
const BoilerOutlineDesign kFurnace{99, [](const CRect& box) { return GridOutline(box, kFurnaceDesign); }, kFurnaceParts};
const BoilerOutlineDesign kAttemperator{
    16, [](const CRect& box) { return HalfBoxGridOutline(box, kAttemperatorDesign); }, kAttemperatorParts};
const BoilerOutlineDesign kChimney{5, [](const CRect& box) { return GridOutline(box, kChimneyDesign); }, kChimneyParts};
const BoilerOutlineDesign kDeaerator{36, [](const CRect& box) { return PercentOutline(box, kDeaeratorDesign); },
                                     kDeaeratorParts};
const BoilerOutlineDesign kBoilerEconomizer{75, [](const CRect& box) { return GridOutline(box, kBoilerEconomizerDesign); },
                                            kBoilerEconomizerParts};
const BoilerOutlineDesign kWaterCoolWall{49, [](const CRect& box) { return GridOutline(box, kWaterCoolWallDesign); },
                                         kWaterCoolWallParts};
const BoilerOutlineDesign kSuperHeater{13, [](const CRect& box) { return GridOutline(box, kSuperHeaterDesign); },
                                       kSuperHeaterParts};

} // namespace boiler_outline
