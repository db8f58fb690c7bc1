// What a live shape gathers at its step to tell whether its drawing changed,
// and the text it shows of a number: both as exact as the simple way
// (a whole string, printf), however short or long.

#include "platform/diagramkit/FOLiveShape.h"
#include "platform/diagramkit/FOShownNumber.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Printed(double value, int decimals)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

TEST(ShownNumber, IsWhatPrintfWrites)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0,      -0.0,    0.005,   0.015,   0.125,  2.675,    -2.675, 1.0 / 3.0, 85.127,
                             -1e-9,    9.995,   99.995,  1e20,    -1e20,  1e300,    DBL_MAX, -DBL_MAX, DBL_MIN,
                             DBL_TRUE_MIN, 4503599627370495.5, inf, -inf, nan, -nan};
    for (int decimals : {0, 2, 4}) {
        for (double value : values)
            EXPECT_EQ(std::string(FOFixedText(value, decimals).GetString()), Printed(value, decimals))
                << "value " << value << ", " << decimals << " decimals";
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int n = 0; n < 20000; ++n) {
        const double value = std::ldexp(mantissa(random), 3 * exponent(random));
        ASSERT_EQ(std::string(FOFixedText(value, 2 + n % 3).GetString()), Printed(value, 2 + n % 3)) << value;
    }
}

// A value that changes in any bit is written again, one that does not is
// kept: -0 after 0 shows its sign, a NaN after a NaN stays one.
TEST(ShownNumber, FollowsEveryChangeOfTheValue)
{
    CFOShownNumber shown(2);
    EXPECT_EQ(shown.Text(), CString());
    const struct {
        double value;
        const char* text;
    } steps[] = {{0.0, "0.00"},     {-0.0, "-0.00"},     {-0.0, "-0.00"},    {27.114999, "27.11"},
                 {27.115001, "27.12"}, {27.115001, "27.12"}, {std::nan(""), "nan"}, {1.0, "1.00"}};
    for (const auto& step : steps) {
        EXPECT_EQ(shown.Of(step.value), CString(step.text)) << step.value;
        EXPECT_EQ(shown.Text(), CString(step.text));
    }
}

// States are equal only when every part is, whether they fit in the state
// or reach past it.
TEST(DrawnState, IsEqualOnlyWhenEveryPartIs)
{
    const auto state = [](const std::string& text, int number) {
        CDrawnState drawn;
        drawn << CString(text) << number << 1.5;
        return drawn;
    };
    for (std::size_t length : {0U, 10U, 50U, 51U, 52U, 63U, 64U, 65U, 200U}) {
        const std::string text(length, 'x');
        SCOPED_TRACE(length);
        EXPECT_TRUE(state(text, 3) == state(text, 3));
        EXPECT_FALSE(state(text, 3) == state(text, 4));
        if (length > 0) {
            std::string other = text;
            other.back() = 'y';
            EXPECT_FALSE(state(text, 3) == state(other, 3));
        }
        // A part's end is part of it: "ab" then "c" is not "a" then "bc".
        CDrawnState split;
        split << CString(text + "ab") << CString("c");
        CDrawnState moved;
        moved << CString(text + "a") << CString("bc");
        EXPECT_FALSE(split == moved);
    }
}

} // namespace
