#include "platform/ui/DialogInputChecks.h"

#include "platform/afx/Archive.h"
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

TEST(DialogInputChecksTest, AFieldWithinARangeNamesTheRangeItRefuses)
{
    const struct {
        double lowest;
        double highest;
        const char* text;
        const char* message;
    } cases[] = {
        {0.0, kInfinity, "-1", "“Kv”的“-1”超出范围，请输入不小于0的数字！"},
        {-273.15, kInfinity, "-300", "“Kv”的“-300”超出范围，请输入不小于-273.15的数字！"},
        {0.0, 100.0, "100.5", "“Kv”的“100.5”超出范围，请输入0到100之间的数字！"},
        {-kInfinity, kInfinity, "2e30", "“Kv”的“2e30”超出范围，请输入绝对值不超过1e+30的数字！"},
        {0.0, kInfinity, "1e31", "“Kv”的“1e31”超出范围，请输入不小于0的数字！"},
        {0.0, kInfinity, "abc", "“Kv”的“abc”不是数字，请输入数字！"},
    };
    for (const auto& c : cases) {
        ScriptedPrompts prompts;
        EXPECT_EQ(AcceptNumberWithin("Kv", c.text, c.lowest, c.highest), std::nullopt) << c.text;
        ASSERT_EQ(prompts.Messages().size(), 1u) << c.text;
        EXPECT_EQ(prompts.Messages()[0].text, CString(c.message)) << c.text;
    }
    ScriptedPrompts prompts;
    EXPECT_EQ(AcceptNumberWithin("Kv", "100", 0.0, 100.0), 100.0);
    EXPECT_EQ(AcceptNumberWithin("Kv", "1e30", 0.0, kInfinity), kMaxStoredMagnitude);
    EXPECT_TRUE(prompts.Messages().empty());
}

} // namespace
