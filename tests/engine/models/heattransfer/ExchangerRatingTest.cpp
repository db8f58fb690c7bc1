/*
 * Checks the exchanger rating formulas against closed-form values worked by hand, including their
 * limits at zero, clamped and balanced inputs.
 */
#include "engine/models/heattransfer/ExchangerRating.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace equipment;

TEST(ExchangerRatingTest, EffectivenessOfBothArrangementsWithinItsBounds)
{
    struct Case {
        double ntu, cr;
        bool counterCurrent;
        double expected;
    };
    const double e = std::exp(-1.0 * (1.0 - 0.5));
    const Case cases[] = {
        {1.0, 0.5, true, (1.0 - e) / (1.0 - 0.5 * e)},
        {1.0, 0.5, false, (1.0 - std::exp(-1.5)) / 1.5},
        // Balanced rates: NTU / (NTU + 1), at most 5/6 with the NTU clamp.
        {2.0, 1.0 - 1e-6, true, 2.0 / 3.0},
        {ClampedTransferUnits(1e9, 1.0), 1.0, true, 5.0 / 6.0},
        {0.0, 0.3, true, 0.0},
    };
    // At 1e-12 the row with cr 1 - 1e-6 passes only if treated as balanced; the unequal-rate
    // formula would be about 2e-7 off 2/3.
    for (const Case& c : cases)
        EXPECT_NEAR(ExchangerEffectiveness(c.ntu, c.cr, c.counterCurrent), c.expected, 1e-12)
            << c.ntu << " " << c.cr << " " << c.counterCurrent;
    EXPECT_EQ(ClampedTransferUnits(-3.0, 1.0), 0.0);
}

TEST(ExchangerRatingTest, AFilmWithoutFlowOrCoefficientStillConducts)
{
    EXPECT_EQ(FilmCoefficient(1000.0, 0.0), 0.1);
    EXPECT_EQ(FilmCoefficient(0.0, 5.0), 0.1);
    // The 0.1 is added to the coefficient, not a lower bound on it.
    EXPECT_EQ(FilmCoefficient(1000.0, 5.0), 1000.1);
    // Each 0.1 film resists 10, and the rest adds 2.
    EXPECT_DOUBLE_EQ(OverallCoefficient(0.1, 0.1, 1.0, 1.0), 1.0 / 22.0);
    EXPECT_EQ(OverallCoefficient(0.0, 0.1, 1.0, 1.0), 0.0);
}

} // namespace
