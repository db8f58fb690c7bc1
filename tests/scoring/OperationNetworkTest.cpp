/*
 * Wires steps, gates, bars and connectors into small rule diagrams, runs them tick by tick and
 * reads the signals left on the links. A test adds shapes and links to a TestRuleDiagram, hands it
 * to a NetworkRun, calls Initialize to bind ports to links and then ticks the module. Shapes run
 * in the order they were added, so a signal going to an earlier shape arrives a tick later, and
 * the tick counts allow for that. Phases and the connector registry live in the shared Scoring()
 * state, and a new module restarts the sink numbering, so tests that check connector numbers make
 * the run before the shapes.
 */
#include "tests/scoring/TestRuleDiagram.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedDraskelDialogs.h"
#include "tests/support/ScriptedPrompts.h"

#include "scoring/Draskel.h"
#include "scoring/OperationPortError.h"
#include "scoring/ScoringState.h"

#include <gtest/gtest.h>

namespace {

// Positions in a step's port list, as Link expects them. Gates take their inputs at 0 and 1 and
// their output at 2, a bar has its input at 0 and its outputs at 1 and 2, and a connector is
// linked at 0.
constexpr std::size_t kIn = 0;
constexpr std::size_t kOut = 1;

// A scoring module with one phase over the diagram.
class NetworkRun {
public:
    // The module member is built before this body runs, so the phase is added after the module's
    // own construction. The module is handed the diagram's address; declare the diagram before the
    // run so that it is destroyed after it.
    explicit NetworkRun(TestRuleDiagram& diagram)
    {
        Scoring().scorePhases.emplace_back();
        m_module.AddDocument(&diagram);
    }

    BOOL Initialize() { return m_module.DoInitialize(); }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            m_module.RunItOnce();
    }
    CDraskel& Module() { return m_module; }

private:
    CDraskel m_module;
};

// A step standing complete (its output true) or in progress (false).
COperationNormalRule& Driver(TestRuleDiagram& diagram, const char* name, bool complete)
{
    // The state is written directly instead of being earned through scoring. The tests count on
    // Initialize leaving it alone, since they set it before the start and expect its signal
    // afterwards.
    auto& rule = diagram.Add<COperationNormalRule>(name);
    rule.state = complete ? kRuleComplete : kRuleInProgress;
    return rule;
}

COperationNormalRule& Step(TestRuleDiagram& diagram, const char* name)
{
    // Often just the far end of an output link: without a step there, a gate or connector would
    // have no link whose signal a test could read.
    return diagram.Add<COperationNormalRule>(name);
}

// The stored form of a connector with this index.
std::vector<BYTE> ConnectorBytes(int index, const char* label)
{
    // The fixed-width integer pins the record to a four-byte index followed by the label. The same
    // bytes serve to load a chosen index into a connector and to check what Serialize stores.
    return StoreBytes([&](CArchive& ar) { ar << std::int32_t{index} << CString(label); });
}

} // namespace

TEST(OperationNetworkTest, GatesCombineTheirInputsAndAMissingInputReadsFalse)
{
    struct Case {
        const char* what;
        bool isAnd;
        int a; // -1 not connected, else the driving step is complete (1) or not (0)
        int b;
        bool output;
    };
    // An unconnected input counts as false, so AND with 1 and -1 gives true && false = false,
    // while OR with 1 and -1 gives true || false = true.
    const Case cases[] = {
        {"AND both true", true, 1, 1, true},          {"AND one false", true, 1, 0, false},
        {"AND only A connected", true, 1, -1, false}, {"OR one true", false, 0, 1, true},
        {"OR only A follows it", false, 1, -1, true}, {"OR both false", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestRuleDiagram diagram;
        // The branches create different types, so one is cast to the shared base; the other then
        // converts to it and the conditional can yield a reference.
        CLogicGateFunction& gate = c.isAnd ? static_cast<CLogicGateFunction&>(diagram.Add<CLogicAndFunction>("与"))
                                           : diagram.Add<CLogicOrFunction>("或");
        if (c.a >= 0)
            diagram.Link(Driver(diagram, "A", c.a == 1), kOut, gate, 0);
        if (c.b >= 0)
            diagram.Link(Driver(diagram, "B", c.b == 1), kOut, gate, 1);
        COpeartionLink& output = diagram.Link(gate, 2, Step(diagram, "后"), kIn);
        NetworkRun run(diagram);
        ASSERT_EQ(run.Initialize(), TRUE);
        // In the first tick the gate runs before the drivers have written their links and still
        // reads false; in the second it reads what they wrote.
        run.Ticks(2); // the drivers stand after the gate
        EXPECT_EQ(output.signal, c.output);
    }
}

TEST(OperationNetworkTest, ABarFansOutAndAGateWithoutOutputChangesNothing)
{
    TestRuleDiagram diagram;
    auto& driver = Driver(diagram, "A", true);
    auto& gate = diagram.Add<CLogicAndFunction>("与");
    auto& bar = diagram.Add<CLogicParaFunction>("同步");
    // The order of these two links decides the outcome: the gate's link is made first, so it is
    // the one the driver's output writes to.
    diagram.Link(driver, kOut, gate, 0);
    diagram.Link(driver, kOut, bar, 0); // a second link on the output: never bound
    COpeartionLink& first = diagram.Link(bar, 1, Step(diagram, "甲"), kIn);
    COpeartionLink& second = diagram.Link(bar, 2, Step(diagram, "乙"), kIn);
    NetworkRun run(diagram);
    ASSERT_EQ(run.Initialize(), TRUE);
    run.Ticks(2);
    // Nothing is linked to the gate's port 2, so its output stays null after binding and the ticks
    // have to run without it.
    EXPECT_EQ(gate.GetOutputLink(), nullptr);
    // The bar did bind its own end of the link, so its false outputs come from the driver not
    // writing there, not from a missing input.
    EXPECT_EQ(bar.GetInputLink(), bar.Ports().Ports()[0].links.front());
    EXPECT_FALSE(first.signal) << "the rule drives only the first link on its output port";
    EXPECT_FALSE(second.signal);

    // Fed through its own link, the bar copies the signal onto both outputs.
    TestRuleDiagram fed;
    // The bar's link is now the first on the feeder's output, and the feeder stands before the bar
    // in shape order.
    auto& feeder = Driver(fed, "A", true);
    auto& fedBar = fed.Add<CLogicParaFunction>("同步");
    fed.Link(feeder, kOut, fedBar, 0);
    COpeartionLink& one = fed.Link(fedBar, 1, Step(fed, "甲"), kIn);
    COpeartionLink& two = fed.Link(fedBar, 2, Step(fed, "乙"), kIn);
    NetworkRun fedRun(fed);
    ASSERT_EQ(fedRun.Initialize(), TRUE);
    fedRun.Ticks(2);
    EXPECT_TRUE(one.signal);
    EXPECT_TRUE(two.signal);
}

TEST(OperationNetworkTest, ConnectorsNumberAndPair)
{
    TestRuleDiagram diagram;
    NetworkRun run(diagram); // a new module starts the sink counter at 0
    // A sink raises the counter and takes the new value, while a source copies the current value
    // without raising it. Made in this order the five shapes get 0, 1, 2, 2, 2.
    auto& early = diagram.Add<CLogicSourceFunction>("早");
    auto& sink1 = diagram.Add<CLogicSinkFunction>("汇1");
    auto& sink2 = diagram.Add<CLogicSinkFunction>("汇2");
    auto& sourceA = diagram.Add<CLogicSourceFunction>("源A");
    auto& sourceB = diagram.Add<CLogicSourceFunction>("源B");
    EXPECT_EQ(early.GetIndex(), 0);
    EXPECT_EQ(sink1.GetIndex(), 1);
    EXPECT_EQ(sink2.GetIndex(), 2);
    EXPECT_EQ(sourceA.GetIndex(), 2) << "pairs with the sink made last";
    EXPECT_EQ(sourceB.GetIndex(), 2);

    diagram.Link(Driver(diagram, "驱动", true), kOut, sink2, 0);
    COpeartionLink& earlyOut = diagram.Link(early, 0, Step(diagram, "甲"), kIn);
    COpeartionLink& outA = diagram.Link(sourceA, 0, Step(diagram, "乙"), kIn);
    ASSERT_EQ(run.Initialize(), TRUE);
    // The driver was added last, so sink2 cannot see its signal before the second tick; a single
    // tick would leave outA false.
    run.Ticks(3);
    EXPECT_TRUE(outA.signal);
    EXPECT_TRUE(sourceA.IsPaired());
    // The first sink gets 1, so no sink here carries index 0. This source finds no partner and its
    // output stays false.
    EXPECT_FALSE(earlyOut.signal);
    EXPECT_FALSE(early.IsPaired());
    EXPECT_FALSE(sourceB.IsPaired()) << "no output link";
    // The two sinks differ in their input link: sink1 has none, sink2 is fed by the driver.
    EXPECT_FALSE(sink1.IsPresent());
    EXPECT_TRUE(sink2.IsPresent());
}

TEST(OperationNetworkTest, OfTwoSinksWithOneIndexTheLaterInShapeOrderFeedsTheSources)
{
    TestRuleDiagram diagram;
    NetworkRun run(diagram);
    auto& first = diagram.Add<CLogicSinkFunction>("汇1");
    auto& copy = diagram.Add<CLogicSinkFunction>("汇1副本");
    // Loading replaces the index 2 the copy received when it was made, which leaves two sinks with
    // index 1.
    LoadBytes(ConnectorBytes(1, ""), [&](CArchive& ar) { copy.Serialize(ar); }); // as after a paste
    auto& source = diagram.Add<CLogicSourceFunction>("源");
    LoadBytes(ConnectorBytes(1, ""), [&](CArchive& ar) { source.Serialize(ar); });
    // The two drivers disagree, so the source's output shows which sink it follows.
    diagram.Link(Driver(diagram, "完成", true), kOut, first, 0);
    diagram.Link(Driver(diagram, "进行", false), kOut, copy, 0);
    COpeartionLink& out = diagram.Link(source, 0, Step(diagram, "后"), kIn);
    ASSERT_EQ(run.Initialize(), TRUE);
    run.Ticks(3);
    // A false output alone could also mean that nothing was paired. This check shows that the copy
    // holds index 1, so its false signal is the one that arrives, neither replaced by nor combined
    // with the first sink's true.
    EXPECT_EQ(Scoring().connectorIndex.at(1), &copy);
    EXPECT_FALSE(out.signal);
}

TEST(OperationNetworkTest, ASourceBeforeItsSinkSeesAChangeOneTickLater)
{
    TestRuleDiagram diagram;
    NetworkRun run(diagram);
    auto& source = diagram.Add<CLogicSourceFunction>("源");
    auto& sink = diagram.Add<CLogicSinkFunction>("汇");
    auto& driver = Driver(diagram, "驱动", false);
    COpeartionLink& out = diagram.Link(source, 0, Step(diagram, "后"), kIn);
    diagram.Link(driver, kOut, sink, 0);
    ASSERT_EQ(source.GetIndex(), 0) << "made before its sink";
    // The source copied the counter while it was still 0, so it is given the sink's index by
    // loading; otherwise the two would not pair.
    LoadBytes(ConnectorBytes(sink.GetIndex(), ""), [&](CArchive& ar) { source.Serialize(ar); });
    ASSERT_EQ(run.Initialize(), TRUE);
    // Lets the network settle with the driver still in progress, so the ticks below measure just
    // the change.
    run.Ticks(2);
    driver.state = kRuleComplete;
    // After the change, tick 1 has the driver write its link when the sink has already run. In
    // tick 2 the sink takes the signal, but the source has already run. In tick 3 the source puts
    // it on its output.
    const bool expected[] = {false, false, true};
    for (bool signal : expected) {
        run.Ticks(1);
        EXPECT_EQ(out.signal, signal);
    }
}

TEST(OperationNetworkTest, TheConnectorDialogChangesTheLabelAndTheTextButNotThePairing)
{
    ScriptedDraskelDialogs dialogs;
    TestRuleDiagram diagram;
    NetworkRun run(diagram);
    auto& sink = diagram.Add<CLogicSinkFunction>("汇");
    auto& source = diagram.Add<CLogicSourceFunction>("源");
    std::vector<std::pair<int, bool>> asked;
    // Stands in for the user: the label is edited through the reference, and the return value says
    // whether the dialog was confirmed.
    dialogs.editConnectorLabel = [&](int index, bool isSink, CString& label) {
        asked.emplace_back(index, isSink);
        label = "进料";
        return true;
    };
    EXPECT_TRUE(sink.DoConfig());
    EXPECT_TRUE(source.DoConfig());
    // Both connectors ask with index 1, because the source copied the sink's number; the flag is
    // what tells them apart.
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
    EXPECT_EQ(sink.GetDisplayText(), "1(TO 进料)");
    EXPECT_EQ(source.GetDisplayText(), "1(FROM 进料)");
    EXPECT_EQ(source.GetIndex(), 1);

    // The label is changed before the dialog is refused, so the connector keeps its old label only
    // if the dialog worked on a copy.
    dialogs.editConnectorLabel = [](int, bool, CString& label) {
        label = "取消的";
        return false;
    };
    EXPECT_FALSE(sink.DoConfig());
    EXPECT_EQ(sink.GetLabel(), "进料");
    // With an empty label the bracketed part disappears altogether and just the index is shown.
    sink.SetLabel("");
    EXPECT_EQ(sink.GetDisplayText(), "1");
}

TEST(OperationNetworkTest, ConnectorsStoreIndexAndLabelAndANewSinkNeverRepeatsALoadedIndex)
{
    {
        TestRuleDiagram diagram;
        NetworkRun run(diagram);
        auto& sink = diagram.Add<CLogicSinkFunction>("汇");
        sink.SetLabel("出料");
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { sink.Serialize(ar); }), ConnectorBytes(1, "出料"));
    }
    // Reading a project with sinks 1 and 3 makes two sinks (1 and 2), then
    // their stored indices replace the new ones.
    TestRuleDiagram diagram;
    // A new module starts the numbering again, so the sinks below do not continue from the one
    // made in the block above.
    NetworkRun run(diagram);
    auto& loaded1 = diagram.Add<CLogicSinkFunction>("汇1");
    auto& loaded3 = diagram.Add<CLogicSinkFunction>("汇3");
    LoadBytes(ConnectorBytes(1, ""), [&](CArchive& ar) { loaded1.Serialize(ar); });
    LoadBytes(ConnectorBytes(3, "回流"), [&](CArchive& ar) { loaded3.Serialize(ar); });
    EXPECT_EQ(loaded3.GetIndex(), 3);
    EXPECT_EQ(loaded3.GetLabel(), "回流");
    // Loading index 3 moved the counter up to 3, so the next sink gets 4. Plain counting after two
    // sinks would have given 3, the number loaded3 already has.
    EXPECT_EQ(diagram.Add<CLogicSinkFunction>("新").GetIndex(), 4);
    EXPECT_EQ(diagram.Add<CLogicSourceFunction>("新源").GetIndex(), 4);

    // A truncated record changes nothing.
    std::vector<BYTE> truncated = ConnectorBytes(9, "长标签");
    // The missing byte belongs to the label, so the index 9 can still be read in full. That it is
    // not taken over shows that the fields are assigned after the whole record has been read.
    truncated.pop_back();
    EXPECT_THROW(LoadBytes(truncated, [&](CArchive& ar) { loaded3.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded3.GetIndex(), 3);
    EXPECT_EQ(loaded3.GetLabel(), "回流");
}

TEST(OperationNetworkTest, APortWithoutPlaceRaisesItsMessage)
{
    struct Case {
        const char* what;
        // A function per case lets one table create different shape types. The lambdas name their
        // return type because a deduced one would be the derived class by value, not a base
        // reference.
        std::function<COperationBaseModule&(TestRuleDiagram&)> make;
        int direction;
        int index;
        const char* message;
    };
    // For a gate, a known direction with an index too high gives the input message, while an
    // unknown direction gives the general one. A connector works in one direction, so its opposite
    // direction is refused as a whole.
    const std::vector<Case> cases = {
        {"AND input 2", [](TestRuleDiagram& d) -> COperationBaseModule& { return d.Add<CLogicAndFunction>("与"); },
         kInputPort, 2, kUnsupportedInputPort},
        {"OR direction 2", [](TestRuleDiagram& d) -> COperationBaseModule& { return d.Add<CLogicOrFunction>("或"); },
         2, 0, kUnsupportedPort},
        {"bar output 2", [](TestRuleDiagram& d) -> COperationBaseModule& { return d.Add<CLogicParaFunction>("同"); },
         kOutputPort, 2, kUnsupportedInputPort},
        {"bar direction -1", [](TestRuleDiagram& d) -> COperationBaseModule& { return d.Add<CLogicParaFunction>("同"); },
         -1, 0, kUnsupportedPort},
        {"sink output", [](TestRuleDiagram& d) -> COperationBaseModule& { return d.Add<CLogicSinkFunction>("汇"); },
         kOutputPort, 0, kUnsupportedPort},
        {"source input", [](TestRuleDiagram& d) -> COperationBaseModule& { return d.Add<CLogicSourceFunction>("源"); },
         kInputPort, 0, kUnsupportedPort},
        {"rule direction 3", [](TestRuleDiagram& d) -> COperationBaseModule& { return d.Add<COperationNormalRule>("步"); },
         3, 0, kUnsupportedPort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestRuleDiagram diagram;
        COperationBaseModule& module = c.make(diagram);
        COpeartionLink stray;
        // AddPort returns the new port's position, which AttachLink needs to hang the link on it.
        module.Ports().AttachLink(module.Ports().AddPort(c.direction, c.index), &stray);
        try {
            module.InitConnections();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error raised";
        } catch (const COperationPortError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(OperationNetworkTest, AnUnplaceablePortFailsTheStartCleanlyWithOneMessageNamingTheShape)
{
    ScriptedPrompts prompts;
    TestRuleDiagram diagram;
    auto& step = Step(diagram, "开泵");
    auto& gate = diagram.Add<CLogicAndFunction>("逻辑与");
    diagram.Link(step, kOut, gate, 0);
    COpeartionLink stray;
    // The gate already has ports 0 to 2, so this one lands at position 3, the number used for
    // detaching below.
    gate.Ports().AttachLink(gate.Ports().AddPort(kInputPort, 5), &stray);
    NetworkRun run(diagram);
    EXPECT_EQ(run.Initialize(), FALSE);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "评分规则图中的“逻辑与”：不支持的输入连接点类型！");
    // The step stands before the gate and has nothing wrong with it, yet it is not kept either: a
    // failed start leaves both lists empty.
    EXPECT_TRUE(run.Module().GetModuleList().empty());
    EXPECT_TRUE(Scoring().scorePhases.front().operationRules.empty());
    // A step without an input link has its order met the first time it runs, so orderMet still at
    // 0 proves that the tick did not reach it.
    run.Ticks(1);
    EXPECT_EQ(step.orderMet, 0) << "nothing of the network runs";

    // Mended, the network binds.
    gate.Ports().DetachLink(3, &stray);
    // Removing the stray link is enough for the same module to start. The count of 2, the step and
    // the gate, shows that the failed attempt left no entries behind.
    EXPECT_EQ(run.Initialize(), TRUE);
    EXPECT_EQ(run.Module().GetModuleList().size(), 2u);
}

TEST(OperationNetworkTest, InitialisationResetsEveryLinkAndCollectsTheFirstPhasesSteps)
{
    TestRuleDiagram diagram;
    auto& a = Step(diagram, "甲");
    auto& sort = diagram.Add<COperationActionSortRule>("乙");
    diagram.Add<CLogicOrFunction>("或");
    COpeartionLink& link = diagram.Link(a, kOut, sort, kIn);
    // A leftover signal from an earlier run; if it survived the start, the sort step would see its
    // order met too early.
    link.signal = true;
    NetworkRun run(diagram);
    Scoring().scorePhases.emplace_back();
    ASSERT_EQ(run.Initialize(), TRUE);
    EXPECT_FALSE(link.signal);
    EXPECT_EQ(run.Module().GetModuleList().size(), 3u);
    // The gate is among the three modules but is not a rule, so it is not collected. The derived
    // sort step is, and the order is that of the diagram.
    EXPECT_EQ(Scoring().scorePhases[0].operationRules, (std::vector<COperationRule*>{&a, &sort}));
    EXPECT_TRUE(Scoring().scorePhases[1].operationRules.empty());
    ASSERT_EQ(run.Initialize(), TRUE);
    EXPECT_EQ(Scoring().scorePhases[0].operationRules.size(), 2u) << "rebuilt, not appended";
}
