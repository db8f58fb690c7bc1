/*
 * Pins the arithmetic of a chart axis, from decimal exponents and rounded tick steps to tick
 * positions and the mapping between world values and screen positions. An AxisMap takes its two
 * screen ends first, then its two world ends, and either pair may run downwards. ComputeTicks
 * turns such a map and a wanted count into parallel world and screen lists. Degenerate ranges have
 * fixed results too.
 */
#include "trend/AxisMap.h"
#include "trend/AxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(AxisScalingTest, DecimalExponentOfTheScaledEnds)
{
    // The sign is ignored and zero counts as exponent 0. 1000 is expected to give 2, although its
    // exact logarithm is 3.
    const std::pair<double, int> cases[] = {{0, 0},     {50, 1},     {100, 2},   {1000, 2}, {-250, 2},
                                            {0.5, -1},  {0.1, -1},   {0.05, -2}, {1, 0},    {9.99, 0}};
    for (const auto& [v, exponent] : cases)
        EXPECT_EQ(DecimalExponent(v), exponent) << v;
}

TEST(AxisScalingTest, NiceStepIsTheSmallestOneTwoFiveNotBelowTheWantedSpacing)
{
    struct Case {
        int n;
        double a;
        double b;
        double step;
    };
    // The wanted spacing is |b - a| / n: 1400 / 3 is about 467 and gives 500. The comparison is
    // exact, so 0.1 and 0.2 are widened from float; the double literals would differ.
    const Case cases[] = {
        {10, 0, 1, static_cast<double>(0.1f)}, {10, 0, 0.5, static_cast<double>(0.1f)},
        {4, 0, 0.6, static_cast<double>(0.2f)}, {4, 0, 1.2, 0.5},
        {3, 0, 3, 1.0},                         {2, 5, 1, 2.0},
        {1, 0, 7, 10.0},                        {3, 0, 1400, 500.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NiceTickStep(c.n, c.a, c.b), c.step) << c.n << " " << c.a << " " << c.b;
}

TEST(AxisScalingTest, TicksOfAValueWindowStopShortOfTheEndAsTheSinglePrecisionStepAccumulates)
{
    const AxisTicks ticks = ComputeTicks(AxisMap(400, 0, 0, 100), 10);
    // Fatal on a mismatch, because the loop below indexes ten entries.
    ASSERT_EQ(ticks.Count(), 10) << "no tick at 100";
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(ticks.world[i], 10.0 * i, 1e-5);
        EXPECT_NEAR(ticks.screen[i], 400 - 40.0 * i, 1e-4);
    }
    EXPECT_NEAR(ticks.WorldStep(), 10.0, 1e-5);
}

TEST(AxisScalingTest, TicksRunFromTheEndNearestTheWorldStartInEitherDirection)
{
    const AxisTicks falling = ComputeTicks(AxisMap(0, 100, 7, 2), 5);
    ASSERT_GT(falling.Count(), 0);
    EXPECT_EQ(falling.world.front(), 7.0);
    EXPECT_LT(falling.world.back(), falling.world.front());

    const AxisTicks narrow = ComputeTicks(AxisMap(0, 500, 120, 170), 12);
    ASSERT_GT(narrow.Count(), 0);
    EXPECT_NEAR(narrow.world.front(), 120.0, 1e-4);
    EXPECT_LE(narrow.world.back(), 170.0);
}

TEST(AxisScalingTest, EmptyNarrowAndUnboundedRanges)
{
    const AxisTicks empty = ComputeTicks(AxisMap(10, 90, 5, 5), 4);
    EXPECT_EQ(empty.Count(), 4) << "n ticks at the one value";
    for (int i = 0; i < empty.Count(); ++i) {
        EXPECT_EQ(empty.world[i], 5.0);
        EXPECT_EQ(empty.screen[i], 10.0);
    }
    // The wanted count is no upper limit: asking for one tick gives both ends here.
    EXPECT_EQ(ComputeTicks(AxisMap(0, 100, 0, 10), 1).Count(), 2) << "0 and 10 with a step of 10";
    EXPECT_EQ(ComputeTicks(AxisMap(0, 100, 0.31, 0.39), 1).Count(), 0) << "narrower than the step of 1";
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ComputeTicks(AxisMap(0, 100, 0, infinity), 5).Count(), 0);
    EXPECT_EQ(ComputeTicks(AxisMap(0, 100, std::nan(""), 1), 5).Count(), 0);
}

TEST(AxisScalingTest, AnEmptyRangeMapsToItsStart)
{
    const AxisMap emptyWorld(10, 90, 5, 5);
    EXPECT_EQ(emptyWorld.ToScreen(5), 10.0);
    // An empty world range has no slope to divide by, so every value lands on the screen start.
    EXPECT_EQ(emptyWorld.ToScreen(1e9), 10.0);
    EXPECT_EQ(emptyWorld.ToPixel(-3), 10);
    EXPECT_EQ(emptyWorld.ToWorld(50), 5.0);

    const AxisMap emptyScreen(20, 20, 0, 50);
    EXPECT_EQ(emptyScreen.ToScreen(25), 20.0);
    EXPECT_EQ(emptyScreen.ToWorld(60), 0.0);

    const AxisMap upward(400, 0, 0, 100);
    EXPECT_EQ(upward.ToPixel(50), 200);
    // Unclamped, 1e300 would be far outside the range of an int.
    EXPECT_EQ(upward.ToPixel(1e300), -1000000) << "far values stay drawable";
    EXPECT_EQ(upward.ToWorld(0), 100.0);
}

} // namespace
