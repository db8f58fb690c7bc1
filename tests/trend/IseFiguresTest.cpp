/*
 * Checks the control figures computed from a series of samples and a set value against a table of
 * expected results. Each row runs ComputeIse and ComputeDecay on one IseFigures object and then
 * compares its fields. Figures that a series can't give hold kNoValue or kNoCount.
 */
#include "trend/IseFigures.h"

#include <gtest/gtest.h>

namespace {

TEST(IseFiguresTest, FiguresOfTheStretchBetweenTheValueLines)
{
    constexpr double kNone = IseFigures::kNoValue;
    constexpr int kNoCount = IseFigures::kNoCount;
    // For {1, 3, 2} and set value 2 the squared errors sum to 1 + 1 + 0 = 2, the overshoot is 3 -
    // 2 = 1 and the peak time is 2, counting samples from 1. For {1, 2} and 3 the overshoot is
    // negative: 2 - 3 = -1.
    struct Case {
        std::vector<double> samples;
        double setValue;
        IseFigures expected;
    };
    // ise, overshoot, settling time, peak time, decay ratio, period.
    const Case cases[] = {
        {{1, 3, 2}, 2, {2, 1, 3, 2, kNone, 3}},
        {{4, 1}, 0, {17, 4, 2, 1, 4, 2}},
        {{}, 0, {kNone, kNone, kNoCount, kNoCount, kNone, kNoCount}},
        {{5}, 1, {16, 4, 1, 1, kNone, kNoCount}},
        {{2, 5, 5}, 1, {33, 4, 3, 2, 0.25, 3}},
        {{1, 2}, 3, {5, -1, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        IseFigures figures;
        figures.ComputeIse(c.samples, c.setValue);
        figures.ComputeDecay(c.samples, c.setValue);
        const testing::Message which = testing::Message() << c.samples.size() << " samples, r " << c.setValue;
        EXPECT_DOUBLE_EQ(figures.ise, c.expected.ise) << which;
        EXPECT_DOUBLE_EQ(figures.overshoot, c.expected.overshoot) << which;
        EXPECT_EQ(figures.settlingTime, c.expected.settlingTime) << which;
        EXPECT_EQ(figures.peakTime, c.expected.peakTime) << which;
        EXPECT_DOUBLE_EQ(figures.decayRatio, c.expected.decayRatio) << which;
        EXPECT_EQ(figures.oscillationPeriod, c.expected.oscillationPeriod) << which;
    }
}

} // namespace
