/*
 * Compares the outline points and lamp boxes computed for given rectangles with fixed integer
 * tables, so a change in rounding shows up as a failing row. No project or window is needed, since
 * the functions take just a rectangle.
 */
#include "workbench/diagram/shapes/NodeOutlines.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct OutlineCase {
    const char* name;
    std::function<std::vector<CPoint>(const CRect&)> outline;
    CRect rect;
    std::vector<CPoint> points;
};

TEST(NodeOutlinesTest, OutlinesFollowTheBoxWithTruncatedProducts)
{
    // Fractions are cut, not rounded: a height of 24 gives 19 and its middle 9, a height of 40
    // gives 32 and 16. Source and sink outlines repeat their first point to close.
    const std::vector<OutlineCase> cases = {
        {"source in the tool-box box", SourceOutline, {0, 0, 60, 24},
         {{0, 0}, {0, 19}, {27, 19}, {38, 9}, {27, 0}, {0, 0}}},
        {"sink in the tool-box box", SinkOutline, {0, 0, 60, 24},
         {{0, 9}, {10, 0}, {38, 0}, {38, 19}, {10, 19}, {0, 9}}},
        {"source in a square", SourceOutline, {0, 0, 40, 40},
         {{0, 0}, {0, 32}, {17, 32}, {25, 16}, {17, 0}, {0, 0}}},
        {"sink in a square", SinkOutline, {0, 0, 40, 40},
         {{0, 16}, {7, 0}, {25, 0}, {25, 32}, {7, 32}, {0, 16}}},
        {"source away from the origin", SourceOutline, {100, 200, 160, 224},
         {{100, 200}, {100, 219}, {127, 219}, {138, 209}, {127, 200}, {100, 200}}},
        {"tee", CornerOutline, {100, 50, 140, 90}, {{100, 50}, {140, 50}, {140, 90}, {100, 90}}},
    };
    for (const OutlineCase& c : cases) EXPECT_EQ(c.outline(c.rect), c.points) << c.name;
}

TEST(NodeOutlinesTest, LampSitsInTheLowerRightCornerAndNeverPassesAThirdOfTheWidth)
{
    struct LampCase {
        CRect box;
        CRect lamp;
    };
    // The lamp's side is the smaller of a third of the width and two thirds of the height: 60 by
    // 24 gives 16, 30 by 60 gives 10.
    const std::vector<LampCase> cases = {
        {{0, 0, 60, 24}, {39, 4, 55, 20}},
        {{0, 0, 60, 30}, {35, 5, 55, 25}},
        {{0, 0, 30, 60}, {18, 40, 28, 50}},
        {{0, 0, 12, 60}, {7, 46, 11, 50}},
        // A box given the wrong way round is normalised first.
        {{60, 24, 0, 0}, {39, 4, 55, 20}},
    };
    for (const LampCase& c : cases) EXPECT_EQ(SwitchLampRect(c.box), c.lamp) << c.box.left << "," << c.box.right;
}

} // namespace
