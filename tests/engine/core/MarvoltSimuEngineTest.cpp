/*
 * Builds small networks of sources, sinks, pipes and test elements and checks how the engine turns
 * them into stream lines and runs them. DoInitialize walks from the outlets along the pipes and
 * makes the lines; Step then computes flows on them. The later cases change the network by
 * removing or verifying devices, or reset it to its cold state, and check which lines, links and
 * states remain. Pointers to lines are kept across these calls on purpose, to tell a reused line
 * from a new one.
 */
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/core/SimuSwitch.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <algorithm>

namespace {

using EngineTest = FlowNetworkTest;

// Copies the line's objects in their order, so that a test can compare them with a written list.
std::vector<CSimuStreamObject*> Objects(const CSimuStreamLine* line)
{
    return {line->GetStreamObjects().begin(), line->GetStreamObjects().end()};
}

TEST_F(EngineTest, ASourcePipedToASinkMakesOneLineComputedEveryTick)
{
    CSimuSource* source = AddSource(3e5);
    CSimuSink* sink = AddSink(101325.0);
    CSimuStream* pipe = Pipe(Out(source), In(sink));
    ASSERT_TRUE(Engine().DoInitialize());

    ASSERT_EQ(Engine().GetStreamLines().size(), 1u);
    CSimuStreamLine* line = Engine().GetStreamLines().front().get();
    EXPECT_EQ(line->GetFromConnPoint(), Out(source));
    EXPECT_EQ(line->GetToConnPoint(), In(sink));
    EXPECT_EQ(Out(source)->GetLinkStreamLine(), line);
    EXPECT_EQ(In(sink)->GetLinkStreamLine(), line);
    EXPECT_EQ(Objects(line), std::vector<CSimuStreamObject*>{pipe});
    EXPECT_EQ(pipe->GetOwner(), line);
    // Only devices count as main equipment; the pipe between them belongs to the line alone.
    EXPECT_EQ(Engine().GetMainEquipment(), (std::deque<CSimuConnDevice*>{source, sink}));
    Step();
    EXPECT_GT(pipe->MoleFlow(), 0.0);
}

TEST_F(EngineTest, ALineHoldsPipesAndPassThroughDevicesInWalkOrder)
{
    CSimuSource* source = AddSource(3e5);
    CTestFlowElement* element = AddElement();
    CSimuSink* sink = AddSink(101325.0);
    CSimuStream* first = Pipe(Out(source), In(element));
    CSimuStream* second = Pipe(Out(element), In(sink));
    ASSERT_TRUE(Engine().DoInitialize());
    ASSERT_EQ(Engine().GetStreamLines().size(), 1u);
    const CSimuStreamLine* line = Engine().GetStreamLines().front().get();
    EXPECT_EQ(Objects(line), (std::vector<CSimuStreamObject*>{first, element, second}));
    // The element adds no pressure by default, yet it is listed: membership depends on what the
    // object is, not on the size of its head.
    EXPECT_EQ(line->GetPressureSources().size(), 1u);
}

TEST_F(EngineTest, AForkEndsTheLinesIntoItAndStartsTheLinesOutOfIt)
{
    std::vector<std::string> log;
    CSimuSource* source = AddSource(3e5);
    CTestFork* fork = AddFork(&log);
    CSimuSink* sink = AddSink(101325.0);
    Pipe(Out(source), In(fork));
    Pipe(Out(fork), In(sink));
    ASSERT_TRUE(Engine().DoInitialize());
    // The walk stops at the fork's inlet and starts again at its outlet, so two pipes give two
    // lines here, where a pass-through element would give one.
    ASSERT_EQ(Engine().GetStreamLines().size(), 2u);
    EXPECT_EQ(Engine().GetStreamLines()[0]->GetToConnPoint(), In(fork));
    EXPECT_EQ(Engine().GetStreamLines()[1]->GetFromConnPoint(), Out(fork));
    EXPECT_EQ(Engine().GetPressureSplits(), std::vector<CSimuStreamFork*>{fork});
}

TEST_F(EngineTest, OneTickRunsForksThenSweepsThenVolumeFlowsThenMolarFlowsThenDevices)
{
    std::vector<std::string> log;
    CSimuSource* source = AddSource(3e5);
    // The element and the fork write to one log, so calls to the line's objects and calls to the
    // fork appear in their true order.
    CTestFlowElement* element = AddElement(&log);
    CTestFork* fork = AddFork(&log);
    Pipe(Out(source), In(element));
    Pipe(Out(element), In(fork));
    ASSERT_TRUE(Engine().DoInitialize());
    // Initialising may already have called the test objects; only the entries of the one tick are
    // wanted.
    log.clear();
    Step();

    const auto sweeps = std::count(log.begin(), log.end(), "pressure");
    EXPECT_EQ(sweeps, CMarvoltSimuEngine::kPressureSweeps);
    std::vector<std::string> phases = log;
    // std::unique joins only neighbouring repeats. Repeated sweeps shrink to one entry, while a
    // phase that came back later would still show up and fail the comparison.
    phases.erase(std::unique(phases.begin(), phases.end()), phases.end());
    // The source's own step pushes its state down the line again before the
    // fork steps.
    EXPECT_EQ(phases, (std::vector<std::string>{"transfer", "pressure", "resistance", "push", "step"}));
}

TEST_F(EngineTest, AnOutletWithoutAPipeYieldsNoLine)
{
    AddSource(3e5);
    AddSink(101325.0);
    // An open outlet is not an error: initialising succeeds and just makes no line.
    EXPECT_TRUE(Engine().DoInitialize());
    EXPECT_TRUE(Engine().GetStreamLines().empty());
}

TEST_F(EngineTest, InitialisingAgainReusesTheLinesWithTheirState)
{
    CSimuSource* source = AddSource(3e5);
    CSimuSink* sink = AddSink(101325.0);
    CSimuStream* pipe = Pipe(Out(source), In(sink));
    ASSERT_TRUE(Engine().DoInitialize());
    const CSimuStreamLine* line = Engine().GetStreamLines().front().get();
    Step(3);
    // The rate is copied now because the line pointer stays live; reading it only afterwards would
    // compare the value with itself.
    const double rate = line->GetCompensatedRate();

    ASSERT_TRUE(Engine().DoInitialize());
    ASSERT_EQ(Engine().GetStreamLines().size(), 1u);
    EXPECT_EQ(Engine().GetStreamLines().front().get(), line);
    EXPECT_EQ(line->GetCompensatedRate(), rate);
    EXPECT_EQ(Objects(line), std::vector<CSimuStreamObject*>{pipe});
    // A list that was not emptied before the second walk would hold four entries here.
    EXPECT_EQ(Engine().GetMainEquipment().size(), 2u);
}

TEST_F(EngineTest, APipeLoopFailsInitialisationWithAMessage)
{
    CSimuSource* source = AddSource(3e5);
    CTestFlowElement* valve = AddElement();
    // The caption lets the test check that the warning names the device on the loop.
    valve->SetCaption("阀");
    Pipe(Out(source), In(valve));
    Pipe(Out(valve), In(valve));
    // Must exist before DoInitialize so that the warning lands in its list.
    ScriptedPrompts prompts;
    EXPECT_FALSE(Engine().DoInitialize());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].text.Find("阀"), -1);
    EXPECT_EQ(prompts.Messages()[0].caption, CString("警告"));
    // The failed walk must leave no half-built line behind, and the step that follows has to cope
    // with an engine without lines.
    EXPECT_TRUE(Engine().GetStreamLines().empty());
    Step();
}

TEST_F(EngineTest, ARemovedDeviceNoLongerFeedsTheNetwork)
{
    CSimuSource* source = AddSource(3e5);
    CSimuSink* sink = AddSink(101325.0);
    CSimuStream* pipe = Pipe(Out(source), In(sink));
    ASSERT_TRUE(Engine().DoInitialize());
    Step(2);

    // The source is still read after this call, so removal takes it out of the engine without
    // destroying it. DoModelVerify, in contrast, deletes what it drops.
    Engine().RemoveDevice(source->GetID());
    ASSERT_TRUE(Engine().DoInitialize());
    EXPECT_TRUE(Engine().GetStreamLines().empty());
    EXPECT_EQ(Engine().GetMainEquipment(), std::deque<CSimuConnDevice*>{sink});
    // Both ends and the pipe must forget the line, which no longer exists; a link left in place
    // would point to a destroyed object.
    EXPECT_EQ(In(sink)->GetLinkStreamLine(), nullptr);
    EXPECT_EQ(Out(source)->GetLinkStreamLine(), nullptr);
    EXPECT_EQ(pipe->GetOwner(), nullptr);
}

TEST_F(EngineTest, ModelVerificationRebuildsTheLinesAtOnce)
{
    CSimuSource* kept = AddSource(3e5);
    CSimuSink* keptSink = AddSink(101325.0);
    CSimuStream* keptPipe = Pipe(Out(kept), In(keptSink));
    CSimuSource* doomed = AddSource(3e5);
    CSimuSink* doomedSink = AddSink(101325.0);
    Pipe(Out(doomed), In(doomedSink));
    ASSERT_TRUE(Engine().DoInitialize());
    Step(2);
    const CSimuStreamLine* line = Out(kept)->GetLinkStreamLine();

    // The list names what to keep. The second source, its sink and their unlisted pipe are
    // deleted, so their pointers must not be used from here on.
    Engine().DoModelVerify({kept->GetID(), keptSink->GetID(), keptPipe->GetID()});
    ASSERT_EQ(Engine().GetStreamLines().size(), 1u);
    EXPECT_EQ(Engine().GetStreamLines().front().get(), line);
    EXPECT_EQ(Engine().GetMainEquipment().size(), 2u);
    // Stepping and resetting walk the engine's lists, which would reach deleted objects if the
    // rebuild had left any in them.
    Step(2);
    Engine().ResetSystemCoolCondition();
}

TEST_F(EngineTest, TheRunStatusFollowsTheFirstStepAndTheColdReset)
{
    // The status needs neither a network nor initialisation: it is 0 at first, 1 after a step and
    // 0 again after the cold reset.
    EXPECT_EQ(Engine().GetSimuStatus(), 0);
    Step();
    EXPECT_EQ(Engine().GetSimuStatus(), 1);
    Engine().ResetSystemCoolCondition();
    EXPECT_EQ(Engine().GetSimuStatus(), 0);
}

TEST_F(EngineTest, ColdResetReturnsTheNetworkToItsInitialStateButKeepsTheTicks)
{
    CSimuSource* source = AddSource(3e5, 60.0);
    CTestFlowElement* element = AddElement();
    CSimuSink* sink = AddSink(101325.0);
    CSimuStream* first = Pipe(Out(source), In(element));
    CSimuStream* second = Pipe(Out(element), In(sink));
    auto* lamp = static_cast<CSimuSwitch*>(Engine().CreateSimuSwitchByTypeID(SIMUOBJECT_SWITCH));
    lamp->GetPropertyByIndex(1)->SetData(1.0);
    ASSERT_TRUE(Engine().DoInitialize());
    const CSimuStreamLine* line = Engine().GetStreamLines().front().get();
    Step(3);
    Engine().AddTickBySelf();
    // Measures the flow of the first tick after a cold reset, as the reference for the last check.
    // Four more steps then move the line away from that state.
    const double firstTickFlow = [&] {
        Engine().ResetSystemCoolCondition();
        Step();
        return line->VolFlow();
    }();
    Step(4);

    Engine().ResetSystemCoolCondition();
    EXPECT_EQ(line->VolFlow(), 0.0);
    EXPECT_EQ(line->MoleFlow(), 0.0);
    EXPECT_EQ(line->GetCompensatedRate(), 0.0);
    // The source is at 60, so 20 shows that the line was reset and did not keep the temperature of
    // its feed.
    EXPECT_EQ(line->GetTemperature(), 20.0);
    EXPECT_TRUE(line->GetPhaseList()->empty());
    for (CSimuStream* stream : {first, second}) {
        EXPECT_EQ(stream->MoleFlow(), 0.0);
        EXPECT_EQ(stream->MassFlow(), 0.0);
        EXPECT_EQ(stream->Temperature(), 20.0);
        EXPECT_TRUE(stream->GetPhaseList()->empty());
    }
    // One reset came from the lambda and one from the call above; initialising and stepping add
    // none.
    EXPECT_EQ(element->resets, 2);
    EXPECT_FALSE(lamp->GetSwitchState());
    EXPECT_EQ(Engine().GetSimuStatus(), 0);
    // The single tick was added before the first reset, and neither reset takes it back.
    EXPECT_EQ(Engine().GetNowTicks(), 1);
    // The flow builds up from nothing again.
    Step();
    EXPECT_DOUBLE_EQ(line->VolFlow(), firstTickFlow);
}

} // namespace
