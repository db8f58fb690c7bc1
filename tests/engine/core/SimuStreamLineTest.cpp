/*
 * Checks how a stream line computes its flow and passes it on. A line runs from a source through
 * pipes and elements to a sink; the pressure difference between its ends plus any pump head,
 * divided by the total resistance, gives a target rate, which the flow approaches by a third of
 * the gap per tick. The mole flow is then handed to each stream and element along the line.
 * Network tests build first, call Initialise to form and find the line, and then advance with
 * Step. The last test needs no network and compares two ways of copying a line's contents.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/thermo/MixtureProperties.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/thermo/HolderContents.h"

#include <cmath>

namespace {

constexpr double kAtmosphere = 101325.0;

// The pressure the line last handed to the stream (its property "压力").
double HandedPressure(CSimuStream* stream)
{
    return stream->GetPropertyByIndex(5)->GetData();
}

// A sink whose room a test takes away, as a full vessel's feed does.
class CRoomedSink : public CSimuSink {
public:
    explicit CRoomedSink(DWORD id) : CSimuSink(id) {}
    // Ignores the connection point and reports the flag, so a test can close and reopen the sink
    // between ticks.
    bool hasStorageSpace(CSimuConnPoint*) override { return room; }

    bool room = true;
};

// source -> pipe -> element -> pipe -> sink.
struct Network {
    CSimuSource* source = nullptr;
    CSimuSink* sink = nullptr;
    CTestFlowElement* element = nullptr;
    CSimuStream* upstream = nullptr;
    CSimuStream* downstream = nullptr;
};

class StreamLineFlowTest : public FlowNetworkTest {
protected:
    // Can be called several times in one test to place separate networks in the same engine; a
    // single DoInitialize afterwards covers them.
    Network Build(double sourcePressure, double sinkPressure)
    {
        Network network;
        network.source = AddSource(sourcePressure);
        network.sink = AddSink(sinkPressure);
        network.element = AddElement();
        network.upstream = Pipe(Out(network.source), In(network.element));
        network.downstream = Pipe(Out(network.element), In(network.sink));
        return network;
    }
    // Builds the one network of the test.
    void BuildOne(double sourcePressure, double sinkPressure)
    {
        const Network network = Build(sourcePressure, sinkPressure);
        source = network.source;
        sink = network.sink;
        element = network.element;
        upstream = network.upstream;
        downstream = network.downstream;
    }
    // Needs the source to be set first. The line is looked up after DoInitialize, once the network
    // has been made ready. The function returns void because the ASSERT macros leave it with a
    // plain return.
    void Initialise()
    {
        ASSERT_TRUE(Engine().DoInitialize());
        line = Out(source)->GetLinkStreamLine();
        ASSERT_NE(line, nullptr);
    }
    // The undamped rate of the current end pressures, m³/h.
    double TargetRate() const
    {
        // Dividing by 100000 turns pascals into bar. A difference of 2e5 Pa across a resistance of
        // 4 gives 2 / 4 = 0.5 m³/h.
        return (line->AdditionPressure() + line->FromEndPressure() - line->ToEndPressure()) / 100000.0 /
               line->Resistance();
    }

    CSimuSource* source = nullptr;
    CSimuSink* sink = nullptr;
    CTestFlowElement* element = nullptr;
    CSimuStream* upstream = nullptr;
    CSimuStream* downstream = nullptr;
    CSimuStreamLine* line = nullptr;
};

TEST_F(StreamLineFlowTest, FlowMovesAThirdOfTheWayToThePumpedRateEachTick)
{
    // Equal end pressures leave the pump head of 2e5 Pa as the sole drive.
    BuildOne(kAtmosphere, kAtmosphere);
    element->resistance = 4.0;
    element->head = 2e5;
    Initialise();
    const double target = TargetRate();
    EXPECT_NEAR(target, 2.0 / line->Resistance(), 1e-12);
    EXPECT_NEAR(line->Resistance(), 4.0 + upstream->Resistance() + downstream->Resistance(), 1e-12);
    for (int tick = 1; tick <= 10; ++tick) {
        Step();
        // Closing a third of the gap each time leaves two thirds of it: the flow is 1/3 of the
        // target after one tick, 5/9 after two and about 98 percent after ten.
        EXPECT_NEAR(line->VolFlow(), (1.0 - std::pow(2.0 / 3.0, tick)) * target, 1e-12) << "after tick " << tick;
    }
}

TEST_F(StreamLineFlowTest, MolesAreCarriedUnchangedThroughEveryStreamIntoTheSink)
{
    BuildOne(3e5, kAtmosphere);
    source->SetTemperature(35.0);
    Initialise();
    Step(4);
    const double density = GetMixPMaterialSetDensity(line->GetPhaseList(), 0, 35.0, 3e5);
    const double molecularWeight = GetMixPMaterialSetMolecularWeight(line->GetPhaseList());
    ASSERT_GT(line->VolFlow(), 0.0);
    // With density in kg/m³ and molecular weight in g/mol, the 1000 turns kilograms into grams and
    // the 3600 hours into seconds, giving mol/s. For example, 3.6 m³/h at 1000 kg/m³ and 18 g/mol
    // is about 55.6 mol/s.
    EXPECT_NEAR(line->MoleFlow(), line->VolFlow() * density * 1000.0 / (molecularWeight * 3600.0), 1e-9);
    EXPECT_NEAR(line->MassFlow(), molecularWeight * line->MoleFlow() / 1000.0, 1e-12);
    for (CSimuStream* stream : {upstream, downstream}) {
        EXPECT_DOUBLE_EQ(stream->MoleFlow(), line->MoleFlow());
        EXPECT_DOUBLE_EQ(stream->MassFlow(), line->MassFlow());
        EXPECT_DOUBLE_EQ(stream->Temperature(), 35.0);
    }
    EXPECT_DOUBLE_EQ(element->moleFlow, line->MoleFlow());
    // The sink takes what arrives and holds its back pressure on the stream.
    EXPECT_DOUBLE_EQ(sink->Temperature(nullptr), 35.0);
    // The source supplies one material, so its share is 1 and the composition has a single entry.
    EXPECT_DOUBLE_EQ(downstream->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->begin()->second, 1.0);
    EXPECT_DOUBLE_EQ(downstream->GetPhaseComposition(MATERIAL_PHASE_LIQUID)->size(), 1u);
}

TEST_F(StreamLineFlowTest, NoFlowAgainstThePressureOrPastABlockedElement)
{
    struct Case {
        const char* what;
        double sourcePressure;
        double sinkPressure;
        bool blocked;
        Network network;
    };
    // A higher pressure at the sink must give zero flow, not a negative one.
    std::vector<Case> cases = {{"to end higher", kAtmosphere, 3e5, false, {}},
                               {"equal ends", 2e5, 2e5, false, {}},
                               {"blocked element", 3e5, kAtmosphere, true, {}}};
    // Taken by reference, because the networks built here are stored in the cases and read again
    // after the ticks.
    for (Case& c : cases) {
        c.network = Build(c.sourcePressure, c.sinkPressure);
        c.network.element->blocked = c.blocked;
    }
    ASSERT_TRUE(Engine().DoInitialize());
    Step(3);
    for (const Case& c : cases) {
        const CSimuStreamLine* caseLine = Out(c.network.source)->GetLinkStreamLine();
        ASSERT_NE(caseLine, nullptr) << c.what;
        EXPECT_EQ(caseLine->VolFlow(), 0.0) << c.what;
        EXPECT_EQ(caseLine->MoleFlow(), 0.0) << c.what;
        // The static pressure reaches every object before the first blocked one.
        EXPECT_DOUBLE_EQ(HandedPressure(c.network.upstream), c.sourcePressure) << c.what;
        // The blocked element itself is not reached and keeps 0, whereas the pipe in front of it
        // still gets the source pressure.
        EXPECT_DOUBLE_EQ(c.network.element->pressure, c.blocked ? 0.0 : c.sourcePressure) << c.what;
    }
}

TEST_F(StreamLineFlowTest, SmallFlowsDieOutWhileTheCompensatedRateShrinks)
{
    // A difference of 1000 Pa is 0.01 bar, which over a resistance of about 1 gives 0.01 m³/h.
    // Twenty ticks bring the flow close enough to that for the check below.
    BuildOne(kAtmosphere + 1000.0, kAtmosphere);
    element->resistance = 1.0;
    Initialise();
    Step(20);
    ASSERT_NEAR(line->VolFlow(), 0.01, 1e-4);
    element->blocked = true;
    double previous = line->GetCompensatedRate();
    for (int tick = 0; tick < 12; ++tick) {
        Step();
        EXPECT_NEAR(line->GetCompensatedRate(), previous * 2.0 / 3.0, 1e-15);
        previous = line->GetCompensatedRate();
        // The internal rate shrinks smoothly, but the visible flow is cut to zero once that rate
        // is under 0.001. Starting from 0.01, five ticks leave about 0.0013 and the sixth about
        // 0.0009, so the visible flow stops there.
        EXPECT_EQ(line->VolFlow(), previous < 0.001 ? 0.0 : previous);
    }
    EXPECT_EQ(line->VolFlow(), 0.0);
    // After twelve ticks about 0.00008 is left internally, which shows that the cut does not reset
    // the compensation.
    EXPECT_GT(line->GetCompensatedRate(), 0.0);
}

TEST_F(StreamLineFlowTest, AToEndWithNoRoomStopsTheLineAtOnceAndTheFlowStartsAgainFromRest)
{
    // Built by hand because BuildOne adds an ordinary sink. The source goes into the fixture's
    // member, which Initialise reads to find the line.
    source = AddSource(3e5);
    // Handed to the engine two lines further on, and not deleted by the test.
    auto* receiver = new CRoomedSink(Engine().GenerateNewObjectID());
    receiver->Create();
    Engine().AddSimuDevice(receiver);
    receiver->SetPressure(kAtmosphere);
    Pipe(Out(source), In(receiver));
    Initialise();
    Step(10);
    const double target = TargetRate();
    // Ten ticks reach about 98 percent of the target, so the line is clearly running before the
    // room is taken away.
    ASSERT_GT(line->VolFlow(), 0.9 * target);
    receiver->room = false;
    Step();
    EXPECT_EQ(line->VolFlow(), 0.0);
    EXPECT_EQ(line->MoleFlow(), 0.0);
    // Unlike a blocked element, which lets the rate decay, a full receiver also clears the
    // compensation.
    EXPECT_EQ(line->GetCompensatedRate(), 0.0);
    receiver->room = true;
    Step();
    // The first tick after reopening gives exactly a third of the target. Had the old rate been
    // remembered, the flow would be back near the full rate.
    EXPECT_NEAR(line->VolFlow(), target / 3.0, 1e-12 * target);
}

TEST_F(StreamLineFlowTest, WithoutCompensationTheLineJumpsToTheFullRate)
{
    BuildOne(kAtmosphere + 10.0, kAtmosphere);
    element->resistance = 1.0;
    Initialise();
    // Set after Initialise, because the line is not available before it.
    line->SetDynamicCompensateFlag(0);
    Step();
    EXPECT_DOUBLE_EQ(line->VolFlow(), TargetRate());
    // Ten pascals over a resistance of about 1 give roughly 0.0001 m³/h. This is under the 0.001
    // cut used with compensation, yet the flow is kept, so that cut does not apply here.
    EXPECT_LT(line->VolFlow(), 0.001);
}

TEST_F(StreamLineFlowTest, ALeakingElementLowersTheLineResistanceAndPassesOnLessFlow)
{
    BuildOne(3e5, kAtmosphere);
    element->resistance = 2.0;
    // The line carries 1/0.9 times what leaves the element, so a tenth of the flow is lost there.
    element->lineFactor = 1.0 / 0.9;
    Initialise();
    const double sum = upstream->Resistance() + 2.0 + downstream->Resistance();
    // Both figures describe the same pressure drop. Related to the full line flow the resistance
    // is 0.9 of the sum; related to the last stream, which carries 0.9 of that flow, it is the
    // whole sum.
    EXPECT_NEAR(line->ResistanceWithFlowDirection(FLOWDIRECTION_LINE), 0.9 * sum, 1e-12);
    EXPECT_NEAR(line->ResistanceWithFlowDirection(FLOWDIRECTION_LAST_STREAM), sum, 1e-12);
    Step(2);
    EXPECT_DOUBLE_EQ(upstream->MoleFlow(), line->MoleFlow());
    // The element still receives the full flow; the loss shows up in the stream behind it.
    EXPECT_DOUBLE_EQ(element->moleFlow, line->MoleFlow());
    EXPECT_NEAR(downstream->MoleFlow(), 0.9 * line->MoleFlow(), 1e-12);
}

TEST_F(StreamLineFlowTest, ADisabledStreamSwitchesTheWholeLineOff)
{
    BuildOne(3e5, kAtmosphere);
    // Switching off the last pipe is enough to stop the first one as well, since both belong to
    // one line.
    downstream->SetEnable(false);
    Initialise();
    Step(3);
    EXPECT_FALSE(line->Enabled());
    EXPECT_EQ(line->VolFlow(), 0.0);
    EXPECT_EQ(upstream->MoleFlow(), 0.0);
}

TEST_F(StreamLineFlowTest, TrialFlowsDoNotAdvanceTheCompensation)
{
    BuildOne(3e5, kAtmosphere);
    Initialise();
    Step(2);
    const double rate = line->GetCompensatedRate();
    // Asking twice with the same argument must give the same answer. If a trial advanced the
    // compensation, the second would be closer to the target and the real flow on the next tick
    // would be wrong.
    const double first = line->SentMoleFlowToFromDevice(1.0);
    const double second = line->SentMoleFlowToFromDevice(1.0);
    EXPECT_GT(first, 0.0);
    EXPECT_DOUBLE_EQ(first, second);
    EXPECT_DOUBLE_EQ(line->GetCompensatedRate(), rate);
    EXPECT_EQ(line->SentMoleFlowToFromDevice(0.0, 1000.0, 0.0, 0.0), 0.0);
}

TEST_F(StreamLineFlowTest, InverseLawGivesBackTheFromPressure)
{
    BuildOne(3e5, kAtmosphere);
    element->resistance = 2.0;
    Initialise();
    const double target = TargetRate();
    // Solves the flow law for the pressure at the source end: fed with the rate that 3e5 Pa
    // produces, it must return 3e5. No tick is run, so the end pressures are already usable after
    // DoInitialize.
    EXPECT_NEAR(line->GetFromEndPressureByVolFlow(target), 3e5, 1e-6);
    EXPECT_EQ(line->GetFlowDensity() > 0.0, true);
}

} // namespace

namespace {

using LineContentsTest = FlowNetworkTest;

TEST_F(LineContentsTest, CopyingContentsGivesWhatAWholeCopyGives)
{
    using Entries = std::vector<std::tuple<MaterialPhaseState, UINT, double>>;
    struct Case {
        const char* what;
        Entries entries;
        std::vector<std::pair<MaterialPhaseState, double>> fractions;
    };
    // The order matters, because both lines keep their contents from case to case. Each entry is a
    // change from the one before: new values in the same layout, a phase added, a share raised to
    // 1, a phase removed, and at last everything emptied.
    const std::vector<Case> cases = {
        {"water", {{MATERIAL_PHASE_LIQUID, 3, 1.0}}, {{MATERIAL_PHASE_LIQUID, 1.0}}},
        {"same layout, new values", {{MATERIAL_PHASE_LIQUID, 3, 0.7}}, {{MATERIAL_PHASE_LIQUID, 1.0}}},
        {"two phases",
         {{MATERIAL_PHASE_LIQUID, 3, 0.5}, {MATERIAL_PHASE_LIQUID, 1, 0.5}, {MATERIAL_PHASE_GAS, 12, 1.0}},
         {{MATERIAL_PHASE_LIQUID, 0.3}, {MATERIAL_PHASE_GAS, 0.7}}},
        {"two phases again",
         {{MATERIAL_PHASE_LIQUID, 3, 0.4}, {MATERIAL_PHASE_LIQUID, 1, 0.6}, {MATERIAL_PHASE_GAS, 12, 1.0}},
         {{MATERIAL_PHASE_LIQUID, 0.2}, {MATERIAL_PHASE_GAS, 0.8}}},
        {"whole share later",
         {{MATERIAL_PHASE_LIQUID, 3, 0.4}, {MATERIAL_PHASE_LIQUID, 1, 0.6}, {MATERIAL_PHASE_GAS, 12, 1.0}},
         {{MATERIAL_PHASE_LIQUID, 0.2}, {MATERIAL_PHASE_GAS, 1.0}}},
        {"one material fewer", {{MATERIAL_PHASE_GAS, 12, 1.0}}, {{MATERIAL_PHASE_GAS, 1.0}}},
        {"nothing", {}, {}},
    };
    // One line is updated through the copy method and the other through a full replacement, and
    // after each case they must hold the same contents.
    CSimuStreamLine copied(0);
    CSimuStreamLine whole(0);
    for (const Case& c : cases) {
        CSimuMixPhaseMaterialHolder source;
        for (const auto& [phase, material, value] : c.entries)
            source.SetPhaseMaterialFraction(Material(material), phase, value);
        for (const auto& [phase, fraction] : c.fractions)
            source.SetPhaseFraction(phase, fraction);
        // Remembered before the copy so that the address can be compared afterwards. An empty line
        // has no first value, which is the situation in the first case.
        const double* firstValue = copied.GetPhaseList()->empty() ? nullptr
                                                                  : &copied.GetPhaseList()->front().composition->begin()->second;
        copied.CopyMixPMaterialSet(source.GetPhaseList());
        whole.SetMixPMaterialSet(source.GetPhaseList());
        EXPECT_EQ(HolderContents(copied), HolderContents(whole)) << c.what;
        // Selected by its label, so renaming that case would silently skip the check. With an
        // unchanged layout the values must be written in place, so that pointers to them stay
        // valid.
        if (std::string(c.what) == "same layout, new values") {
            EXPECT_EQ(&copied.GetPhaseList()->front().composition->begin()->second, firstValue);
        }
    }
}

} // namespace
