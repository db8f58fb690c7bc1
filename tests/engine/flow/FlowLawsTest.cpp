/*
 * Pins the formulas for valves, pumps and compressors by calling them directly with numbers,
 * without an engine or a fixture. Most tests run a table of inputs and expected results, in which
 * ordinary working points stand beside the limits: shut, zero, negative, NaN and overflow. The
 * characteristic's factor is tested first, as the valve resistance takes such a factor as an
 * argument.
 */
#include "engine/flow/FlowLaws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace flow;

namespace {

struct CharacteristicCase {
    const char* characteristic;
    double opening;
    double factor;
};

TEST(ValveCharacteristic, FactorsOfTheFourCharacteristics)
{
    // The parabolic rows follow 0.02 · (1 + 6.071 · opening)²: at 0.5 the bracket is 4.0355 and
    // the factor about 0.3257. The equal percentage row is 50 to the power -0.4, about 0.2091.
    const CharacteristicCase cases[] = {
        {kLinearCharacteristic, 0.5, 0.5},
        {kQuickOpeningCharacteristic, 0.5, 0.75},
        {kEqualPercentageCharacteristic, 0.5, 1.0 / std::pow(50.0, 0.4)},
        {kParabolicCharacteristic, 0.5, 0.02 * 4.0355 * 4.0355},
        {kParabolicCharacteristic, 0.9998, 0.02 * 7.0697858 * 7.0697858},
        {"蝶阀", 0.3, 0.3}, // unknown text: linear
        {"", 0.7, 0.7},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ValveCharacteristicFactor(c.characteristic, c.opening), c.factor, 1e-9)
            << c.characteristic << " at " << c.opening;
    // Plain decimals, so that a slip in the expressions of the table above shows up too.
    EXPECT_NEAR(ValveCharacteristicFactor(kEqualPercentageCharacteristic, 0.5), 0.2091, 1e-4);
    EXPECT_NEAR(ValveCharacteristicFactor(kParabolicCharacteristic, 0.5), 0.3257, 1e-4);
    EXPECT_NEAR(ValveCharacteristicFactor(kParabolicCharacteristic, 0.9998), 0.99964, 1e-5);
}

TEST(ValveCharacteristic, ShutAndFullyOpenAreExactForEveryCharacteristic)
{
    for (const char* characteristic : {kLinearCharacteristic, kQuickOpeningCharacteristic,
                                       kEqualPercentageCharacteristic, kParabolicCharacteristic}) {
        EXPECT_EQ(ValveCharacteristicFactor(characteristic, 0.0), 0.0) << characteristic;
        EXPECT_EQ(ValveCharacteristicFactor(characteristic, 1e-11), 0.0) << characteristic;
        EXPECT_EQ(ValveCharacteristicFactor(characteristic, 1.0), 1.0) << characteristic;
        EXPECT_EQ(ValveCharacteristicFactor(characteristic, 0.99995), 1.0) << characteristic;
    }
}

TEST(ValveResistanceLaw, OneOverCapacityElseBlocked)
{
    EXPECT_DOUBLE_EQ(ValveResistance(1.0, 1.0, 100.0), 0.01);
    // The factor enters once, 1 / (0.5 · 100) = 0.02; multiplying by the opening as well would
    // give 0.04.
    EXPECT_DOUBLE_EQ(ValveResistance(0.5, 0.5, 100.0), 0.02);
    EXPECT_EQ(ValveResistance(0.0, 0.0, 100.0), kBlockedResistance);
    EXPECT_EQ(ValveResistance(0.5, 0.5, 0.0), kBlockedResistance);
    // A parabolic valve driven to the opening where its factor vanishes.
    EXPECT_EQ(ValveResistance(-1.0 / 6.071, 0.0, 100.0), kBlockedResistance);
    // Every ordered comparison with NaN is false, so a check that only looks for a capacity of
    // zero or less would let it through.
    EXPECT_EQ(ValveResistance(0.5, std::numeric_limits<double>::quiet_NaN(), 100.0), kBlockedResistance);
}

TEST(PumpHead, AffinityLawClampsTheSpeedAndNeverDividesByZero)
{
    struct Case {
        double ratedHead, ratedFrequency, frequency, head;
    };
    // Head goes with the square of the speed ratio: 6 · (25 / 50)² = 1.5 m. Squaring loses the
    // sign, so without the clamp -10 Hz would give 0.24 m instead of none.
    const Case cases[] = {
        {6.0, 50.0, 25.0, 1.5},  // 14700 Pa
        {6.0, 50.0, 60.0, 6.0},  // clamped to the rated speed: 58800 Pa
        {6.0, 50.0, -10.0, 0.0}, // clamped to standstill
        {6.0, 50.0, 50.0, 6.0},
        {0.0, 50.0, 25.0, 0.0},
        {6.0, 0.0, 25.0, 0.0},   // rated frequency 0: no head
        {6.0, -50.0, 25.0, 0.0},
        {6.0, 50.0, std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AffinityHead(c.ratedHead, c.ratedFrequency, c.frequency), c.head)
            << c.ratedHead << " m, " << c.ratedFrequency << " Hz rated, at " << c.frequency << " Hz";
    EXPECT_DOUBLE_EQ(kPascalPerMetreOfHead * AffinityHead(6.0, 50.0, 25.0), 14700.0);
}

TEST(CompressorLaw, RiseOnTheGaugePressureLimitedToTheMaximum)
{
    struct Case {
        double inlet, ratio, stages, maxIncrease, rise;
    };
    // The rise is (ratio^stages - 1) times the inlet's pressure above 101325 Pa: two stages give
    // (9 - 1) · 1e5 = 800000. The last two rows differ on purpose: a NaN power adds nothing,
    // whereas an overflowing one ends at the maximum.
    const Case cases[] = {
        {201325.0, 3.0, 1.0, 1013250.0, 200000.0},  // 3 · 1e5 - 1e5
        {101325.0, 3.0, 1.0, 1013250.0, 0.0},       // at ambient: no rise
        {90000.0, 3.0, 1.0, 1013250.0, 0.0},        // below ambient
        {201325.0, 3.0, 3.0, 1013250.0, 1013250.0}, // (27 - 1) · 1e5 limited
        {201325.0, 3.0, 2.0, 1013250.0, 800000.0},
        {201325.0, 3.0, 1.0, 0.0, 0.0},             // a maximum of 0 adds nothing
        {201325.0, 0.5, 1.0, 1013250.0, 0.0},       // a ratio below 1 never lowers
        {201325.0, -3.0, 0.5, 1013250.0, 0.0},      // NaN power
        {201325.0, 3.0, 1e6, 1013250.0, 1013250.0}, // overflowing power
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CompressorPressureIncrease(c.inlet, c.ratio, c.stages, c.maxIncrease), c.rise)
            << c.inlet << " Pa, ratio " << c.ratio << ", " << c.stages << " stages";
}

TEST(CompressorLaw, DischargeTemperatureInCelsiusBetweenInletAndMaximum)
{
    const double compressed = std::pow(3.0, 1.0 - 1.0 / 1.3) * 30.0;
    EXPECT_NEAR(compressed, 38.66, 0.01); // "about 38.6"
    struct Case {
        double inlet, ratio, exponent;
        bool compressing;
        double maxTemperature, result;
    };
    // The result is held between the inlet temperature and the maximum. At 120 ℃ the power would
    // give about 154.6, cut to 120; a ratio of 0.5 would give about 25.6, raised to the inlet's
    // 30.
    const Case cases[] = {
        {30.0, 3.0, 1.3, true, 100.0, compressed},
        {30.0, 3.0, 1.3, true, 35.0, 35.0},
        {120.0, 3.0, 1.3, true, 120.0, 120.0},
        {30.0, 3.0, 1.3, false, 100.0, 30.0}, // stopped: passes the inlet temperature
        {30.0, 3.0, 0.0, true, 100.0, 30.0},  // n = 0
        {30.0, 0.5, 1.3, true, 100.0, 30.0},  // never below the inlet
        {30.0, -3.0, 1.3, true, 100.0, 30.0}, // NaN power
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CompressorDischargeTemperature(c.inlet, c.ratio, c.exponent, c.compressing,
                                                        c.maxTemperature),
                         c.result)
            << c.inlet << " ℃, ratio " << c.ratio << ", n " << c.exponent << ", max " << c.maxTemperature;
}

} // namespace
