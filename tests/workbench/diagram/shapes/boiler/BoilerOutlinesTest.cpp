// The outlines of the boiler-plant shapes: the worked examples, the parts of
// each class, and degenerate boxes.

#include "workbench/diagram/shapes/boiler/BoilerOutlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Points = std::vector<CPoint>;
using Kind = BoilerPartKind;

// Checks the outline designs as plain geometry: a design turns a box into a list of points, and
// its part list says which stretches of those points are drawn, as what kind and in which order.
// Two tables drive the tests: one gives expected points for a stretch of an outline in a given
// box, the other the full part list of each class. The tests call build on the shared design
// objects and look at the points that come back, so nothing is painted and no shape object is
// made.
struct OutlineExample {
    const char* what;
    // Held by reference, so the table only binds to the design; build is first called when the
    // test runs.
    const BoilerOutlineDesign& design;
    CRect box;
    int first;  // where the expected points start in the outline
    // Only these points are compared, from first onwards. The rest of the outline is not looked at
    // by the example.
    Points expected;
};

// Points may lie outside the box: the pump's foot reaches y = 33 in a box 30 high, and the air
// blower starts at x = -3. A repeated point in a Bezier part is a control point laid on the
// curve's end, which makes that section a straight line, as from (64, 24) to (64, 168) on the
// evaporator body. A later start is the sum of the parts before it: the evaporator's fifth panel
// begins at 13 + 4 · 3 + 4 · 5 = 45.
const OutlineExample kExamples[] = {
    {"pump", boiler_outline::kPump, {0, 0, 30, 30}, 0,
     {{22, 0}, {30, 0}, {30, 15}, {22, 15}, {22, 0}, {25, 25}, {30, 33}, {0, 33}, {4, 25}, {25, 25}, {0, 15}, {0, 7},
      {7, 0}, {15, 0}, {23, 0}, {30, 7}, {30, 15}, {30, 23}, {23, 30}, {15, 30}, {7, 30}, {0, 23}, {0, 15}}},
    {"air blower, two points left of the box", boiler_outline::kAirBlower, {0, 0, 90, 240}, 0,
     {{20, 8}, {-3, 8}, {-3, 41}, {20, 41}, {26, 41}, {33, 33}, {33, 24}, {33, 20}, {33, 20}, {33, 20}, {40, 20},
      {40, 20}, {40, 20}, {40, 8}, {40, 8}, {40, 8}, {20, 8}, {20, 8}, {20, 8}}},
    {"control valve body", boiler_outline::kAutoValve, {0, 0, 30, 50}, 0,
     {{22, 47}, {25, 43}, {25, 38}, {22, 34}, {18, 30}, {11, 30}, {7, 34}, {4, 38}, {4, 43}, {7, 47}, {11, 50},
      {18, 50}, {22, 47}}},
    {"control valve top cap", boiler_outline::kAutoValve, {0, 0, 30, 50}, 13,
     {{4, 0}, {2, 2}, {2, 4}, {26, 4}, {26, 2}, {24, 0}}},
    {"control valve body polygon", boiler_outline::kAutoValve, {0, 0, 30, 50}, 37,
     {{0, 31}, {0, 50}, {2, 50}, {2, 45}, {27, 45}, {27, 50}, {30, 50}, {30, 31}, {27, 31}, {27, 36}, {2, 36},
      {2, 31}}},
    // 30 · 2.7 / 2.7 and 31 · 4.8 / 4.8 come out just below 30 and 31 in
    // floating point: the grid's edges are the box's edges exactly.
    {"control valve edges in a 30 x 31 box", boiler_outline::kAutoValve, {0, 0, 30, 31}, 37,
     {{0, 19}, {0, 31}, {2, 31}, {2, 28}, {27, 28}, {27, 31}, {30, 31}, {30, 19}, {27, 19}, {27, 22}, {2, 22},
      {2, 19}}},
    {"attemperator on the upper-left quarter", boiler_outline::kAttemperator, {0, 0, 160, 160}, 0,
     {{30, 5}, {32, -1}, {50, -1}, {53, 5}, {50, 12}, {32, 12}, {30, 5}, {33, 2}, {47, 2}, {40, 5}, {47, 8},
      {33, 8}, {47, 8}, {40, 5}, {47, 2}, {33, 2}}},
    {"chimney", boiler_outline::kChimney, {0, 0, 150, 360}, 0, {{11, 12}, {5, 186}, {27, 186}, {22, 12}, {11, 12}}},
    {"evaporator body", boiler_outline::kEvaporator, {0, 0, 80, 240}, 0,
     {{8, 24}, {16, 12}, {56, 12}, {64, 24}, {64, 168}, {64, 168}, {64, 168}, {56, 180}, {16, 180}, {8, 168},
      {8, 24}, {8, 24}, {8, 24}}},
    {"evaporator fifth panel, twice as wide", boiler_outline::kEvaporator, {0, 0, 80, 240}, 45,
     {{30, 84}, {41, 84}, {41, 139}, {30, 139}, {30, 84}}},
    {"economizer turns back at its foot", boiler_outline::kBoilerEconomizer, {0, 0, 134, 289}, 34,
     {{5, 86}, {25, 86}, {25, 90}, {15, 90}, {25, 90}, {25, 86}, {5, 86}}},
    {"furnace serpentine shifted right", boiler_outline::kFurnace, {0, 0, 134, 289}, 24,
     {{115, 18}, {105, 18}, {105, 22}, {125, 22}}},
    {"water-cooled wall, second strip", boiler_outline::kWaterCoolWall, {0, 0, 134, 289}, 5,
     {{20, 0}, {20, 150}, {10, 150}, {10, 0}}},
    {"superheater's last tooth", boiler_outline::kSuperHeater, {0, 0, 134, 289}, 9,
     {{30, 100}, {20, 0}, {10, 100}, {0, 0}}},
};

// Builds each example's outline and compares only the stretch the example names, so one long
// outline can serve several rows, each with its own start.
TEST(BoilerOutlines, WorkedExamples)
{
    for (const OutlineExample& example : kExamples) {
        SCOPED_TRACE(example.what);
        const Points outline = example.design.build(example.box);
        // The slice below would run past the end of a shorter outline. A failed ASSERT also leaves
        // the test, so the later examples do not run.
        ASSERT_LE(example.first + example.expected.size(), outline.size());
        EXPECT_EQ(Points(outline.begin() + example.first, outline.begin() + example.first + example.expected.size()),
                  example.expected);
    }
}

// The expected parts of one design. The order of the list counts as well, because parts are
// compared index by index.
struct ClassParts {
    const char* name;
    const BoilerOutlineDesign& design;
    // Drawing order, which need not be storage order: the control valve's part at point 0 comes
    // last here.
    std::vector<BoilerOutlinePart> drawingOrder;
};

// Makes count parts of equal size that follow each other without a gap. Run(13, 4, 3) starts at
// 13, 16, 19 and 22 and ends before 25, which is where the evaporator's next run begins.
std::vector<BoilerOutlinePart> Run(int first, int count, int size, Kind kind)
{
    std::vector<BoilerOutlinePart> parts;
    for (int i = 0; i < count; ++i) parts.push_back({first + i * size, size, kind});
    return parts;
}

// Appends the lists in argument order, since a fold over the comma operator runs from left to
// right. That order becomes the expected drawing order.
template <typename... Lists>
std::vector<BoilerOutlinePart> Joined(Lists... lists)
{
    std::vector<BoilerOutlinePart> all;
    (all.insert(all.end(), lists.begin(), lists.end()), ...);
    return all;
}

// Shared by three tests. The table is built on the first call and lives until the program ends, so
// the returned reference stays valid.
const std::vector<ClassParts>& PartsOfEveryClass()
{
    static const std::vector<ClassParts> classes = {
        {"control valve, its Bezier stored first and drawn last", boiler_outline::kAutoValve,
         {{13, 6, Kind::Polygon}, {19, 4, Kind::Polygon}, {23, 6, Kind::Polygon}, {29, 4, Kind::Polygon},
          {33, 4, Kind::Polygon}, {37, 12, Kind::Polygon}, {0, 13, Kind::Bezier}}},
        {"pump", boiler_outline::kPump, {{0, 5, Kind::Polygon}, {5, 5, Kind::Polygon}, {10, 13, Kind::Bezier}}},
        {"air blower", boiler_outline::kAirBlower, {{0, 19, Kind::Bezier}}},
        {"evaporator", boiler_outline::kEvaporator,
         Joined(Run(0, 1, 13, Kind::Bezier), Run(13, 4, 3, Kind::Polygon), Run(25, 9, 5, Kind::Polygon))},
        {"furnace", boiler_outline::kFurnace,
         {{0, 11, Kind::Polygon}, {11, 13, Kind::Polygon}, {24, 75, Kind::Polygon}}},
        {"attemperator", boiler_outline::kAttemperator, {{0, 7, Kind::Bezier}, {7, 9, Kind::Polygon}}},
        {"chimney", boiler_outline::kChimney, {{0, 5, Kind::Polygon}}},
        {"deaerator", boiler_outline::kDeaerator,
         {{0, 13, Kind::Bezier}, {13, 13, Kind::Bezier}, {26, 5, Kind::Polygon}, {31, 5, Kind::Polygon}}},
        {"boiler economizer", boiler_outline::kBoilerEconomizer, {{0, 75, Kind::Polygon}}},
        {"water-cooled wall", boiler_outline::kWaterCoolWall,
         Joined(Run(0, 1, 5, Kind::Polygon), Run(5, 11, 4, Kind::Polygon))},
        {"superheater", boiler_outline::kSuperHeater, {{0, 13, Kind::PointList}}},
    };
    return classes;
}

// Checks the part list against the table and against the number of points build really returns.
// The two must agree, because a part addresses the points by index.
TEST(BoilerOutlines, EachClassHasItsPointCountAndParts)
{
    for (const ClassParts& expected : PartsOfEveryClass()) {
        SCOPED_TRACE(expected.name);
        const BoilerOutlineDesign& design = expected.design;
        EXPECT_EQ(static_cast<int>(design.build(CRect(10, 20, 110, 220)).size()), design.pointCount);
        // The loop indexes both lists with the same i, so their lengths must match first.
        ASSERT_EQ(design.parts.size(), expected.drawingOrder.size());
        // Sums the part sizes. With the starts also matched to the table, a sum equal to
        // pointCount means the parts use up the whole outline: the pump gives 5 + 5 + 13 = 23.
        int covered = 0;
        for (std::size_t i = 0; i < design.parts.size(); ++i) {
            const BoilerOutlinePart& part = design.parts[i];
            const BoilerOutlinePart& want = expected.drawingOrder[i];
            EXPECT_EQ(part.first, want.first) << i;
            EXPECT_EQ(part.count, want.count) << i;
            EXPECT_EQ(part.kind, want.kind) << i;
            if (part.kind == Kind::Bezier) {
                // A chain of cubic Bezier curves has one start point and three more for each
                // curve, so 13 points are four curves and 19 are six.
                EXPECT_EQ(part.count % 3, 1) << i;
            }
            covered += part.count;
        }
        EXPECT_EQ(covered, design.pointCount);
    }
}

// With no width and no height every scaled offset is zero, leaving the box's corner. The corner is
// not the origin, so an outline that forgot to add it would fail, as would one with a fixed offset
// in it.
TEST(BoilerOutlines, AnEmptyBoxPutsEveryPointOnOneSpot)
{
    for (const ClassParts& expected : PartsOfEveryClass()) {
        SCOPED_TRACE(expected.name);
        const Points outline = expected.design.build(CRect(50, 60, 50, 60));
        // The expected list takes its length from the outline itself; the number of points is
        // checked in the test before.
        EXPECT_EQ(outline, Points(outline.size(), CPoint(50, 60)));
    }
}

// A negative width or height must give the exact mirror image, so offsets have to round alike on
// both sides of zero. An offset of 2.7 cut to 2 has to become -2, not -3.
TEST(BoilerOutlines, AnInvertedBoxMirrorsTheGridAndPercentOutlines)
{
    const BoilerOutlineDesign* mirrored[] = {&boiler_outline::kAirBlower,   &boiler_outline::kEvaporator,
                                             &boiler_outline::kFurnace,     &boiler_outline::kAttemperator,
                                             &boiler_outline::kChimney,     &boiler_outline::kDeaerator,
                                             &boiler_outline::kBoilerEconomizer, &boiler_outline::kWaterCoolWall,
                                             &boiler_outline::kSuperHeater};
    for (const BoilerOutlineDesign* design : mirrored) {
        // The point counts of these nine designs all differ, so the count is enough to tell which
        // one failed.
        SCOPED_TRACE(design->pointCount);
        const Points upright = design->build(CRect(200, 300, 290, 540));
        // Right left of left: mirrored through x = L; bottom above top:
        // through y = T.
        const Points leftwards = design->build(CRect(200, 300, 110, 540));
        // Top stays at 300 and the height turns from 240 to -240. A point 8 below the top, at 308,
        // moves to 292, which is 600 - 308.
        const Points upwards = design->build(CRect(200, 300, 290, 60));
        ASSERT_EQ(leftwards.size(), upright.size());
        ASSERT_EQ(upwards.size(), upright.size());
        for (std::size_t i = 0; i < upright.size(); ++i) {
            EXPECT_EQ(leftwards[i], CPoint(400 - upright[i].x, upright[i].y)) << i;
            EXPECT_EQ(upwards[i], CPoint(upright[i].x, 600 - upright[i].y)) << i;
        }
    }
    // The pump and the valve take the negative width and height as they are.
    EXPECT_EQ(boiler_outline::kPump.build(CRect(30, 30, 0, 0)).size(), 23u);
    // Only the number of points is checked for these two, not where they lie.
    EXPECT_EQ(boiler_outline::kAutoValve.build(CRect(30, 50, 0, 0)).size(), 49u);
}

} // namespace
