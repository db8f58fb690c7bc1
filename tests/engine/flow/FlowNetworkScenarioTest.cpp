// A small plant: a source, a pump, a control valve, a tee and two sinks,
// run as the workbench runs it, one-second steps.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "tests/engine/flow/FlowElementTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The DCS writes the valve opening.
constexpr int kDcsWriter = 6;
// The pipe's "半径".
constexpr UINT kRadiusBindIndex = 9;

// Builds the plant anew for each test, with the pump on and the valve half open. Flows are read
// from the line into the tee and from the two branch streams.
class FlowNetworkScenarioTest : public FlowElementTest {
protected:
    void SetUp() override
    {
        CSimuSource* source = AddSource(300000.0);
        pump = Add<CSimuPump>(SIMUOBJECT_PUMP);
        valve = Add<CSimuValve>(SIMUOBJECT_VALVE);
        tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
        Pipe(Out(source), In(pump));
        Pipe(Out(pump), In(valve));
        Pipe(Out(valve), tee->GetConnPointByIndex(0));
        toFirst = Pipe(tee->GetConnPointByIndex(1), In(AddSink(101325.0)));
        toSecond = Pipe(tee->GetConnPointByIndex(2), In(AddSink(101325.0)));
        PropertyOf(*toSecond, kRadiusBindIndex)->SetData(0.2); // a narrower branch
        ASSERT_TRUE(Engine().DoInitialize());
        // Five pipes make three lines: the run from the source through pump and valve to the tee
        // is one, and each branch is another. The tests rely on this when they take the tee's
        // inlet line as the whole inflow.
        ASSERT_EQ(Engine().GetStreamLines().size(), 3u);

        PropertyOf(*pump, CSimuPump::kHeadBindIndex)->SetData(20.0);
        PropertyOf(*pump, CSimuPump::kSwitchBindIndex)->SetData(1.0);
        opening = PropertyOf(*valve, CSimuValve::kOpeningBindIndex);
        // The control type decides whose writes count, so it has to be set before the opening is
        // written as the DCS.
        opening->SetControlType(kDcsWriter);
        opening->SetDataByType(50.0, kDcsWriter);
        inlet = tee->GetConnPointByIndex(0)->GetLinkStreamLine();
    }

    double InFlow() const { return inlet->MoleFlow(); }
    double OutFlow() const { return toFirst->MoleFlow() + toSecond->MoleFlow(); }

    // Runs the ticks, adding up what entered and left the tee.
    void Run(int ticks)
    {
        // An ASSERT in here leaves only Run, not the test that called it; the failure is still
        // recorded.
        for (int tick = 0; tick < ticks; ++tick) {
            Step();
            enteredTee += InFlow();
            leftTee += OutFlow();
            ASSERT_TRUE(std::isfinite(InFlow()) && std::isfinite(OutFlow())) << "tick " << tick;
            ASSERT_TRUE(std::isfinite(tee->Pressure(nullptr))) << "tick " << tick;
        }
    }

    CSimuPump* pump = nullptr;
    CSimuValve* valve = nullptr;
    CSimuTriplet* tee = nullptr;
    CSimuStream* toFirst = nullptr;
    CSimuStream* toSecond = nullptr;
    CSimuProperty* opening = nullptr;
    CSimuStreamLine* inlet = nullptr;
    double enteredTee = 0.0;
    double leftTee = 0.0;
};

TEST_F(FlowNetworkScenarioTest, RunsSixHundredTicksConservingMolesAtTheTee)
{
    Run(600);
    // Rules out a standstill, in which the relative tolerances below would shrink to nothing and
    // prove nothing.
    ASSERT_GT(InFlow(), 1.0);
    EXPECT_GT(toFirst->MoleFlow(), toSecond->MoleFlow()); // the wider branch takes more
    EXPECT_GT(toSecond->MoleFlow(), 0.0);
    EXPECT_NEAR(OutFlow(), InFlow(), 1e-6 * InFlow());
    // Looser than the check on the last tick, because the sums also hold the start-up ticks.
    EXPECT_NEAR(leftTee, enteredTee, 1e-2 * enteredTee);
    EXPECT_GT(tee->Pressure(nullptr), 101325.0);
    // Source pressure plus the pump's head, 300000 + 9800 · 20 = 496000 Pa, is the most that can
    // press on the tee.
    EXPECT_LT(tee->Pressure(nullptr), 300000.0 + 9800.0 * 20.0);
}

TEST_F(FlowNetworkScenarioTest, OperatorWriteToTheOpeningChangesTheFlows)
{
    Run(200);
    const double before[] = {InFlow(), toFirst->MoleFlow(), toSecond->MoleFlow()};

    // Taken over, 90 % would raise the flow. The tight tolerance also needs the 200 ticks before
    // to have settled it.
    opening->SetDataByType(90.0, 1); // not the valve's writer: ignored
    Run(100);
    EXPECT_NEAR(InFlow(), before[0], 1e-6 * before[0]);

    opening->SetDataByType(20.0, kDcsWriter);
    // The property holds percent, the valve a fraction: 20 becomes 0.2.
    EXPECT_DOUBLE_EQ(valve->GetOpening(), 0.2);
    Run(200);
    EXPECT_LT(InFlow(), 0.8 * before[0]);
    EXPECT_LT(toFirst->MoleFlow(), before[1]);
    EXPECT_LT(toSecond->MoleFlow(), before[2]);
    EXPECT_NEAR(OutFlow(), InFlow(), 1e-6 * InFlow());

    opening->SetDataByType(0.0, kDcsWriter);
    Run(100);
    // Exactly zero, not merely small: a shut valve must stop the line completely within these 100
    // ticks, and the branches with it.
    EXPECT_EQ(InFlow(), 0.0);
    EXPECT_EQ(OutFlow(), 0.0);
}

} // namespace
