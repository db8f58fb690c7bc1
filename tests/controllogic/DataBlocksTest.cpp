// The data source and data output blocks: reading and writing process
// items, limits and increments, what they tell when unconfigured, and their
// records.

#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "processdata/ControlType.h"
#include "tests/controllogic/WendrelTestDiagram.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr DWORD kInputItem = 10;
constexpr DWORD kOutputItem = 20;

// input item -> source -> output -> output item
class DataBlocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetWendrelHoldane(&center);
        input = &center.AddItem(kInputItem, 0.0, "FI101", "t/h");
        // The 40.0 is the starting point of the increment test and also the mark of an item that
        // was never written.
        output = &center.AddItem(kOutputItem, 40.0, "FV101", "%");
        source = static_cast<CSLPlugInPortModule*>(&diagram.AddKind(701));
        source->SetItemID(kInputItem);
        sink = static_cast<CSLPlugOutPortModule*>(&diagram.AddKind(801));
        sink->SetItemID(kOutputItem);
        link = &diagram.Link(*source, 0, *sink, 0);
    }
    void TearDown() override { SetWendrelHoldane(nullptr); }

    // The value the output item holds after a tick with this input.
    double WrittenFor(double value)
    {
        // The input is set before the tick. The source is computed ahead of the output block, so
        // the value arrives in the output item within the same tick.
        input->SetData(value);
        diagram.Run();
        return output->GetData();
    }

    ScriptedPrompts prompts;
    TestDataCenter center;
    TestDiagram diagram;
    CProcessArrayDataItem* input = nullptr;
    CProcessArrayDataItem* output = nullptr;
    CSLPlugInPortModule* source = nullptr;
    CSLPlugOutPortModule* sink = nullptr;
    CSLBasePipe* link = nullptr;
};

TEST_F(DataBlocksTest, AbsoluteOutputsAreClampedToTheLimits)
{
    // The limits were not set, so these three values show the defaults of 0 and 100.
    EXPECT_DOUBLE_EQ(WrittenFor(250.0), 100.0);
    EXPECT_DOUBLE_EQ(WrittenFor(-3.0), 0.0);
    EXPECT_DOUBLE_EQ(WrittenFor(35.5), 35.5);
    // Crossed limits: the lower one wins.
    sink->SetUpperLimit(10.0);
    sink->SetLowerLimit(20.0);
    // The upper limit is applied first and takes 15.0 down to 10.0, then the lower one lifts it to
    // 20.0. In the opposite order the result would be 10.0.
    EXPECT_DOUBLE_EQ(WrittenFor(15.0), 20.0);
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(DataBlocksTest, IncrementsAddToTheItemUntilTheUpperLimitHoldsIt)
{
    sink->SetIncrement(true);
    // The input stays at 5.0 and is added again in each tick, even though it does not change.
    input->SetData(5.0);
    std::vector<double> written;
    for (int tick = 0; tick < 14; ++tick) {
        diagram.Run();
        written.push_back(output->GetData());
    }
    EXPECT_DOUBLE_EQ(written[0], 45.0);
    EXPECT_DOUBLE_EQ(written[1], 50.0);
    // From 40.0 in steps of 5.0 the twelfth tick, index 11, reaches 40 + 12 * 5 = 100. The ticks
    // after it would pass the limit and are held there.
    EXPECT_DOUBLE_EQ(written[11], 100.0);
    EXPECT_DOUBLE_EQ(written[13], 100.0);
}

TEST_F(DataBlocksTest, OnlyTheFirstLinkOnTheOutputPortIsWritten)
{
    CSLPlugInPortModule& other = static_cast<CSLPlugInPortModule&>(diagram.AddKind(701));
    // The value 77.0 differs from the input of 12.0, so a block that took the second link, or the
    // sum of both, would be noticed.
    center.AddItem(30, 77.0);
    other.SetItemID(30);
    diagram.Link(other, 0, *sink, 0);
    EXPECT_DOUBLE_EQ(WrittenFor(12.0), 12.0);
}

TEST_F(DataBlocksTest, ADisabledOutputStillWritesAndARefusedWriteIsSilent)
{
    sink->SetEnabled(false);
    EXPECT_DOUBLE_EQ(WrittenFor(12.0), 12.0);
    // From here the item itself refuses the write, so it keeps the 12.0 of the tick before, and
    // the block reports nothing.
    output->SetControlType(CONTROL_SIMULATED_DCS);
    EXPECT_DOUBLE_EQ(WrittenFor(30.0), 12.0);
    EXPECT_TRUE(prompts.Messages().empty());
}

// An item gone with its device: the source shows its error state (as an
// unconfigured one) and passes nothing on, the output writes nothing; the
// item back (the delete undone), both work again.
TEST_F(DataBlocksTest, AGoneItemPutsTheSourceInItsErrorStateUntilItIsBack)
{
    EXPECT_DOUBLE_EQ(WrittenFor(12.0), 12.0);
    center.RemoveItem(kInputItem);
    // The item is gone and the pointer must not be used again.
    input = nullptr;
    diagram.Run();
    EXPECT_FALSE(source->IsOutputValid());
    EXPECT_FALSE(link->IsValid());
    EXPECT_DOUBLE_EQ(output->GetData(), 12.0);

    // The item returns under its old ID but as a new object, and no rebuild is requested. The
    // source must therefore find it by its ID again and cannot rely on a pointer kept from before.
    input = &center.AddItem(kInputItem, 30.0);
    diagram.Run();
    EXPECT_TRUE(source->IsOutputValid());
    EXPECT_DOUBLE_EQ(output->GetData(), 30.0);

    // The output pointer is stale after this, so only the messages are checked below.
    center.RemoveItem(kOutputItem);
    diagram.Run();  // nothing to write into: no crash, no message
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(DataBlocksTest, UnconfiguredBlocksSayWhatIsMissingAtEachBuildAndNeverWrite)
{
    source->SetItemID(-1);
    sink->SetItemID(-1);
    diagram.Run(3);
    // Three ticks bring one message from each of the two blocks, because the configuration is
    // checked when the order is built and not in each tick.
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, CString("数据采集点未能正确配置采集的数据位号！"));
    EXPECT_EQ(prompts.Messages()[1].text, CString("控制输出点缺乏连接信息！"));
    EXPECT_FALSE(link->IsValid());
    // Marking the diagram as changed forces a new build, which repeats both messages: 2 + 2 = 4.
    diagram.Solver().OnDiagramChanged();
    diagram.Run();
    EXPECT_EQ(prompts.Messages().size(), 4u);
    EXPECT_DOUBLE_EQ(output->GetData(), 40.0);
}

TEST_F(DataBlocksTest, AnInvalidOrNonFiniteInputWritesNothingAndTheNextValidOneIsWrittenAgain)
{
    EXPECT_DOUBLE_EQ(WrittenFor(12.0), 12.0);
    // Neither value may reach the process item. It keeps 12.0, and the output block turns invalid
    // itself.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_DOUBLE_EQ(WrittenFor(bad), 12.0);
        EXPECT_FALSE(sink->IsOutputValid());
    }
    source->SetItemID(-1);
    diagram.Run();
    EXPECT_FALSE(sink->IsOutputValid());
    // The ID can be restored between ticks without a rebuild, and the next valid input is written
    // at once.
    source->SetItemID(kInputItem);
    EXPECT_DOUBLE_EQ(WrittenFor(33.0), 33.0);
}

TEST(DataBlockRecordTest, SourceAndOutputWriteTheirFieldsInOrder)
{
    CSLPlugInPortModule source;
    source.SetItemID(1234);
    source.SetCaption("流量");
    // The ID follows the common part, and the caption comes last, after another string field.
    const std::vector<BYTE> sourceRecord = StoreBytes([](CArchive& ar) {
        ar << 0.0 << std::int32_t{1} << std::int32_t{1234} << CString() << CString("流量");
    });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { source.Serialize(ar); }), sourceRecord);

    CSLPlugOutPortModule sink;
    sink.SetItemID(99);
    sink.SetIncrement(true);
    sink.SetUpperLimit(80.0);
    // The increment flag is stored as a 32-bit 1, followed by the upper limit and then the lower
    // one, which was left at 0.0.
    const std::vector<BYTE> sinkRecord = StoreBytes([](CArchive& ar) {
        ar << 0.0 << std::int32_t{1} << std::int32_t{99} << CString() << CString() << std::int32_t{-1}
           << std::int32_t{1} << 80.0 << 0.0;
    });
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { sink.Serialize(ar); }), sinkRecord);
    CSLPlugOutPortModule loaded;
    LoadBytes(sinkRecord, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsIncrement());
    EXPECT_DOUBLE_EQ(loaded.GetUpperLimit(), 80.0);
}

} // namespace
