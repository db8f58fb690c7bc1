// The calculation order: sources, middle blocks with their inputs first
// (feedback links excepted), sinks; loops, unplaceable blocks, blocks with
// ports they cannot place, and when the order is rebuilt.

#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

using Order = std::vector<CSLBaseModule*>;

// Fixture with two data items: the sources read item 1, which holds 3.0, and the sinks write item
// 2. A 3.0 arriving in item 2 therefore proves that a value has passed through the whole diagram.
class SolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetWendrelHoldane(&center);
        center.AddItem(1, 3.0);
        center.AddItem(2, 0.0);
    }
    // Clears the global pointer before the center, a member of the fixture, is destroyed.
    void TearDown() override { SetWendrelHoldane(nullptr); }

    CSLPlugInPortModule& Source()
    {
        auto& source = static_cast<CSLPlugInPortModule&>(diagram.AddKind(701));
        source.SetItemID(1);
        return source;
    }
    CSLPlugOutPortModule& Sink()
    {
        auto& sink = static_cast<CSLPlugOutPortModule&>(diagram.AddKind(801));
        sink.SetItemID(2);
        return sink;
    }

    ScriptedPrompts prompts;
    TestDataCenter center;
    TestDiagram diagram;
};

TEST_F(SolverTest, AChainRunsFromItsSourceToItsSink)
{
    // The blocks are added from the sink back to the source, so the expected order can only come
    // from the links.
    CSLBaseModule& sink = Sink();
    TestSumModule& b = diagram.AddSum();
    TestSumModule& a = diagram.AddSum();
    CSLBaseModule& source = Source();
    diagram.Link(source, 0, a, 0);
    diagram.Link(a, 3, b, 0);
    diagram.Link(b, 3, sink, 0);
    ASSERT_TRUE(diagram.Run());
    EXPECT_EQ(diagram.Solver().GetCalcOrder(), (Order{&source, &a, &b, &sink}));
    // All three blocks after the source are passed in a single tick, which works only if each one
    // runs after the block that feeds it.
    EXPECT_DOUBLE_EQ(center.GetProcessDataItemByID(2)->GetData(), 3.0);
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(SolverTest, TheLinkClosingALoopIsAFeedbackReadWithThePreviousTick)
{
    CSLBaseModule& source = Source();
    TestSumModule& a = diagram.AddSum();
    TestSumModule& b = diagram.AddSum();
    CSLBaseModule& sink = Sink();
    diagram.Link(source, 0, a, 0);
    diagram.Link(a, 3, b, 0);
    // Goes back into the second input of a, which already precedes b. Waiting for this link would
    // leave neither block ready to be placed.
    CSLBasePipe& feedback = diagram.Link(b, 3, a, 1);
    diagram.Link(b, 3, sink, 0);
    ASSERT_TRUE(diagram.Solver().BuildCalcOrder());
    EXPECT_EQ(diagram.Solver().GetCalcOrder(), (Order{&source, &a, &b, &sink}));
    // The mark is what exempts the link when the solver checks whether a block's inputs have been
    // placed.
    EXPECT_TRUE(feedback.IsMarked());
    diagram.Solver().CalculateAll();
    EXPECT_DOUBLE_EQ(a.GetOutput(), 3.0);  // 3 + 0.0 from the feedback
    // Calculates without a new build, because a build would set the feedback link back to 0.0 and
    // lose the previous tick.
    diagram.Solver().CalculateAll();
    EXPECT_DOUBLE_EQ(a.GetOutput(), 6.0);  // 3 + 3 from the previous tick
}

TEST_F(SolverTest, BlocksFeedingEachOtherWithNoSourceUpstreamAreNotOrdered)
{
    TestSumModule& a = diagram.AddSum();
    TestSumModule& b = diagram.AddSum();
    // A default value on an unlinked input does not count as a source, so it does not help to
    // place the loop.
    a.SetDefault(0, 1.0);
    diagram.Link(a, 3, b, 0);
    diagram.Link(b, 3, a, 1);
    // Three ticks are asked for but none is run, and the message appears once for the failed
    // build, not once per tick.
    EXPECT_FALSE(diagram.Run(3));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, CString("控制器组态初始化过程中，有部分模块未初始化成功。无法参与运算！"));
    EXPECT_TRUE(diagram.Solver().GetCalcOrder().empty());
    EXPECT_EQ(a.Calculations() + b.Calculations(), 0);
    // A failed build is tried again at the next run start.
    EXPECT_TRUE(diagram.Solver().IsDirty());
    EXPECT_FALSE(diagram.Run());
    EXPECT_EQ(prompts.Messages().size(), 2u);
}

TEST_F(SolverTest, UnlinkedBlocksAndBareSourcesAndSinksAreOrderedAtOnce)
{
    CSLBaseModule& sink = Sink();
    TestSumModule& loose = diagram.AddSum();
    CSLBaseModule& source = Source();
    ASSERT_TRUE(diagram.Run());
    // With no links to go by, the kind of block decides: source, middle block, sink, although they
    // were added the other way round.
    EXPECT_EQ(diagram.Solver().GetCalcOrder(), (Order{&source, &loose, &sink}));

    // The smallest diagram without a middle block. Neither end has an item, and that must not
    // hinder the ordering.
    TestDiagram ends;
    CSLBaseModule& endSink = ends.AddKind(801);
    CSLBaseModule& endSource = ends.AddKind(701);
    ASSERT_TRUE(ends.Run());
    EXPECT_EQ(ends.Solver().GetCalcOrder(), (Order{&endSource, &endSink}));
}

TEST_F(SolverTest, AnUnchangedDiagramKeepsItsOrderAndLinkValuesAcrossRunStarts)
{
    CSLBaseModule& source = Source();
    TestSumModule& a = diagram.AddSum();
    CSLBasePipe& link = diagram.Link(source, 0, a, 0);
    diagram.Run();
    const std::size_t messages = prompts.Messages().size();
    // The order is still valid, so nothing is rebuilt. The link keeping its 3.0 is the proof,
    // since a build would have set it to 0.0.
    EXPECT_TRUE(diagram.Solver().EnsureCalcOrder());
    EXPECT_DOUBLE_EQ(link.GetValue(), 3.0);
    EXPECT_EQ(prompts.Messages().size(), messages);

    // A change forgets the order at once; the next run start rebuilds it
    // and every link starts again from 0.0.
    diagram.Solver().OnDiagramChanged();
    EXPECT_TRUE(diagram.Solver().GetCalcOrder().empty());
    EXPECT_TRUE(diagram.Solver().EnsureCalcOrder());
    EXPECT_EQ(diagram.Solver().GetCalcOrder(), (Order{&source, &a}));
    EXPECT_DOUBLE_EQ(link.GetValue(), 0.0);
}

TEST_F(SolverTest, ABlockWithAPortItCannotPlaceIsNamedDisabledAndTheBuildGoesOn)
{
    CSLBaseModule& source = Source();
    TestSumModule& odd = diagram.AddSum();
    TestSumModule& next = diagram.AddSum();
    // Adds a fifth port, index 4 after the three inputs and the output, of a kind the sum block
    // does not support.
    odd.GetPorts().push_back({SL_PORT_INPUT, 7, {}});
    diagram.Link(source, 0, odd, 4);
    CSLBasePipe& out = diagram.Link(odd, 3, next, 0);
    // The message quotes the block's name, so the blocks must be named before the run that
    // produces it.
    diagram.NameBlocks();
    ASSERT_TRUE(diagram.Run());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, CString("控制组件“块”：不支持的输入连接点类型！\n该组件不参与运算。"));
    EXPECT_FALSE(odd.IsEnabled());
    // The disabled block keeps its place in the order; it is skipped when calculating, not
    // removed.
    EXPECT_EQ(diagram.Solver().GetCalcOrder().size(), 3u);
    // The invalid output passes on: the next block is enabled and sound, yet has no valid input to
    // calculate from.
    EXPECT_FALSE(out.IsValid());
    EXPECT_FALSE(next.IsOutputValid());
}

} // namespace
