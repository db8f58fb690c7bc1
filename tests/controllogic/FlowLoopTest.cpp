// A flow loop on the engine, run as the workbench runs it (engine step,
// then the control logic): water from a source through a control valve to
// a sink, a PID reading the flow from a data source and writing the valve
// opening through a data output.

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/HaldrinStores.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/engine/flow/FlowElementTestSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <cmath>

namespace {

// The stream's "流量" (mol/s).
constexpr UINT kFlowBindIndex = 3;

// Fixture that closes the loop between the engine and the diagram. It first measures the flow with
// the valve fully open, then scales the measuring range and the set point from that figure, so the
// tests hold for whatever capacity the valve turns out to have.
class FlowLoopTest : public FlowElementTest {
protected:
    void SetUp() override
    {
        valve = Add<CSimuValve>(SIMUOBJECT_VALVE);
        BetweenSourceAndSink(valve, 300000.0, 101325.0);
        CSimuStream* inflow = In(valve)->GetLinkStream();
        flow = PropertyOf(*inflow, kFlowBindIndex);
        opening = PropertyOf(*valve, CSimuValve::kOpeningBindIndex);
        ASSERT_NE(flow, nullptr);
        ASSERT_NE(opening, nullptr);
        // The full flow has to be read after the steps at 100 and before the opening goes down to
        // 20, the point from which the controller takes over.
        opening->SetData(100.0);
        Step(20);
        fullFlow = flow->GetData();
        ASSERT_GT(fullFlow, 1.0);
        opening->SetData(20.0);
        Step(20);

        // The engine itself serves as the data center here, so the source and output blocks can
        // find the two properties by their IDs.
        SetWendrelHoldane(&Engine());
        auto& source = static_cast<CSLPlugInPortModule&>(diagram.AddKind(701));
        source.SetItemID(static_cast<int>(flow->GetID()));
        pid = static_cast<CSLPIDCtrlModule*>(&diagram.AddKind(901));
        auto& output = static_cast<CSLPlugOutPortModule&>(diagram.AddKind(801));
        output.SetItemID(static_cast<int>(opening->GetID()));
        diagram.Link(source, 0, *pid, 0);
        diagram.Link(*pid, 2, output, 0);
        pid->SetTag("FIC101");
        // The range leaves headroom above the full flow. With a lower end of 0, the set point of
        // 0.6 of the full flow sits at 0.6 / 1.5 = 40 % of the span.
        pid->SetPVHigh(1.5 * fullFlow);
        pid->SetMode(SL_MODE_AUTO);
        // Reverse action raises the output when the flow is below its set point, which is right
        // for a valve that passes more as it opens.
        pid->SetAction(SL_ACTION_REVERSE);
        pid->SetKc(0.5);
        pid->SetTi(5.0);
        // Equal to the present opening, so the first tick moves the valve from where it stands
        // instead of making it jump.
        pid->SetOP(20.0);
        setPoint = 0.6 * fullFlow;
        pid->SetSP(setPoint);
        // Tick calls CalculateAll directly, so the order must already exist.
        ASSERT_TRUE(diagram.Solver().EnsureCalcOrder());
    }
    void TearDown() override { SetWendrelHoldane(nullptr); }

    // Ticks of the workbench: the engine's step, then the diagram's.
    void Tick(int count)
    {
        for (int tick = 0; tick < count; ++tick) {
            // The engine goes first: the source block then reads the flow of this step, and the
            // opening written by the diagram acts in the next one.
            Step();
            diagram.Solver().CalculateAll();
        }
    }

    ScriptedPrompts prompts;
    CSimuValve* valve = nullptr;
    CSimuProperty* flow = nullptr;
    CSimuProperty* opening = nullptr;
    double fullFlow = 0.0;
    double setPoint = 0.0;
    TestDiagram diagram;
    CSLPIDCtrlModule* pid = nullptr;
};

TEST_F(FlowLoopTest, TheFlowSettlesAtItsSetPointAndManualHoldsTheOpening)
{
    Tick(600);
    EXPECT_NEAR(flow->GetData(), setPoint, 0.01 * setPoint);
    EXPECT_NEAR(opening->GetData(), pid->GetOP(), 1e-9);
    EXPECT_TRUE(prompts.Messages().empty());

    pid->SetMode(SL_MODE_MANUAL);
    pid->SetOP(80.0);
    Tick(50);
    EXPECT_DOUBLE_EQ(opening->GetData(), 80.0);
    // Compared with the stored set point, because in manual the block's own set point follows the
    // measurement.
    EXPECT_GT(flow->GetData(), setPoint * 1.05);
}

TEST_F(FlowLoopTest, ASetPointChangedOnTheDCSReachesTheBlockAtTheNextTickAndTheFlowFollows)
{
    CHaldrinStores stores;
    PIDModuleParameters record;
    record.Tag = "FIC101";
    // The center is given the address of the local record, and the test exchanges settings with
    // the block through that same object.
    stores.GetParameterCenter()->AddModuleParameter(&record);
    Tick(300);
    const double newSetPoint = 0.4 * fullFlow;
    record.SP = newSetPoint;
    // The flag makes the block take the settings over. Without it the block would write its own
    // set point over the new one at the next tick.
    record.SettingsChanged = 1;
    Tick(1);
    EXPECT_DOUBLE_EQ(pid->GetSP(), newSetPoint);
    EXPECT_EQ(record.SettingsChanged, 0);
    Tick(300);
    EXPECT_NEAR(flow->GetData(), newSetPoint, 0.01 * newSetPoint);
    EXPECT_NEAR(record.PV, flow->GetData(), 0.02 * newSetPoint);
}

} // namespace
