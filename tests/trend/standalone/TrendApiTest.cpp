// The stand-alone trend API: slots of blocks, plot sets and managers, the
// point ring, what reaches an open block window, and copies.

#include "trend/standalone/PlotWnd.h"
#include "trend/standalone/Trend.h"
#include "trend/standalone/TrendBlock.h"
#include "trend/standalone/TrendBlockManager.h"
#include "trend/standalone/TrendBlockView.h"
#include "trend/standalone/TrendWindows.h"

#include "tests/support/ManualTimers.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// An open block window that writes down what it was told.
class RecordingView : public CTrendBlockView {
public:
    void AppendLastPoint(const CTrend& trend) override
    {
        // The view logs the newest stored point, not one passed to it, so the log shows that the
        // point is in the trend before the window is told. The x is cut to an int to keep the text
        // short.
        const GraphPoint& last = trend.GetPoints().back();
        calls.push_back("append " + std::to_string(trend.GetIndex()) + " " + std::to_string(int(last.x)));
    }
    void AddTrendCurve(const CTrend& trend) override { calls.push_back("curve " + std::to_string(trend.GetIndex())); }
    void ApplyAxisProps(const CTrend& trend, int axis) override
    {
        calls.push_back("axis " + std::to_string(trend.GetIndex()) + " " + std::to_string(axis));
    }
    void Zoom(const CTrend& trend, Fit fit) override
    {
        // The fit is logged as the number of its enum value.
        calls.push_back("zoom " + std::to_string(trend.GetIndex()) + " " + std::to_string(int(fit)));
    }
    // One log for all calls, so a test can compare their order as well as their content.
    std::vector<std::string> calls;
};

// Windows that stand for the dialogs: ShowBlock opens the recording view
// for the time of a callback.
class ScriptedTrendWindows : public CTrendWindows {
public:
    // Installing happens in the constructor and is undone in the destructor, so windows from one
    // test don't remain in place for the next.
    ScriptedTrendWindows() { Install(this); }
    ~ScriptedTrendWindows() override { Install(nullptr); }
    void ShowBlock(CTrendBlock& block) override
    {
        // Counted before the callback runs, so a second window opened from inside it would show up
        // in the count.
        ++blocksShown;
        block.SetTrendBlockWnd(&view);
        // The callback runs while the block has its window. Once it returns, the window is taken
        // away again, as when a modal dialog closes.
        whileOpen(block);
        block.SetTrendBlockWnd(nullptr);
    }
    void ShowPlot(CPlotWnd&) override { ++plotsShown; }

    RecordingView view;
    // The default does nothing, since calling an empty std::function would throw in tests that set
    // no script.
    std::function<void(CTrendBlock&)> whileOpen = [](CTrendBlock&) {};
    int blocksShown = 0;
    int plotsShown = 0;
};

std::vector<double> Xs(const CTrend& trend)
{
    std::vector<double> xs;
    for (const GraphPoint& point : trend.GetPoints())
        xs.push_back(point.x);
    return xs;
}

TEST(TrendApiTest, TheRingKeepsTheNewestFiveThousandAndEditsOnlyStoredPoints)
{
    CTrend trend;
    // 5001 points go into room for 5000, so the one at x = 1 is dropped and the front is x = 2.
    for (int x = 1; x <= 5001; ++x)
        trend.AddPoint(x, -x);
    ASSERT_EQ(trend.GetPoints().size(), 5000u);
    EXPECT_EQ(trend.GetPoints().front(), (GraphPoint{2, -2}));
    EXPECT_EQ(trend.GetPoints().back(), (GraphPoint{5001, -5001}));

    CTrend small;
    const double xs[] = {1, 2, 3, 4, 5};
    small.AddPoints(xs, xs, 5);
    // The valid indexes are 0 to 4. An edit at 5 or -1 is ignored, so it neither appends nor
    // changes a point.
    small.EditPoint(5, 9, 9);
    small.EditPoint(-1, 9, 9);
    EXPECT_EQ(Xs(small), (std::vector<double>{1, 2, 3, 4, 5}));
    small.EditPoint(4, 9, 9);
    EXPECT_EQ(small.GetPoints().back(), (GraphPoint{9, 9}));
}

TEST(TrendApiTest, EachAxisCallKeepsItsOwnNumbering)
{
    CTrend trend;
    trend.SetAxisProps("温度", "℃", 1, 0);
    trend.SetAxisProps("时间", "s", 0, 7);
    EXPECT_EQ(trend.GetAxisProps(0)->GetTitle(), "温度") << "set 0 and get 0: the value axis";
    EXPECT_EQ(trend.GetAxisProps(1)->GetTitle(), "时间") << "set 7 and get 1: the time axis";
    EXPECT_EQ(trend.GetAxisProps(5)->GetTitle(), "温度") << "get of any other: the value axis";

    CTrendBlock block;
    // A block takes 3 for the time axis when setting, but reads it back under 1; its value axis
    // under 0 keeps an empty unit.
    block.SetAxisProps("流量", "t/h", 2, 3);
    EXPECT_EQ(block.GetAxisProps(1)->GetUnit(), "t/h");
    EXPECT_EQ(block.GetAxisProps(0)->GetUnit(), "");
}

TEST(TrendApiTest, PlotSetSlotsAreTakenLowestFirstAndAFullSetSaysSo)
{
    // Catches the message of a full set, so the test can read its text.
    ScriptedPrompts prompts;
    CPlotWnd plot;
    for (int i = 0; i < CPlotWnd::kCapacity; ++i)
        ASSERT_EQ(plot.AddTrend(0x00FF00, "曲线"), i);
    EXPECT_EQ(plot.AddTrend(0x00FF00, "多余"), -1);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "曲线数目已满！");

    plot.RemoveTrend(3);
    // 20 and -1 are given to show that such removals are ignored: only slot 3 is free afterwards,
    // and the next trend gets it.
    plot.RemoveTrend(20);
    plot.RemoveTrend(-1);
    EXPECT_EQ(plot.GetTrend(3), nullptr);
    EXPECT_EQ(plot.AddTrend(0xFF0000, "补上"), 3);
    EXPECT_EQ(plot.GetTrend(3)->GetTitle(), "补上");
    EXPECT_EQ(plot.GetTrend(3)->GetIndex(), 3);
    EXPECT_EQ(plot.GetTrend(3)->GetUpdateRate(), 0);

    plot.AddPoint(3, 1, 2);
    // No trend sits at 25, so this point goes nowhere and trend 3 keeps its single point.
    plot.AddPoint(25, 1, 2);
    EXPECT_EQ(plot.GetTrend(3)->GetPoints().size(), 1u);
    plot.ClearTrend();
    // Clearing empties every slot, so numbering starts again at 0.
    EXPECT_EQ(plot.GetTrend(0), nullptr);
    EXPECT_EQ(plot.AddTrend(0, "新"), 0);
}

TEST(TrendApiTest, BlockSlotsRefuseWhatIsOutsideOrEmpty)
{
    CTrendBlock block;
    EXPECT_EQ(block.GetTrendByIndex(10), nullptr);
    EXPECT_EQ(block.GetTrend(-1), nullptr);
    for (int i = 0; i < CTrendBlock::kDefaultMaxTrends; ++i)
        ASSERT_NE(block.AddTrend(0x0000FF, "T"), nullptr);
    EXPECT_EQ(block.AddTrend(0x0000FF, "满"), nullptr);
    // Ownership passes to the block only when the trend is accepted. After the refusal, -1, it
    // still belongs to the caller, who has to delete it.
    auto* extra = new CTrend;
    EXPECT_EQ(block.AddTrend(extra), -1);
    delete extra;
    EXPECT_EQ(block.GetTrendCount(), 10);

    block.RemoveTrend(4);
    // Slot 4 is already empty here and 12 lies outside the slots, so the count drops by one for
    // the three calls.
    block.RemoveTrend(4);
    block.RemoveTrend(12);
    EXPECT_EQ(block.GetTrendCount(), 9) << "an empty or invalid slot removes nothing";
    auto* given = new CTrend;
    // This overload answers 1 for success, not the slot. The slot, here the freed 4, is read from
    // the trend itself, which now belongs to the block and is not deleted here.
    EXPECT_EQ(block.AddTrend(given), 1);
    EXPECT_EQ(given->GetIndex(), 4);
    EXPECT_EQ(block.GetTrend(4), given);

    // Trends sit in slots 0 to 9, so a limit of 5 is refused. Once slot 9 is empty a limit of 9
    // fits slots 0 to 8 exactly, and the block is full again.
    EXPECT_FALSE(block.SetTrendMaxCount(5)) << "a trend would fall outside the slots";
    block.RemoveTrend(9);
    EXPECT_TRUE(block.SetTrendMaxCount(9));
    EXPECT_EQ(block.GetTrendMaxCount(), 9);
    EXPECT_EQ(block.AddTrend(0, "满"), nullptr);
}

TEST(TrendApiTest, AnOpenBlockWindowHearsTheTrendsUntilItCloses)
{
    ScriptedTrendWindows windows;
    CTrendBlock block;
    CTrend* first = block.AddTrend(0x0000FF, "液位");
    // This point is added before the window opens, so it appears in the trend but not in the log.
    first->AddPoint(1, 10);
    windows.whileOpen = [&](CTrendBlock& shown) {
        shown.ShowWnd();
        first->AddPoint(2, 20);
        CTrend* second = shown.AddTrend(0x00FF00, "压力");
        second->AddPoint(5, 1);
        second->EditPoint(0, 6, 1);
        // Refresh sends the last point once more, which is why the log holds the append of x = 2
        // twice.
        first->Refresh();
        shown.ZoomY(1);
        shown.ZoomXY(7);
        first->ZoomX();
        first->SetAxisProps("液位", "m", 2, 0);
        shown.SetAxisProps(second, 1);
        shown.RemoveTrend(1);
    };
    block.ShowWnd();
    EXPECT_EQ(windows.blocksShown, 1) << "a block with an open window opens no second one";
    // Four calls of the script leave no entry: the nested ShowWnd, the edit of a stored point,
    // ZoomXY(7), as there is no trend 7, and the removal of a trend. The other calls are logged in
    // script order.
    EXPECT_EQ(windows.view.calls, (std::vector<std::string>{"append 0 2", "curve 1", "append 1 5", "append 0 2",
                                                            "zoom 1 1", "zoom 0 0", "axis 0 0", "axis 1 1"}));

    windows.view.calls.clear();
    first->AddPoint(3, 30);
    EXPECT_TRUE(windows.view.calls.empty()) << "a closed window hears nothing";
    EXPECT_EQ(Xs(*first), (std::vector<double>{1, 2, 3}));
}

TEST(TrendApiTest, CopiesOwnWhatTheyDeleteAndNeverTheWindow)
{
    // Declared before the block that points to it, so the view outlives the block. It is attached
    // by hand, without ShowBlock.
    RecordingView view;
    auto original = std::make_unique<CTrendBlock>();
    original->SetTrendBlockName("一号");
    original->AddTrend(0x0000FF, "液位")->AddPoint(1, 1);
    original->GetAxisProps(0)->SetTitle("值");
    original->SetTrendBlockWnd(&view);

    // The copy gets trends of its own whose block pointer leads to the copy. If they still pointed
    // to the original, their points would be reported to the original's window.
    CTrendBlock copy(*original);
    EXPECT_EQ(copy.GetTrendBlockWnd(), nullptr);
    ASSERT_NE(copy.GetTrend(0), nullptr);
    EXPECT_NE(copy.GetTrend(0), original->GetTrend(0));
    EXPECT_EQ(copy.GetTrend(0)->GetBlock(), &copy);
    copy.GetTrend(0)->AddPoint(2, 2);
    EXPECT_TRUE(view.calls.empty()) << "the copy's trend does not reach the original's window";
    CTrendBlock assigned;
    assigned = copy;
    // The original goes first and the copies are read afterwards, so anything they shared with it
    // would be gone by then.
    original.reset();
    EXPECT_EQ(copy.GetTrendBlockName(), "一号");
    EXPECT_EQ(copy.GetAxisProps(0)->GetTitle(), "值");
    EXPECT_EQ(Xs(*copy.GetTrend(0)), (std::vector<double>{1, 2}));
    EXPECT_EQ(Xs(*assigned.GetTrend(0)), (std::vector<double>{1, 2}));

    CTrend trend;
    trend.SetAxisProps("时间", "s", 0, 1);
    CTrend trendCopy = trend;
    // The axis settings belong to each trend: changing them through the copy must leave the first
    // trend's title alone.
    trendCopy.GetAxisProps(1)->SetTitle("别的");
    EXPECT_EQ(trend.GetAxisProps(1)->GetTitle(), "时间");

    CPlotWnd plot;
    plot.AddTrend(0, "A");
    CPlotWnd plotCopy;
    plotCopy = plot;
    // Clearing the source after the assignment shows that the assigned plot has its own trend.
    plot.ClearTrend();
    ASSERT_NE(plotCopy.GetTrend(0), nullptr);
    EXPECT_EQ(plotCopy.GetTrend(0)->GetTitle(), "A");
}

TEST(TrendApiTest, TheManagerKeepsTenBlocksAndAnIdleTimerOfItsOwn)
{
    // Timers run only when the test steps them, so no real time passes and the running ones can be
    // counted.
    ManualTimers timers;
    auto manager = std::make_unique<CTrendBlockManager>();
    for (int i = 0; i < CTrendBlockManager::kMaxBlocks; ++i) {
        CTrendBlock* block = manager->AddTrendBlock("块", {0, 0, 200, 100});
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetIndex(), i);
    }
    EXPECT_EQ(manager->AddTrendBlock("多", {}), nullptr);
    EXPECT_EQ(manager->GetTrendBlockCount(), 10);
    EXPECT_EQ(manager->GetTrendBlockByIndex(10), nullptr);
    EXPECT_EQ(manager->GetTrendBlockByIndex(-1), nullptr);
    EXPECT_EQ(manager->GetTrendBlockByIndex(9)->GetTrendBlockRect(), (TrendBlockRect{0, 0, 200, 100}));

    manager->SetBasicalUpdateRate(250);
    // UpdateData starts the manager's timer, the only one running.
    manager->UpdateData();
    ASSERT_TRUE(manager->IsUpdating());
    EXPECT_EQ(timers.RunningCount(), 1u);
    timers.Step(3);
    const CTrendBlockManager copy = *manager;
    EXPECT_FALSE(copy.IsUpdating()) << "the timer stays with the original";
    // The blocks are copied, not shared, so the copy can still name its first block after the
    // original manager is gone.
    EXPECT_NE(copy.GetTrendBlockByIndex(0), manager->GetTrendBlockByIndex(0));
    manager.reset();
    EXPECT_EQ(timers.RunningCount(), 0u) << "the timer goes with its manager";
    EXPECT_EQ(copy.GetTrendBlockByIndex(0)->GetTrendBlockName(), "块");

    CTrendBlockManager empty;
    EXPECT_FALSE(empty.SaveConfiguration("/tmp/none.cfg"));
    EXPECT_FALSE(empty.LoadConfiguration("/tmp/none.cfg"));
}

TEST(TrendApiTest, WithoutInstalledWindowsShowingOpensNothing)
{
    CTrendBlock block;
    block.ShowWnd();
    EXPECT_EQ(block.GetTrendBlockWnd(), nullptr);
    CPlotWnd plot;
    plot.Show();
    // The windows are installed only now, so the first Show had nothing to open and just the
    // second one counts.
    ScriptedTrendWindows windows;
    plot.Show();
    EXPECT_EQ(windows.plotsShown, 1);
}

} // namespace
