/*
 * Runs tables of inputs through the functions that read a cell's text as a number, show it in a
 * column's format and parse a column's drop-down list. Reading is more lenient than formatting:
 * "12abc" reads as 12, but "1.2x" is shown unformatted.
 */
#include "platform/grid/GridCellText.h"
#include "platform/grid/GridComboList.h"

#include <gtest/gtest.h>

namespace {

TEST(GridCellValue, ReadsTheLeadingDecimalNumberOrZero)
{
    // Texts such as "inf", which the C library's strtod accepts, must give 0 here; "0x10" stops
    // after its leading 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"  -3", -3.0}, {"+4", 4.0}, {".5", 0.5}, {"1e3", 1000.0}, {"12abc", 12.0},
        {"abc", 0.0},   {"", 0.0},      {"inf", 0.0}, {"nan", 0.0}, {"0x10", 0.0},  {"-", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GridCellValue(c.text), c.value) << c.text;
}

TEST(FormatGridCell, ShowsNumbersInTheColumnFormat)
{
    // A 0 in the format forces a digit and a # allows one, so 2 is "2.0" under "#0.0#". A value
    // that rounds to zero loses its minus sign.
    const struct {
        const char* format;
        const char* text;
        const char* shown;
    } cases[] = {
        {"#%", "0.5", "50%"},
        {"#%", "0.123", "12%"},
        {"#%", "0", "0%"},
        {"#0.00%", "0.12345", "12.35%"},
        {"#0", "2.6", "3"},
        {"#0.00", "1", "1.00"},
        {"#0.00", "-0.001", "0.00"},
        {"#0.##", "1.5", "1.5"},
        {"#0.##", "2", "2"},
        {"#0.0#", "2", "2.0"},
        // What is no number, or no format, stays as it was typed.
        {"#%", "abc", "abc"},
        {"#%", "1.2x", "1.2x"},
        {"#0", "", ""},
        {"", "0.5", "0.5"},
        {"yyyy-mm-dd", "0.5", "0.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGridCell(c.format, c.text), CString(c.shown)) << c.format << " " << c.text;
}

TEST(GridComboList, ParsesTheColumnList)
{
    using Kind = CGridComboList::Kind;
    EXPECT_EQ(CGridComboList::Parse("").kind, Kind::Text);
    EXPECT_EQ(CGridComboList::Parse("...").kind, Kind::Button);

    const CGridComboList fixed = CGridComboList::Parse("IN|OUT");
    EXPECT_EQ(fixed.kind, Kind::List);
    EXPECT_EQ(fixed.items, (std::vector<CString>{"IN", "OUT"}));
    EXPECT_FALSE(fixed.typingAllowed);

    // The leading bar allows free typing, and the empty item between the two bars is dropped.
    const CGridComboList open = CGridComboList::Parse("|大于|小于||无");
    EXPECT_EQ(open.items, (std::vector<CString>{"大于", "小于", "无"}));
    EXPECT_TRUE(open.typingAllowed);
}

} // namespace
