/*
 * Checks the four single pump types, both alone and as part of a stream line between a source and
 * a sink. Switches and frequencies are set directly or through the pump's bound properties, and
 * the effect is read as added pressure, outlet pressure and blocking. Faults are applied to see
 * how they override the running state, also when a dialog tries to switch the pump on. The last
 * test covers what copying, cold reset and archiving keep.
 */
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowLaws.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuPumpLeft.h"
#include "engine/flow/SimuPumpOfVacuum.h"
#include "engine/flow/SimuPumpOfVacuumLeft.h"
#include "tests/engine/flow/FlowElementTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SimuPumpTest : public FlowElementTest {};

TEST_F(SimuPumpTest, RunningPumpAddsItsHeadToTheLineAndShowsTheOutletPressure)
{
    auto* pump = Add<CSimuPump>(SIMUOBJECT_PUMP);
    pump->SetHead(50.0);
    CSimuStreamLine* line = BetweenSourceAndSink(pump, 2e5, 101325.0);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isBlocked());
    EXPECT_EQ(line->AdditionPressure(), 0.0);

    // Writing the bound switch property starts the pump itself, and the line opens without being
    // rebuilt. A head of 50 adds 9800 * 50 = 490000, which brings the outlet to 690000.
    PropertyOf(*pump, CSimuPump::kSwitchBindIndex)->SetData(1.0);
    EXPECT_FALSE(line->isBlocked());
    EXPECT_DOUBLE_EQ(line->AdditionPressure(), 490000.0);
    EXPECT_DOUBLE_EQ(PropertyOf(*pump, CSimuPump::kPressureBindIndex)->GetData(), 2e5 + 490000.0);
    EXPECT_DOUBLE_EQ(pump->GetStoredInletPressure(), 2e5);
    EXPECT_TRUE(PropertyOf(*pump, CSimuPump::kPressureBindIndex)->isReadOnly());
}

TEST_F(SimuPumpTest, VacuumPumpsFollowTheAffinityLawOnTheirLine)
{
    struct Case {
        double frequency, ratedFrequency, added;
    };
    // Head scales with the square of frequency over rated frequency. At 25 of 50 the rated head of
    // 6 becomes 6 * 0.25 = 1.5, so 14700. At 60 of 50 the head stays at the rated 6, so 58800
    // rather than 1.44 times that. A rated frequency of 0 gives no head instead of a division by
    // zero.
    const Case cases[] = {{25.0, 50.0, 14700.0}, {60.0, 50.0, 58800.0}, {25.0, 0.0, 0.0}};
    for (SIMUOBJECT_TYPE type : {SIMUOBJECT_PUMP_OF_VACUUM, SIMUOBJECT_PUMP_OF_VACUUM_LEFT}) {
        auto* pump = Add<CSimuPumpOfVacuum>(type);
        CSimuStreamLine* line = BetweenSourceAndSink(pump, 101325.0, 101325.0);
        ASSERT_NE(line, nullptr);
        pump->SetRunning(true);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(type) + " at " + std::to_string(c.frequency) + " Hz");
            PropertyOf(*pump, CSimuPumpOfVacuum::kFrequencyBindIndex)->SetData(c.frequency);
            // The ratings are set after the frequency, so the head has to follow the latest
            // ratings and not keep a value worked out when the frequency was written.
            pump->SetRated(6.0, c.ratedFrequency);
            EXPECT_DOUBLE_EQ(line->AdditionPressure(), c.added);
            EXPECT_DOUBLE_EQ(pump->GetOutletPressure(), 101325.0 + c.added);
        }
    }
}

TEST_F(SimuPumpTest, FaultCannotStartLetsOnlyTheCentrifugalPumpPass)
{
    struct Case {
        SIMUOBJECT_TYPE type;
        bool blocked;
        double resistance;
    };
    // With CannotStart set on a running pump, SIMUOBJECT_PUMP stays open with no resistance but
    // adds no pressure, while the other three types block the flow.
    const Case cases[] = {
        {SIMUOBJECT_PUMP, false, 0.0},
        {SIMUOBJECT_PUMP_LEFT, true, flow::kBlockedResistance},
        {SIMUOBJECT_PUMP_OF_VACUUM, true, flow::kBlockedResistance},
        {SIMUOBJECT_PUMP_OF_VACUUM_LEFT, true, flow::kBlockedResistance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* pump = Add<CSimuPumpBase>(c.type);
        pump->SetRunning(true);
        EXPECT_FALSE(pump->IsBlocked());
        EXPECT_EQ(pump->Resistance(), 0.0);
        pump->SetFaultIndex(CSimuPumpBase::CannotStart);
        EXPECT_EQ(pump->IsBlocked(), c.blocked);
        EXPECT_EQ(pump->Resistance(), c.resistance);
        EXPECT_EQ(pump->GetAdditionPressure(), 0.0);
        EXPECT_EQ(std::string(pump->GetFaultDesByIndex(0)), "无法启动");
        // Once switched off, all four types block, whatever they did under the fault, and their
        // outlet pressure reads 0.
        pump->SetRunning(false);
        EXPECT_TRUE(pump->IsBlocked());
        EXPECT_EQ(pump->GetOutletPressure(), 0.0);
    }
}

TEST_F(SimuPumpTest, TripFaultStopsTheCentrifugalPumpForGood)
{
    auto* pump = Add<CSimuPump>(SIMUOBJECT_PUMP);
    pump->SetHead(30.0);
    pump->SetRunning(true);
    // Unlike CannotStart, this fault also blocks the flow through a centrifugal pump, and it turns
    // the running state off.
    pump->SetFaultIndex(CSimuPump::TripFault);
    EXPECT_TRUE(pump->IsBlocked());
    EXPECT_FALSE(pump->IsRunning());
    EXPECT_EQ(pump->GetAdditionPressure(), 0.0);
    EXPECT_EQ(std::string(pump->GetFaultDesByIndex(1)), "故障停止运行");
}

TEST_F(SimuPumpTest, PumpThatCannotStartStaysStoppedThroughItsDialog)
{
    // Switches the pump on as a user would, after the base class has handled the call.
    struct SwitchingOnDialogs : ScriptedEngineDialogs {
        void EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents) override
        {
            ScriptedEngineDialogs::EditProperties(object, contents);
            PropertyOf(object, CSimuPump::kSwitchBindIndex)->SetData(1.0);
        }
    } dialogs;
    auto* pump = Add<CSimuPump>(SIMUOBJECT_PUMP);
    pump->SetFaultIndex(CSimuPump::CannotStart);
    pump->DoConfigure();
    EXPECT_FALSE(pump->IsRunning());
    // The same dialog now starts the pump, so it was the fault that kept it stopped the first
    // time.
    pump->SetFaultIndex(-1);
    pump->DoConfigure();
    EXPECT_TRUE(pump->IsRunning());
}

TEST_F(SimuPumpTest, DisabledPumpSwitchesItsLineOff)
{
    auto* pump = Add<CSimuPumpLeft>(SIMUOBJECT_PUMP_LEFT);
    // Disabling comes before the line is built, so the line has to pick up the state while
    // connecting. It is switched off as a whole but still holds its one pressure source.
    pump->SetEnable(false);
    CSimuStreamLine* line = BetweenSourceAndSink(pump, 2e5, 101325.0);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->Enabled());
    ASSERT_EQ(line->GetPressureSources().size(), 1u);
}

TEST_F(SimuPumpTest, CopiesColdResetAndArchives)
{
    auto* vacuum = Add<CSimuPumpOfVacuum>(SIMUOBJECT_PUMP_OF_VACUUM);
    vacuum->SetRated(8.0, 60.0);
    vacuum->SetFrequency(30.0);
    vacuum->SetRunning(true);
    auto* vacuumCopy = Add<CSimuPumpOfVacuum>(SIMUOBJECT_PUMP_OF_VACUUM);
    // Ratings are copied but the operating state is not: frequency is 0 and the pump is stopped.
    // Setting the copy to its rated 60 then yields the full head of 8, which proves the ratings
    // arrived.
    vacuumCopy->CopyParameters(*vacuum);
    EXPECT_EQ(vacuumCopy->GetFrequency(), 0.0);
    EXPECT_FALSE(vacuumCopy->IsRunning());
    vacuumCopy->SetFrequency(60.0);
    EXPECT_DOUBLE_EQ(vacuumCopy->GetHead(), 8.0);

    auto* pump = Add<CSimuPump>(SIMUOBJECT_PUMP);
    pump->SetHead(42.0);
    pump->SetRunning(true);
    pump->SetStoredInletPressure(3e5);
    auto* left = Add<CSimuPumpLeft>(SIMUOBJECT_PUMP_LEFT);
    left->SetHead(17.0);
    auto* leftCopy = Add<CSimuPumpLeft>(SIMUOBJECT_PUMP_LEFT);
    leftCopy->CopyParameters(*left);
    EXPECT_EQ(leftCopy->GetHead(), 17.0);
    EXPECT_EQ(std::string(leftCopy->GetCaption()), "泵新的复制");

    auto* vacuumLeft = Add<CSimuPumpOfVacuumLeft>(SIMUOBJECT_PUMP_OF_VACUUM_LEFT);
    vacuumLeft->SetFrequency(20.0);
    // All records are taken before the reset below, so the loaded pump is still running with its
    // inlet pressure of 3e5.
    const auto pumpBytes = Stored(*pump);
    const auto leftBytes = Stored(*left);
    const auto vacuumBytes = Stored(*vacuum);
    const auto vacuumLeftBytes = Stored(*vacuumLeft);
    pump->ResetSystemCoolCondition();
    EXPECT_FALSE(pump->IsRunning());
    EXPECT_EQ(pump->GetOutletPressure(), 0.0);

    PublishedEngine<CMarvoltSimuEngine> other;
    const auto loadedPump = Loaded<CSimuPump>(pumpBytes);
    EXPECT_EQ(loadedPump->GetHead(), 42.0);
    EXPECT_TRUE(loadedPump->IsRunning());
    EXPECT_EQ(loadedPump->GetStoredInletPressure(), 3e5);
    EXPECT_EQ(Loaded<CSimuPumpLeft>(leftBytes)->GetHead(), 17.0);
    const auto loadedVacuum = Loaded<CSimuPumpOfVacuum>(vacuumBytes);
    EXPECT_EQ(loadedVacuum->GetFrequency(), 30.0);
    // The head comes from the restored ratings and frequency: 30 of 60 is one half, squared 0.25,
    // so 8 becomes 2.
    EXPECT_DOUBLE_EQ(loadedVacuum->GetHead(), 8.0 * 0.25);
    EXPECT_TRUE(loadedVacuum->IsRunning());
    const auto loadedVacuumLeft = Loaded<CSimuPumpOfVacuumLeft>(vacuumLeftBytes);
    EXPECT_EQ(loadedVacuumLeft->GetFrequency(), 20.0);
    EXPECT_EQ(loadedVacuumLeft->GetConnPointsCount(), 2u);
}

} // namespace
