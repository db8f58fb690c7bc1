/*
 * Checks how an instrument turns its shown text into alarm and warning states, how these drive its
 * lamps, and how it is archived. EvaluateAlarms compares the value with the limits and files,
 * finds or removes records in the current stores' alarm record manager. A state is 0 for no
 * condition, 1 for an unacknowledged one and 2 for an acknowledged one. StepAlarms does this work
 * only during a run, with alarms enabled and an item bound.
 */
#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/HaldrinStores.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class Instrument : public CBaseComponentWithAlarm {
public:
    // The page key is fixed during construction from the active section and document numbers, so a
    // test must set these before it makes an instrument.
    Instrument(const char* tag, const char* value)
    {
        SetInstrumentLimitDefaults();
        m_strTag = tag;
        m_strPageName = "合成";
        m_strValueText = value;
    }
};

class AlarmEvaluation : public testing::Test {
protected:
    // The key is section * 10 + document, here 1 * 10 + 3 = 13, the page the tests ask the store
    // for. Without the run and alarm switches on, StepAlarms would do nothing.
    void SetUp() override
    {
        // Section index 1, page index 3: page key 13.
        CHaldrinState::SetActiveSectionNumber(1);
        CHaldrinState::SetActiveDocNumber(3);
        ScopedHaldrinState::RunWithAlarms();
    }
    CDCSAlarmReacordManager& Store() { return *m_stores.GetAlarmRecordManager(); }
    DCSPageStatus Status(int page) { return Store().GetPageStatusList()[static_cast<std::size_t>(page)]; }

    ScopedHaldrinState m_state;
    CHaldrinStores m_stores;
};

} // namespace

TEST_F(AlarmEvaluation, DataInstrumentDefaultsAgainstShownValues)
{
    // With the hysteresis the warning band is 2 to 90 and the alarm band 0 to 95, and a value on
    // the limit is still inside: "90.00" raises nothing, "90.01" a warning, "95.01" both. "0.00"
    // is below 2 but not below 0, so it is a warning only. Text without a number counts as 0;
    // leading spaces, a plus sign and a trailing unit do no harm.
    struct Case {
        const char* value;
        int alarm;
        int warning;
    };
    // LL -5, L -3, H 95, HH 100, hysteresis 5: every limit moves 5 inside.
    const Case cases[] = {
        {"0.00", 0, 1}, {"90.00", 0, 0}, {"90.01", 0, 1}, {"95.01", 1, 1},
        {"-0.01", 1, 1}, {"not a number", 0, 1}, {"  +50.5 kPa", 0, 0},
    };
    for (const Case& c : cases) {
        // Fresh stores become the current ones for each case, so the record count starts from
        // zero: "95.01" must leave two records, "50.5" none.
        CHaldrinStores stores;
        Instrument instrument("TI-1", c.value);
        instrument.EvaluateAlarms();
        EXPECT_EQ(instrument.m_nAlarmState, c.alarm) << c.value;
        EXPECT_EQ(instrument.m_nWarningState, c.warning) << c.value;
        EXPECT_EQ(stores.GetAlarmRecordManager()->GetPageRecords(13).size(),
                  static_cast<std::size_t>(c.alarm + c.warning))
            << c.value;
    }
}

TEST_F(AlarmEvaluation, AcknowledgedConditionHoldsUntilTheValueReturns)
{
    Instrument level("LI-2", "0.00");
    Instrument other("LI-3", "1.00");
    // Both values, 0.00 and 1.00, lie below 2 but not below 0, so page 13 gets two warnings and no
    // alarm.
    level.StepAlarms(true);
    other.StepAlarms(true);
    EXPECT_EQ(Status(13).warning, 1);

    CDCSAlarmRecord* record = Store().FindAlarmRecord(13, "LI-2", kDCSWarningKind);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_strPageName, "合成");
    const int firstSequence = record->m_nSequence;
    Store().AcknowledgeAlarmRecord(firstSequence, 13);
    // The value is still out of band, so the evaluation finds the acknowledged record and takes
    // state 2 from it instead of filing another.
    level.EvaluateAlarms();
    EXPECT_EQ(level.m_nWarningState, 2);
    EXPECT_EQ(Status(13).warning, 1) << "LI-3 is still unacknowledged";

    // Back in the normal band: the record goes, the page is recomputed.
    level.m_strValueText = "50.00";
    level.EvaluateAlarms();
    EXPECT_EQ(level.m_nWarningState, 0);
    EXPECT_EQ(Store().FindAlarmRecord(13, "LI-2", kDCSWarningKind), nullptr);
    EXPECT_EQ(Status(13).warning, 1);
    other.m_strValueText = "50.00";
    other.EvaluateAlarms();
    EXPECT_EQ(Status(13).warning, 0);

    // The condition coming back files a new record with a new number.
    level.m_strValueText = "0.00";
    level.EvaluateAlarms();
    EXPECT_GT(Store().FindAlarmRecord(13, "LI-2", kDCSWarningKind)->m_nSequence, firstSequence);
    EXPECT_EQ(level.m_nWarningState, 1);
}

TEST_F(AlarmEvaluation, NothingHappensWhenStoppedSwitchedOffOrUnbound)
{
    Instrument instrument("PI-9", "0.00");
    // A value of 0.00 would normally raise a warning, and a lamp update in state 0 would turn a
    // lit lamp off. Both staying as they are shows that neither part of the step ran.
    instrument.m_nWarningLamp = CBaseComponentWithAlarm::kLampLit;
    // The three conditions are tried one at a time: first no run, then a run with alarms disabled,
    // then both on but no item bound.
    CHaldrinState::SetRunStatus(0);
    instrument.StepAlarms(true);
    CHaldrinState::SetRunStatus(1);
    CHaldrinState::SetAlarmEnable(0);
    instrument.StepAlarms(true);
    CHaldrinState::SetAlarmEnable(1);
    // An instrument bound to no item shows no value and raises nothing.
    instrument.StepAlarms(false);
    EXPECT_EQ(instrument.m_nWarningState, 0);
    EXPECT_EQ(instrument.m_nWarningLamp, CBaseComponentWithAlarm::kLampLit);
    EXPECT_TRUE(Store().GetPageRecords(13).empty());
}

TEST(AlarmLamps, PhasesFollowTheStates)
{
    struct Case {
        int state;
        int lamp;
        int next;
    };
    using L = CBaseComponentWithAlarm;
    // State 0 puts the lamp off and state 2 makes it steady. State 1 blinks between lit and dark,
    // and starts with dark when it comes from off or steady.
    const Case cases[] = {
        {0, L::kLampLit, L::kLampOff},  {2, L::kLampOff, L::kLampSteady}, {1, L::kLampOff, L::kLampDark},
        {1, L::kLampSteady, L::kLampDark}, {1, L::kLampLit, L::kLampDark}, {1, L::kLampDark, L::kLampLit},
    };
    for (const Case& c : cases) {
        Instrument instrument("T", "0");
        instrument.m_nAlarmState = c.state;
        instrument.m_nAlarmLamp = c.lamp;
        instrument.m_nWarningState = c.state;
        instrument.m_nWarningLamp = c.lamp;
        instrument.UpdateAlarmLamps();
        EXPECT_EQ(instrument.m_nAlarmLamp, c.next) << c.state << " " << c.lamp;
        EXPECT_EQ(instrument.m_nWarningLamp, c.next) << c.state << " " << c.lamp;
    }
}

TEST(BaseComponentWithAlarm, RecordRoundTripAndVersionZero)
{
    ScopedHaldrinState state;
    CHaldrinState::SetActiveSectionNumber(2);
    CHaldrinState::SetActiveDocNumber(2);
    Instrument stored("FI-7", "12.5");
    EXPECT_EQ(stored.m_nPageKey, 22);
    // Differs from the default of 5, so the value found after loading can only come from the
    // archive.
    stored.m_dHysteresis = 1.5;
    stored.m_nAlarmState = 2;
    stored.m_nWarningState = 1;
    const auto bytes = StoreBytes([&](CArchive& ar) { stored.Serialize(ar); });
    Instrument loaded("", "");
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_nPageKey, 22);
    EXPECT_EQ(loaded.m_strTag, "FI-7");
    EXPECT_EQ(loaded.m_strPageName, "合成");
    EXPECT_EQ(loaded.m_dHighHighLimit, 100.0);
    EXPECT_EQ(loaded.m_dBarLow, -10.0);
    EXPECT_EQ(loaded.m_dHysteresis, 1.5);
    EXPECT_EQ(loaded.m_nAlarmState, 2);
    EXPECT_EQ(loaded.m_nWarningState, 1);
    EXPECT_EQ(loaded.m_strValueText, "") << "the value text is not stored";

    // A version 0 record has no hysteresis: the field keeps its value.
    const auto old = StoreBytes([](CArchive& ar) {
        // The version 0 layout is version, page key, two strings, six doubles and the two states.
        // The sixth double, 6.0, becomes the high-high limit, and the hysteresis stays at the 5
        // set by the constructor.
        ar << std::int32_t{0} << std::int32_t{5} << CString("OLD") << CString("") << 1.0 << 2.0 << 3.0 << 4.0
           << 5.0 << 6.0 << std::int32_t{0} << std::int32_t{0};
    });
    Instrument fromOld("", "");
    LoadBytes(old, [&](CArchive& ar) {
        fromOld.Serialize(ar);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
    EXPECT_EQ(fromOld.m_nPageKey, 5);
    EXPECT_EQ(fromOld.m_dHighHighLimit, 6.0);
    EXPECT_EQ(fromOld.m_dHysteresis, 5.0);
}
