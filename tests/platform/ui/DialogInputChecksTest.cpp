#include "platform/ui/DialogInputChecks.h"

#include "platform/afx/Archive.h"
#include "platform/ui/NumberEdit.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A field takes a number a project file can store again, and nothing else;
// what it refuses is named in one message.
TEST(DialogInputChecksTest, AFieldTakesOnlyWhatAProjectFileStores)
{
    const struct {
        const char* text;
        std::optional<double> taken;
    } cases[] = {
        {" +2.5 ", 2.5},
        {"1e20", 1e20},
        {"1e30", kMaxStoredMagnitude},
        {"-1e30", -kMaxStoredMagnitude},
        {"1.0000000000000001e30", std::nullopt},
        {"1e308", std::nullopt},
        {"-1e31", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimal(c.text), c.taken) << c.text;
        ScriptedPrompts prompts;
        EXPECT_EQ(AcceptNumber("Kv", c.text), c.taken) << c.text;
        EXPECT_EQ(prompts.Messages().size(), c.taken ? 0u : 1u) << c.text;
    }
}

// A field refuses what lies outside its own range, or is no number, with a
// message naming that range: the field's ends within what a project file
// stores, never a range the field does not have.
TEST(DialogInputChecksTest, AFieldWithinARangeNamesItsOwnRangeWhenItRefuses)
{
    const struct {
        double lowest;
        double highest;
        const char* text;
        const char* message;
    } cases[] = {
        {0.0, kInfinity, "-1", "“Kv”的“-1”超出范围，请输入0到1e+30之间的数字！"},
        {0.0, kInfinity, "1e308", "“Kv”的“1e308”超出范围，请输入0到1e+30之间的数字！"},
        {0.0, kInfinity, "1e31", "“Kv”的“1e31”超出范围，请输入0到1e+30之间的数字！"},
        {-273.15, kInfinity, "-300", "“Kv”的“-300”超出范围，请输入-273.15到1e+30之间的数字！"},
        {0.0, 100.0, "100.5", "“Kv”的“100.5”超出范围，请输入0到100之间的数字！"},
        {0.0, 100.0, "1e308", "“Kv”的“1e308”超出范围，请输入0到100之间的数字！"},
        {0.0, 100.0, "-1e308", "“Kv”的“-1e308”超出范围，请输入0到100之间的数字！"},
        {0.0, 100.0, "inf", "“Kv”的“inf”不是数字，请输入0到100之间的数字！"},
        {0.0, 100.0, "", "“Kv”为空，请输入0到100之间的数字！"},
        {-kInfinity, kInfinity, "2e30", "“Kv”的“2e30”超出范围，请输入绝对值不超过1e+30的数字！"},
        {-kInfinity, kInfinity, "abc", "“Kv”的“abc”不是数字，请输入数字！"},
    };
    for (const auto& c : cases) {
        ScriptedPrompts prompts;
        EXPECT_EQ(AcceptNumberWithin("Kv", c.text, c.lowest, c.highest), std::nullopt) << c.text;
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.text;
        EXPECT_EQ(prompts.Messages()[0].text, CString(c.message)) << c.text;
    }
    ScriptedPrompts prompts;
    EXPECT_EQ(AcceptNumberWithin("Kv", "100", 0.0, 100.0), 100.0);
    EXPECT_EQ(AcceptNumberWithin("Kv", "0", 0.0, 100.0), 0.0);
    EXPECT_EQ(AcceptNumberWithin("Kv", "1e30", 0.0, kInfinity), kMaxStoredMagnitude);
    EXPECT_TRUE(prompts.Messages().empty());
}

// A whole-number field takes the whole numbers of its range; a field that
// clamps takes any number into its range. Either names its range when it
// refuses.
TEST(DialogInputChecksTest, WholeAndClampingFieldsTakeTheirRangeAndNameIt)
{
    const struct {
        const char* text;
        std::optional<double> whole;   // 0..200
        std::optional<double> clamped; // 0..100
        const char* wholeMessage;
    } cases[] = {
        {"150", 150.0, 100.0, nullptr},
        {" 0 ", 0.0, 0.0, nullptr},
        {"200", 200.0, 100.0, nullptr},
        {"201", std::nullopt, 100.0, "“页边距”的“201”超出范围，请输入0到200之间的整数！"},
        {"-1", std::nullopt, 0.0, "“页边距”的“-1”超出范围，请输入0到200之间的整数！"},
        {"1e308", std::nullopt, 100.0, "“页边距”的“1e308”超出范围，请输入0到200之间的整数！"},
        {"2.5", std::nullopt, 2.5, "“页边距”的“2.5”不是整数，请输入0到200之间的整数！"},
        {"abc", std::nullopt, std::nullopt, "“页边距”的“abc”不是整数，请输入0到200之间的整数！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        {
            ScriptedPrompts prompts;
            const std::optional<int> whole = AcceptWholeNumberWithin("页边距", c.text, 0, 200);
            EXPECT_EQ(whole.has_value(), c.whole.has_value());
            if (whole && c.whole) {
                EXPECT_EQ(*whole, *c.whole);
            }
            ASSERT_EQ(prompts.Messages().size(), c.wholeMessage ? 1u : 0u);
            if (c.wholeMessage) {
                EXPECT_EQ(prompts.Messages()[0].text, CString(c.wholeMessage));
            }
        }
        ScriptedPrompts prompts;
        EXPECT_EQ(AcceptNumberClamped("SP", c.text, 0.0, 100.0), c.clamped);
        ASSERT_EQ(prompts.Messages().size(), c.clamped ? 0u : 1u);
        if (!c.clamped) {
            EXPECT_EQ(prompts.Messages()[0].text, CString("“SP”的“abc”不是数字，请输入0到100之间的数字！"));
        }
    }
}

// Whatever number a field shows, its text is no longer than the longest a
// number field makes room for: the program's own figures keep their whole
// integer part only while it is short.
TEST(DialogInputChecksTest, EveryNumberTextFitsTheRoomOfANumberField)
{
    const std::size_t room = static_cast<std::size_t>(CNumberEdit().LongestText().size());
    for (const double value : {0.0, -1e30, 1e30, -9.87654321098765e29, 123456789012345.0, -1234567890123456.0,
                               -2.2250738585072014e-308, 4.9406564584124654e-324, -0.00012345678901234567}) {
        SCOPED_TRACE(value);
        EXPECT_LE(DecimalText(value).GetLength(), static_cast<int>(room)) << DecimalText(value).GetString();
        EXPECT_LE(ShortDecimalText(value).GetLength(), static_cast<int>(room)) << ShortDecimalText(value).GetString();
    }
    EXPECT_EQ(ShortDecimalText(1234567.0), "1234567");
    EXPECT_EQ(ShortDecimalText(-123456789012345.0), "-123456789012345");
    EXPECT_EQ(ShortDecimalText(1e30), "1e+30");
}

} // namespace
