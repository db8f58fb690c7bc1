// The stand-alone library's "趋势画面" dialogs, offscreen: a block dialog
// fed while it is open, a plot set in non-adjacent slots, and the user's
// keys and mouse on them.

#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/NextModalDialog.h"

#include "trend/standalone/PlotWnd.h"
#include "trend/standalone/Trend.h"
#include "trend/standalone/TrendBlock.h"
#include "trend/standalone/ui/LurvaneWindows.h"
#include "trend/standalone/ui/PlotWndDialog.h"
#include "trend/standalone/ui/TrendBlockWnd.h"
#include "trend/ui/GraphContainer.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/Ruler.h"
#include "trend/ui/ShowWnd.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Keeps m_windows installed for the length of one test. Members are built before the constructor
// body runs and destroyed after the destructor body, so m_windows exists for as long as it is
// installed.
class TrendDialogsTest : public ::testing::Test {
protected:
    TrendDialogsTest() { CTrendWindows::Install(&m_windows); }
    ~TrendDialogsTest() override { CTrendWindows::Install(nullptr); }

    static int PointCount(CGraphWnd* graph, int slot) { return graph->GetGraph(slot)->Points().GetCount(); }

    CLurvaneWindows m_windows;
    ScriptedPrompts m_prompts;
};

TEST_F(TrendDialogsTest, AnOpenBlockDialogShowsItsTrendsLiveUntilItIsClosed)
{
    CTrendBlock block;
    // The rectangle is given as left, top, right and bottom, so 10, 10, 410, 310 makes the graph
    // 400 wide and 300 high at 10, 10.
    block.SetTrendBlockRect({10, 10, 410, 310});
    CTrend* level = block.AddTrend(0x0000FF, "液位");
    level->SetAxisProps("液位", "m", 2, CTrend::kValueAxis);
    for (int t = 1; t <= 3; ++t)
        level->AddPoint(t, t * 2.0);
    bool opened = false;
    // The handler runs inside the ShowWnd call further down, which returns once the dialog is
    // closed; opened records that it ran at all.
    WhenNextModalOpens<CTrendBlockWnd>([&](CTrendBlockWnd& dialog) {
        opened = true;
        CGraphWnd* graph = dialog.GetGraph();
        EXPECT_EQ(block.GetTrendBlockWnd(), &dialog);
        EXPECT_EQ(graph->geometry(), QRect(10, 10, 400, 300)) << "the graph sits at the block's rectangle";
        ASSERT_NE(graph->GetGraph(0), nullptr);
        EXPECT_EQ(graph->GetGraph(0)->GetTitle(), "液位");
        EXPECT_EQ(graph->GetGraph(0)->GetAxisProps(CTrend::kValueAxis).GetUnit(), "m");
        EXPECT_EQ(PointCount(graph, 0), 3);

        // Points fed while the dialog runs appear at once, in arrival order.
        level->AddPoint(10, 1);
        // Time 4 comes after time 10 and still goes to the end, index 4: points are not sorted by
        // time.
        level->AddPoint(4, 1);
        EXPECT_EQ(PointCount(graph, 0), 5);
        EXPECT_EQ(graph->GetGraph(0)->Points().GetPoint(4).x, 4.0);
        // A trend added now gets its curve in its slot.
        CTrend* pressure = block.AddTrend(0x00FF00, "压力");
        // One point more than the limit of 5000: the oldest, at time 1, is dropped and index 0
        // then holds time 2.
        for (int t = 1; t <= 5001; ++t)
            pressure->AddPoint(t, t % 10);
        ASSERT_NE(graph->GetGraph(1), nullptr);
        EXPECT_EQ(PointCount(graph, 1), CTrend::kPointLimit) << "a dialog's curve keeps at most 5000 points";
        EXPECT_EQ(graph->GetGraph(1)->Points().GetPoint(0).x, 2.0);

        // The zooms select the trend's curve and fit it.
        block.ZoomXY(1);
        // The span joins both curves: it starts at 1, which only level still has, and ends at
        // 5001, the last time of pressure.
        EXPECT_EQ(graph->GetPanel()->GetCurrentCurve(), graph->GetGraph(1));
        EXPECT_EQ(graph->GetPanel()->GetWorldCoords().x1, 1.0) << "the time span of every curve";
        EXPECT_EQ(graph->GetPanel()->GetWorldCoords().x2, 5001.0);
        level->ZoomX();
        EXPECT_EQ(graph->GetPanel()->GetCurrentCurve(), graph->GetGraph(0));

        pressure->SetAxisProps("时间", "min", 0, CTrend::kTimeAxis);
        EXPECT_EQ(graph->GetGraph(1)->GetAxisProps(CTrend::kTimeAxis).GetUnit(), "min");

        block.ShowWnd();
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog) << "no second dialog for the block";

        // A user resize makes the graph fill the dialog.
        dialog.resize(700, 500);
        EXPECT_EQ(graph->geometry(), dialog.rect());
        // Escape closes the dialog, which lets the outer ShowWnd return.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    block.ShowWnd();
    EXPECT_TRUE(opened);
    EXPECT_EQ(block.GetTrendBlockWnd(), nullptr) << "closing frees the block";
    // The trend outlives its window and still takes points: three before, two while it was open
    // and this one make six.
    level->AddPoint(20, 1);
    EXPECT_EQ(level->GetPoints().size(), 6u);
}

TEST_F(TrendDialogsTest, APlotSetOpensWithItsCurvesInTheirSlotsAndFourDecimalReadings)
{
    CPlotWnd plot;
    for (int i = 0; i < 6; ++i)
        plot.AddTrend(0x0000FF, "占位");
    // Slots 1 to 4 are emptied so that the curves sit apart in 0 and 5; they keep these numbers in
    // the dialog instead of moving together.
    for (int slot : {1, 2, 3, 4})
        plot.RemoveTrend(slot);
    for (int t = 0; t < 30; ++t) {
        plot.AddPoint(0, t, t * 0.5);
        // Falls by one per step, so the last point, t = 29, is 100 - 29 = 71.
        plot.AddPoint(5, t, 100 - t);
    }
    CPlotWndDialog dialog(plot);
    dialog.show();
    QApplication::processEvents();
    CGraphWnd* graph = dialog.GetGraph();
    EXPECT_EQ(graph->GetGraphCount(), 2);
    ASSERT_NE(graph->GetGraph(5), nullptr);
    EXPECT_EQ(graph->GetGraph(1), nullptr);
    EXPECT_EQ(PointCount(graph, 0), 30);
    EXPECT_EQ(graph->GetGraph(5)->Points().GetPoint(29), (GraphPoint{29, 71}));
    EXPECT_EQ(graph->geometry(), dialog.rect());

    CString text;
    graph->FormatAxisValue(1.234567, 0, 1, text);
    EXPECT_EQ(text, "1.2346");
    // The text still holds 1.2346 from the call before, so an empty result shows that it was
    // cleared and not just left alone.
    graph->FormatAxisValue(1.234567, 1, 3, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(graph->GetFrame()->GetContainer()->GetLegend()->height(), 0) << "no legend strip under the plot";

    // The window's value-axis settings go with the current value ruler.
    QTest::mousePress(graph->GetFrame()->GetContainer()->RulerOf(graph->GetGraph(5)), Qt::LeftButton, {}, QPoint(8, 80));
    graph->SetAxisProps("温度", "℃", 1, 0);
    const FVRuler* ruler = graph->GetPanel()->GetValueRuler();
    EXPECT_EQ(ruler->GetCurve(), graph->GetGraph(5));
    EXPECT_EQ(ruler->GetUnitText(), "℃");
    // The unit is written straight onto the other ruler, and the press then makes that ruler
    // current; the window's settings must now read m and no longer ℃.
    graph->GetFrame()->GetContainer()->RulerOf(graph->GetGraph(0))->SetUnitText("m");
    QTest::mousePress(graph->GetFrame()->GetContainer()->RulerOf(graph->GetGraph(0)), Qt::LeftButton, {}, QPoint(8, 80));
    EXPECT_EQ(graph->GetAxisProps(0)->GetUnit(), "m") << "read from the ruler made current";
}

} // namespace
