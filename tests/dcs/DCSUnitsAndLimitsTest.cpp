/*
 * Checks the text and unit helpers behind the DCS displays: conversion between units, the printed
 * form of limits, and the list of units offered for a value. The unit list can be looked up in
 * three ways, by the unit on display, by the item's own unit or by the tag, and each lookup has
 * its own spelling rules.
 */
#include "dcs/DCSUnits.h"
#include "dcs/DataInstrumentUnits.h"
#include "dcs/ValueLimitText.h"

#include <gtest/gtest.h>

TEST(ConvertUnit, PressuresAndMassFlowsOthersUnchanged)
{
    struct Case {
        const char* from;
        const char* to;
        double value;
        double expected;
    };
    // Pa to KPa divides by 1000, so 123456 gives 123.456, and kg/s to kg/h multiplies by 3600, so
    // 2 gives 7200. The last four rows return 7 untouched: kPa is not KPa, a pressure cannot
    // become a flow, and equal or empty units need no factor.
    const Case cases[] = {
        {"Pa", "KPa", 123456, 123.456},   {"KPa", "Pa", 1.5, 1500},       {"Pa", "MPa", 2500000, 2.5},
        {"MPa", "Pa", 0.1, 100000},       {"KPa", "MPa", 250, 0.25},       {"MPa", "KPa", 1.2, 1200},
        {"kg/s", "kg/h", 2, 7200},        {"kg/h", "kg/s", 7200, 2},       {"kPa", "Pa", 7, 7},
        {"Pa", "kg/h", 7, 7},             {"KPa", "KPa", 7, 7},            {"", "%", 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ConvertUnit(c.from, c.to, c.value), c.expected) << c.from << " -> " << c.to;
}

TEST(ValueLimitText, SignedFourDecimalsAndInfiniteEnds)
{
    // The sign is part of the text, so zero prints with a plus on both the high and the low side.
    EXPECT_EQ(HighLimitText(1e20), "+∞");
    EXPECT_EQ(HighLimitText(100), "+100.0000");
    EXPECT_EQ(HighLimitText(0), "+0.0000");
    EXPECT_EQ(HighLimitText(-2.5), "-2.5000");
    EXPECT_EQ(LowLimitText(-1e20), "-∞");
    EXPECT_EQ(LowLimitText(-5), "-5.0000");
    EXPECT_EQ(LowLimitText(0), "+0.0000");
}

TEST(DataInstrumentUnits, OfferedByTheShownUnitTheItemsUnitOrTheTagsFirstLetter)
{
    using Units = std::vector<CString>;
    const Units flow{"kg/s", "kg/h"};
    const Units pressure{"Pa", "KPa", "MPa"};
    const Units temperature{"degC"};
    const Units other{"%"};
    EXPECT_EQ(UnitsForDisplayUnit("kg/h"), flow);
    EXPECT_EQ(UnitsForDisplayUnit("MPa"), pressure);
    EXPECT_EQ(UnitsForDisplayUnit("degC"), temperature);
    EXPECT_EQ(UnitsForDisplayUnit("℃"), temperature);
    // The display lookup takes degC and ℃ but not C, while the item lookup takes C but not degC.
    // Unmatched text falls back to the percent list.
    EXPECT_EQ(UnitsForDisplayUnit("C"), other);
    EXPECT_EQ(UnitsForDisplayUnit(""), other);
    EXPECT_EQ(UnitsForItemUnit("kg/s"), flow);
    EXPECT_EQ(UnitsForItemUnit("C"), temperature);
    EXPECT_EQ(UnitsForItemUnit("degC"), other);
    EXPECT_EQ(UnitsForItemUnit("kPa"), other) << "compared with case";
    EXPECT_EQ(UnitsForTag("FIC101"), flow);
    EXPECT_EQ(UnitsForTag("PI1"), pressure);
    EXPECT_EQ(UnitsForTag("TI1"), temperature);
    EXPECT_EQ(UnitsForTag("fi1"), other);
    EXPECT_EQ(UnitsForTag(""), other);
}
