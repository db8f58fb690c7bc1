/*
 * Checks the slots in which a graph keeps its curves and the record in which a trend module stores
 * its graphs. Curves go into the lowest free slot and are walked in slot order. StoredGraph writes
 * one view whose curves leave a gap between slots 0 and 5. One test reads these bytes back and
 * finds the curves packed, another damages them and expects CArchiveException.
 */
#include "trend/GraphData.h"
#include "trend/GraphRecord.h"

#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::unique_ptr<CGraphProps> Curve(const char* title)
{
    return std::make_unique<CGraphProps>(0x0000FF, title);
}

TEST(GraphDataTest, CurvesTakeTheLowestFreeOfThirtyTwoSlots)
{
    CGraphData data;
    for (int slot = 0; slot < CGraphData::kMaxGraphs; ++slot)
        ASSERT_EQ(data.AddGraph(Curve("c")), slot);
    EXPECT_EQ(data.AddGraph(Curve("33")), -1);
    EXPECT_EQ(data.GetGraphCount(), 32);

    CGraphData three;
    for (const char* title : {"a", "b", "c"})
        three.AddGraph(Curve(title));
    // RemoveGraph hands back the curve it takes out, and a null pointer for an index outside the
    // slots or a slot that is empty.
    EXPECT_EQ(three.RemoveGraph(32), nullptr);
    EXPECT_EQ(three.RemoveGraph(-1), nullptr);
    EXPECT_NE(three.RemoveGraph(1), nullptr);
    EXPECT_EQ(three.RemoveGraph(1), nullptr) << "an empty slot";
    // Slots 0 and 2 are still taken, so the new curve fills the gap at 1 and does not go to 3.
    EXPECT_EQ(three.AddGraph(Curve("d")), 1);
    std::vector<int> visited;
    // The walk keeps its place in pos: each call moves it to the slot of the curve returned, and
    // the call that finds no further curve sets it back to -1.
    int pos = -1;
    for (CGraphProps* curve = three.GetFirstGraph(&pos); curve; curve = three.GetNextGraph(&pos))
        visited.push_back(pos);
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pos, -1);
}

TEST(GraphDataTest, TheDataRangeCoversTheVisibleCurvesWithPoints)
{
    CGraphData data;
    const int low = data.AddGraph(Curve("low"));
    const int high = data.AddGraph(Curve("high"));
    data.AddGraph(Curve("empty"));
    data.GetGraph(low)->Points().AddPoint(TRUE, 10, -3);
    data.GetGraph(low)->Points().AddPoint(TRUE, 20, 4);
    data.GetGraph(high)->Points().AddPoint(TRUE, 15, 90);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The curve without points must not count as zeros, or minX would be 0 where 10 is expected.
    ASSERT_TRUE(data.GetDataRange(minX, maxX, minY, maxY));
    EXPECT_EQ(minX, 10.0);
    EXPECT_EQ(maxX, 20.0);
    EXPECT_EQ(minY, -3.0);
    EXPECT_EQ(maxY, 90.0);

    data.GetGraph(low)->SetVisible(FALSE);
    data.GetGraph(high)->SetVisible(FALSE);
    EXPECT_FALSE(data.GetDataRange(minX, maxX, minY, maxY)) << "only hidden curves have points";
}

// A graph whose curves sit in slots 0 and 5.
std::vector<BYTE> StoredGraph()
{
    CGraphData data;
    for (int slot = 0; slot < 6; ++slot)
        data.AddGraph(Curve(slot == 5 ? "压力" : "流量"));
    // AddGraph leaves no gaps by itself, so all six slots are filled first and 1 to 4 are emptied
    // again.
    for (int slot = 1; slot < 5; ++slot)
        data.RemoveGraph(slot);
    data.GetGraph(5)->Points().AddPoint(TRUE, 1, 2);
    data.GetGraph(5)->SetScale({0, 10});
    data.GetAxisProps(CGraphData::kTimeAxis).SetTitle("时间");
    return StoreBytes([&](CArchive& ar) {
        // The order is fixed, as the reader takes the same steps: the number of views, then for
        // each view its title, panel record and data record.
        ar << std::int32_t{1} << CString("趋势曲线");
        GraphPanelRecord{0, 0x7D7D7D, 13}.Serialize(ar);
        GraphDataRecord::Write(ar, data, {10, 60, -1, 1}, "压力");
    });
}

TEST(GraphRecordTest, AModuleRecordReadsBackWholeWithCurvesPacked)
{
    std::vector<TrendViewRecord> views;
    LoadBytes(StoredGraph(), [&](CArchive& ar) { views = ReadTrendModuleRecord(ar); });
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].title, "趋势曲线");
    EXPECT_EQ(views[0].graph.panel.style, 13u);
    const GraphDataRecord& data = views[0].graph.data;
    EXPECT_EQ(data.timeAxis.GetTitle(), "时间");
    EXPECT_EQ(data.window, (WorldWindow{10, 60, -1, 1}));
    EXPECT_EQ(data.currentTitle, "压力");
    ASSERT_EQ(data.curves.size(), 2u);
    // The curve from slot 5 comes back at position 1, since empty slots are not stored.
    EXPECT_EQ(data.curves[1]->GetTitle(), "压力");
    EXPECT_EQ(data.curves[1]->Points().GetCount(), 1);
    EXPECT_EQ(data.curves[1]->GetScale(), (ValueScale{0, 10}));
}

TEST(GraphRecordTest, DamagedModuleRecordsRaiseTheArchiveException)
{
    const std::vector<BYTE> good = StoredGraph();
    // 33 curves announced, with room enough for them.
    const std::vector<BYTE> tooManyCurves = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{1} << CString("趋势曲线");
        GraphPanelRecord{}.Serialize(ar);
        CAxisProps().Serialize(ar);
        CAxisProps().Serialize(ar);
        // 33 is one more than the 32 slots of a graph.
        ar << std::int32_t{33} << std::int32_t{50000} << 0.0 << 50.0 << 0.0 << 100.0 << CString();
        // The 33 * 64 = 2112 zero bytes keep the data from simply running out, so it is the count
        // that has to be refused.
        for (int filler = 0; filler < 33 * 64; ++filler)
            ar << BYTE{0};
    });
    std::vector<BYTE> tooManyViews = good;
    // Byte 0 is the low byte of the view count, so 1 becomes 200 views with data for one.
    tooManyViews[0] = 200;
    std::vector<BYTE> negativeViews = good;
    // Byte 3 is the high byte of the same count: 0xFF000001 reads as -16777215.
    negativeViews[3] = 0xFF;
    const std::vector<BYTE> truncated(good.begin(), good.end() - 1);
    for (const std::vector<BYTE>& damaged : {tooManyCurves, tooManyViews, negativeViews, truncated})
        EXPECT_THROW(LoadBytes(damaged, [](CArchive& ar) { ReadTrendModuleRecord(ar); }), CArchiveException);
}

} // namespace
