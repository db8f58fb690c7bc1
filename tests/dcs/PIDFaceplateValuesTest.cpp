/*
 * Exercises the values behind a PID faceplate without opening a window. Entries and choices go in
 * through ApplyEntry, ChooseMode and ChooseSource, and the results are read from the record, the
 * alarm component and the display getters. The values object works directly on that record and
 * component, and Refresh picks up what was changed in them from outside. Process values are shown
 * in the display unit and written back in the record's PVUnit.
 */
#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/PIDFaceplateValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class Alarms : public CBaseComponentWithAlarm {
public:
    // The clamping rows below depend on these defaults: high-high alarm 100, high alarm 95 and low
    // alarm -3.
    Alarms() { SetInstrumentLimitDefaults(); }
};

// A faceplate over a record in Pa shown in KPa, its SP range 0..200 KPa.
class PIDFaceplateValuesTest : public testing::Test {
protected:
    PIDFaceplateValuesTest()
    {
        record.PVUnit = "Pa";
        record.PVHigh = 200000;
        record.PVLow = 0;
        record.SP = 100000;
        // The values member is constructed before this body runs, so it has to read the record
        // again once the unit and range are set.
        values.Refresh();
    }

    PIDModuleParameters record;
    Alarms alarms;
    // Declared last because it refers to the two members above: it is built after them and
    // destroyed before them.
    CPIDFaceplateValues values{record, alarms, "KPa"};
};

} // namespace

TEST_F(PIDFaceplateValuesTest, ShowsTheRecordInTheDisplayUnitAndWritesEntriesBackInPVUnit)
{
    record.PV = 101300;
    record.OP = 42.126;
    record.SP = 37899.9;
    values.Refresh();
    EXPECT_EQ(values.GetPVText(), "101.30");
    EXPECT_EQ(values.GetManualText(), "42.13");
    // 37899.9 Pa is 37.8999 KPa, which rounding would show as 37.900. The PV and MAN texts are
    // rounded instead, 42.126 to 42.13.
    EXPECT_EQ(values.GetDisplayedSP(), 37.899) << "cut, not rounded, to three decimals";
    EXPECT_EQ(values.GetSPHigh(), 200.0);

    values.ApplyEntry(PIDEntry::SetPoint, 120);
    EXPECT_DOUBLE_EQ(record.SP, 120000.0);
    EXPECT_EQ(record.SettingsChanged, 1);
    // The shown SP is the record's of this refresh (the loop in manual
    // moves it to the PV).
    record.SP = 50000;
    values.Refresh();
    EXPECT_EQ(values.GetDisplayedSP(), 50.0);
}

TEST_F(PIDFaceplateValuesTest, ClampedEntriesStayInsideTheirBounds)
{
    struct Case {
        PIDEntry entry;
        double entered;
        double shown;
    };
    // Neighbouring alarm limits bound each other. A high alarm of 120 stops at the high-high limit
    // 100 and one of -4 at the low limit -3, while a high-high alarm of 50 is lifted to the high
    // limit 95.
    const Case cases[] = {
        {PIDEntry::SetPoint, 250, 200},
        {PIDEntry::SetPoint, -5, 0},
        {PIDEntry::IntegralTime, -1, 0},
        {PIDEntry::DerivativeTime, -0.5, 0},
        {PIDEntry::HighAlarm, 120, 100},
        {PIDEntry::HighAlarm, -4, -3},
        {PIDEntry::HighHighAlarm, 50, 95},
        {PIDEntry::LowAlarm, 99, 95},
        {PIDEntry::LowLowAlarm, 0, -3},
        {PIDEntry::Hysteresis, -1, 0},
        {PIDEntry::SetPointLow, 300, 200},
        // The bar range is taken as entered.
        {PIDEntry::BarHigh, -50, -50},
    };
    for (const Case& c : cases) {
        Alarms fresh;
        // Only the alarm limits are reset for each row; the record keeps its changes. The
        // SetPointLow row narrows the set point range to 200..200, so rows that need the range
        // 0..200 must stand before it.
        alarms = fresh;
        values.Refresh();
        values.ApplyEntry(c.entry, c.entered);
        values.Refresh();
        EXPECT_DOUBLE_EQ(values.DescribeEntry(c.entry).start, c.shown)
            << values.DescribeEntry(c.entry).title << " " << c.entered;
    }
    EXPECT_EQ(record.TI, 0.0);
    EXPECT_EQ(record.TD, 0.0);
}

TEST_F(PIDFaceplateValuesTest, GainEntryKeepsTheGainPositiveAndTheSignInTheAction)
{
    values.ApplyEntry(PIDEntry::Gain, -2.5);
    // The shown gain is the stored gain times the negated action sign: 2.5 with sign 1 reads
    // -2.500. An entry of zero counts as not negative and gives sign -1.
    EXPECT_EQ(record.Gain, 2.5);
    EXPECT_EQ(record.ActionSign, 1);
    EXPECT_EQ(values.GetGainText(), "-2.500");
    values.Refresh();
    EXPECT_EQ(values.GetGainText(), "-2.500");
    values.ApplyEntry(PIDEntry::Gain, 0);
    EXPECT_EQ(record.ActionSign, -1);
    values.Refresh();
    EXPECT_EQ(values.GetGainText(), "0.000");
    // A record read from a damaged file may hold any action sign.
    record.ActionSign = std::numeric_limits<int>::min();
    record.Gain = 1.0;
    values.Refresh();
    // The smallest int has no positive counterpart in int, so the sign must be negated as a double
    // to reach 2147483648.
    EXPECT_EQ(values.GetGainText(), "2147483648.000");
}

TEST_F(PIDFaceplateValuesTest, ManualIsEnteredOnlyInManualAndFollowsItsLimits)
{
    record.Mode = 0;
    values.Refresh();
    EXPECT_FALSE(values.CanEnter(PIDEntry::Manual));
    values.ApplyEntry(PIDEntry::Manual, 30);
    // An entry refused in automatic mode leaves both the output and the changed flag alone.
    EXPECT_EQ(record.OP, 0.0);
    EXPECT_EQ(record.SettingsChanged, 0);

    values.ChooseMode(CPIDFaceplateValues::kModeManual);
    EXPECT_EQ(record.Mode, 1);
    values.ApplyEntry(PIDEntry::Manual, 130);
    EXPECT_EQ(record.OP, 100.0);
    values.ApplyEntry(PIDEntry::ManualHigh, 60);
    // Lowering the limit to 60 also pulls the output down from 100, in the record and in the text,
    // without a Refresh.
    EXPECT_EQ(record.OPHigh, 60.0);
    EXPECT_EQ(record.OP, 60.0) << "MAN follows a lower output limit";
    EXPECT_EQ(values.GetManualText(), "60.00");
    values.ApplyEntry(PIDEntry::ManualLow, 80);
    EXPECT_EQ(record.OPLow, 60.0) << "the low limit stays below the high one";
}

TEST_F(PIDFaceplateValuesTest, SetPointLimitsMoveTheShownSetPointInside)
{
    values.ApplyEntry(PIDEntry::SetPointHigh, 80);
    EXPECT_EQ(values.GetDisplayedSP(), 80.0);
    EXPECT_DOUBLE_EQ(record.PVHigh, 80000.0);
    // The set point was 100 KPa. The new limit of 80 cuts the shown value, and the record must
    // follow at once, or the loop would go on controlling to 100000 Pa.
    EXPECT_DOUBLE_EQ(record.SP, 80000.0) << "the loop gets the set point shown";
    values.Refresh();
    EXPECT_EQ(values.GetDisplayedSP(), 80.0);
    values.ApplyEntry(PIDEntry::SetPointLow, 90);
    // A low limit of 90 would pass the high limit of 80, so it stops there.
    EXPECT_EQ(values.GetSPLow(), 80.0);
    EXPECT_DOUBLE_EQ(record.PVLow, 80000.0);
}

TEST_F(PIDFaceplateValuesTest, CascadeLeavesTheModeBoxAloneUntilTheSourceIsInternal)
{
    record.Mode = 2;
    record.SPLinked = true;
    values.Refresh();
    // Cascade is mode 2 in the record, but the mode box has no entry for it and shows automatic
    // with an external source. Refresh must not write that substitute back, which the check on
    // record.Mode covers.
    EXPECT_EQ(values.GetModeIndex(), CPIDFaceplateValues::kModeAuto);
    EXPECT_EQ(values.GetSourceIndex(), CPIDFaceplateValues::kSourceExternal);
    EXPECT_FALSE(values.OffersModeChoice());
    EXPECT_EQ(record.Mode, 2);

    // The control logic moved the set point meanwhile: the record keeps it.
    record.SP = 150000;
    // The faceplate still shows 100 KPa from the last Refresh. Leaving cascade must take over the
    // record's 150000 Pa, not write the older shown value into the loop.
    values.ChooseSource(CPIDFaceplateValues::kSourceInternal);
    EXPECT_EQ(record.Mode, 0);
    EXPECT_DOUBLE_EQ(record.SP, 150000.0);
    EXPECT_EQ(values.GetDisplayedSP(), 150.0);
    EXPECT_EQ(record.SettingsChanged, 1);

    values.ChooseSource(CPIDFaceplateValues::kSourceExternal);
    EXPECT_EQ(record.Mode, 2);
    EXPECT_EQ(values.GetModeIndex(), CPIDFaceplateValues::kModeAuto);
}

TEST_F(PIDFaceplateValuesTest, AlarmAndBarEntriesChangeTheShapeNotTheRecordsFlag)
{
    values.ApplyEntry(PIDEntry::HighAlarm, 90);
    values.ApplyEntry(PIDEntry::BarLow, -20);
    // Alarm limits and the bar range live in the component, so the record has nothing to report as
    // changed.
    EXPECT_EQ(alarms.m_dHighLimit, 90.0);
    EXPECT_EQ(alarms.m_dBarLow, -20.0);
    EXPECT_EQ(record.SettingsChanged, 0);
}
