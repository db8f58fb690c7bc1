// The docking bars of the stand-alone graph, offscreen with the user's
// mouse and keys: the current curve's points in the data bar (live, capped,
// edited in the grid and by dragging on the plot), the legend bar, both
// hidden and shown through the context menu, and the read-out.

#include "tests/support/qt/UserInput.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/GridColumn.h"
#include "tests/support/qt/WidgetPaints.h"
#include "tests/workbench/NextModalDialog.h"

#include "platform/grid/DataGrid.h"
#include "trend/standalone/Trend.h"
#include "trend/standalone/TrendBlock.h"
#include "trend/standalone/ui/LurvaneWindows.h"
#include "trend/standalone/ui/TrendBlockWnd.h"
#include "trend/ui/DataViewContainer.h"
#include "trend/ui/GraphContainer.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/PointViewBar.h"
#include "trend/ui/ShowWnd.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <typeinfo>

namespace {

// A block with two trends whose dialog is open on screen.
class TrendBarsTest : public ::testing::Test {
protected:
    TrendBarsTest()
    {
        m_block.SetTrendBlockRect({0, 0, 900, 500});
        m_level = m_block.AddTrend(0x0000FF, "液位");
        // Only the level trend gets axis texts. The pressure trend keeps empty ones, which the
        // data bar's heading later shows.
        m_level->SetAxisProps("液位", "m", 2, CTrend::kValueAxis);
        m_level->SetAxisProps("时间", "s", 0, CTrend::kTimeAxis);
        m_pressure = m_block.AddTrend(0x008000, "压力");
        // Both trends get 20 points before the dialog exists, so the dialog has to take them from
        // the block and not from live calls.
        for (int t = 1; t <= 20; ++t) {
            m_level->AddPoint(t, t % 5);
            m_pressure->AddPoint(t, 10 + t % 3);
        }
        m_dialog = std::make_unique<CTrendBlockWnd>(m_block);
        m_dialog->resize(900, 500);
        m_dialog->show();
        // Lets the dialog settle its layout and paint, as the tests turn points into pixels and
        // click on them.
        QApplication::processEvents();
    }

    CGraphWnd* Graph() const { return m_dialog->GetGraph(); }
    CGraphPanel* Panel() const { return Graph()->GetPanel(); }
    CDataViewContainer* DataBar() const { return Graph()->GetFrame()->GetDataBar(); }
    CDataGrid& Grid() const { return DataBar()->Grid(); }
    CPointViewBar* LegendBar() const { return Graph()->GetFrame()->GetLegendBar(); }

    // Where the plot draws the point of the current curve.
    QPoint ScreenOf(int index) const
    {
        // This works on whichever curve is current, so a test must have the right one selected
        // first. The position is cut to whole pixels.
        const GraphPoint& point = Panel()->GetCurrentCurve()->Points().GetPoint(index);
        return QPoint(static_cast<int>(Panel()->XMap().ToScreen(point.x)),
                      static_cast<int>(Panel()->YMap().ToScreen(point.y)));
    }

    // Opens the plot's context menu and clicks the item of that text.
    void ChooseFromMenu(const char* text, QStringList* texts = nullptr)
    {
        // The handler is queued before the right click that opens the menu, so it runs from the
        // event loop while the menu is up. Queued after the click, it could come too late, as an
        // open menu may hold that call until it closes.
        QTimer::singleShot(0, [text, texts] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                // Every item is noted in menu order with a tick for a checked one; a separator
                // adds an empty text.
                if (texts)
                    *texts << action->text() + (action->isChecked() ? QStringLiteral("✓") : QString());
                // The text has to match in full, without the tick, so an item whose wording
                // changes with its state must be asked for by its present wording.
                if (action->text() == QString::fromUtf8(text))
                    chosen = action;
            }
            ASSERT_NE(chosen, nullptr) << text;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        });
        QTest::mouseClick(Panel(), Qt::RightButton, {}, QPoint(300, 100));
    }

    // Collects the messages that would otherwise be shown to the user, such as the one for a
    // refused cell.
    ScriptedPrompts m_prompts;
    CTrendBlock m_block;
    CTrend* m_level;
    CTrend* m_pressure;
    // Declared last and so destroyed first, while the block it displays still exists.
    std::unique_ptr<CTrendBlockWnd> m_dialog;
};

TEST_F(TrendBarsTest, TheDataBarFollowsTheCurrentCurveAndKeepsItsNewestFiveThousandPoints)
{
    ASSERT_EQ(Panel()->GetCurrentCurve(), Graph()->GetGraph(0));
    EXPECT_EQ(Grid().GetTextMatrix(0, 0), "时间");
    EXPECT_EQ(Grid().GetTextMatrix(0, 1), "液位");
    // One heading row and 20 points. Point i therefore stands in row i + 1.
    EXPECT_EQ(Grid().GetRows(), 21);
    EXPECT_EQ(Grid().GetTextMatrix(20, 0), "20.000000");

    // A timer feeds the block while the dialog runs.
    int fed = 20;
    QTimer feeder;
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        // Each tick adds up to 1000 points to both trends, so the 5001 points from 21 to 5021 take
        // six ticks, the last one adding a single point.
        for (int i = 0; i < 1000 && fed < 5021; ++i) {
            ++fed;
            m_level->AddPoint(fed, fed % 7);
            m_pressure->AddPoint(fed, 1);
        }
        if (fed >= 5021)
            feeder.stop();
    });
    feeder.start(1);
    // The timer can only fire while events are processed, so the loop turns until the feeder stops
    // itself.
    while (feeder.isActive())
        QApplication::processEvents();
    EXPECT_EQ(Grid().GetRows(), CDataViewContainer::kMaxRows + 1);
    // Of the 5021 points the newest 5000 stay, 22 to 5021, in rows 1 to 5000.
    EXPECT_EQ(Grid().GetTextMatrix(1, 0), "22.000000") << "the oldest rows went";
    EXPECT_EQ(Grid().GetTextMatrix(5000, 0), "5021.000000");
    EXPECT_EQ(Graph()->GetGraph(0)->Points().GetCount(), CTrend::kPointLimit);

    // The API's zoom selects the other curve and the bar shows its points.
    m_block.ZoomY(1);
    EXPECT_EQ(Panel()->GetCurrentCurve(), Graph()->GetGraph(1));
    // The heading follows the current curve, and the pressure trend has no axis title.
    EXPECT_EQ(Grid().GetTextMatrix(0, 1), "");
    EXPECT_EQ(Grid().GetRows(), 5001);
    EXPECT_EQ(Grid().GetTextMatrix(5000, 1), "1.000000");
    // The point is stored in the level curve although the grid doesn't show it; it turns up below,
    // once that curve is current again.
    m_level->AddPoint(6000, 3);
    EXPECT_EQ(Grid().GetTextMatrix(5000, 0), "5021.000000") << "another curve's point changes nothing";

    // Removing the current curve shows the next one's points.
    Graph()->RemoveGraph(1, TRUE);
    EXPECT_EQ(Panel()->GetCurrentCurve(), Graph()->GetGraph(0));
    EXPECT_EQ(Grid().GetTextMatrix(5000, 0), "6000.000000");
}

// A sample repaints only what it changes: a sample of a curve that is not
// the current one, inside the time window, changes the plot around its new
// segment and nothing in the legend bar or the data bar.
TEST_F(TrendBarsTest, ASampleRepaintsOnlyThePlotAroundItsNewSegment)
{
    // The fixed window from 0 to 40 and 0 to 20 holds both samples, so the plot has no reason to
    // move its axes and repaint as a whole.
    Graph()->SetWorldCoords(0, 40, 0, 20);
    // Paints still due from the new window are worked off here, so they aren't counted against the
    // samples.
    QApplication::processEvents();
    ASSERT_TRUE(LegendBar()->isVisible());
    ASSERT_TRUE(DataBar()->isVisible());
    // The test depends on this: a sample of the current curve would rewrite the data bar too.
    ASSERT_NE(Panel()->GetCurrentCurve(), Graph()->GetGraph(m_pressure->GetIndex()));
    WidgetPaints paints(m_dialog.get());
    // The paints of this first sample are not looked at. It gives the measured sample a fixed
    // start, so the new segment runs from x = 21 to x = 22.
    paints.During([&] { m_pressure->AddPoint(21, 11); });
    const auto painted = paints.During([&] { m_pressure->AddPoint(22, 12); });
    for (const auto& [widget, region] : painted)
        EXPECT_EQ(widget, Panel()) << "painted: " << typeid(*widget).name();
    ASSERT_EQ(painted.count(Panel()), 1u);
    const QRect box = painted.at(Panel()).boundingRect();
    // The painted box may reach past the segment's ends by half a marker plus two pixels for line
    // width and rounding.
    const int margin = Panel()->MarkerHalfSize() + 2;
    EXPECT_GE(box.left(), Panel()->XMap().ToPixel(21) - margin);
    EXPECT_LE(box.right(), Panel()->XMap().ToPixel(22) + margin);
}

TEST_F(TrendBarsTest, PointsMoveByDraggingOnThePlotAndByEditingTheirCells)
{
    QStringList texts;
    ChooseFromMenu("允许按点改变曲线", &texts);
    EXPECT_TRUE(Panel()->IsPointEditingOn());
    // A tick marks a checked item, and an empty place between two bars is a separator. Both bars
    // start out shown, so their items are ticked.
    EXPECT_EQ(texts.join(QLatin1Char('|')),
              QString::fromUtf8("数据点|离散化|显示鼠标坐标|坐标辅助线✓||缩放|自动调整...||清除辅助线|清除数值显示轴||属性|"
                                "允许按点改变曲线||显示曲线legend✓|显示当前曲线数据✓||存储曲线数据"));

    // Index 9 is the point at t = 10, which the grid shows in row 10 below the heading.
    const QPoint from = ScreenOf(9);
    // Screen y grows downwards, so 40 pixels less means a higher value.
    const QPoint to = from + QPoint(0, -40);
    QTest::mousePress(Panel(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Panel(), to);
    QTest::mouseRelease(Panel(), Qt::LeftButton, {}, to);
    const GraphPoint moved = Graph()->GetGraph(0)->Points().GetPoint(9);
    // The point takes both coordinates from the mouse. As the press was on a whole pixel, x may
    // end slightly off 10, so it is compared with the pixel's world value.
    EXPECT_NEAR(moved.x, Panel()->XMap().ToWorld(to.x()), 1e-9);
    EXPECT_NEAR(moved.y, Panel()->YMap().ToWorld(to.y()), 1e-9);
    CString movedY;
    // The grid writes its numbers with six decimals, as %f does.
    movedY.Format("%f", moved.y);
    EXPECT_EQ(Grid().GetTextMatrix(10, 1), movedY) << "its row is rewritten";
    EXPECT_EQ(Graph()->GetGraph(0)->Points().GetCount(), 20) << "moved in place";

    // While editing is on, the same menu item is worded as the command to forbid it.
    ChooseFromMenu("禁止按点改变曲线");
    EXPECT_FALSE(Panel()->IsPointEditingOn());

    // Row 3 is the point with index 2, and column 1 holds its y; x = 3 stays as it was.
    TypeIntoCell(Grid(), 3, 1, QStringLiteral("7.5"));
    EXPECT_EQ(Graph()->GetGraph(0)->Points().GetPoint(2), (GraphPoint{3, 7.5}));
    EXPECT_EQ(Grid().GetTextMatrix(3, 1), "7.500000");
    EXPECT_TRUE(m_prompts.Messages().empty());

    // Column 0 holds x. The text is refused with one message, and neither the point nor the cell
    // keeps any of it.
    TypeIntoCell(Grid(), 3, 0, QStringLiteral("abc"));
    ASSERT_EQ(m_prompts.Messages().size(), 1u) << "a cell that is no number is refused";
    EXPECT_EQ(Graph()->GetGraph(0)->Points().GetPoint(2), (GraphPoint{3, 7.5}));
    EXPECT_EQ(Grid().GetTextMatrix(3, 0), "3.000000") << "and restored";
}

TEST_F(TrendBarsTest, BarsHiddenThroughTheMenuShowTheCurrentStateWhenShownAgain)
{
    ChooseFromMenu("显示当前曲线数据");
    ChooseFromMenu("显示曲线legend");
    EXPECT_FALSE(DataBar()->isVisible());
    EXPECT_FALSE(LegendBar()->isVisible());

    // Both changes happen while the bars are hidden, so they must be picked up when the bars are
    // shown again.
    m_level->AddPoint(21, 4);
    m_block.AddTrend(0xFF0000, "温度");
    QStringList texts;
    ChooseFromMenu("显示当前曲线数据", &texts);
    // The list holds the bare text only if the item has no tick, so this also checks that the
    // hidden bar's item is unchecked.
    EXPECT_TRUE(texts.contains(QString::fromUtf8("显示当前曲线数据")));
    ChooseFromMenu("显示曲线legend");
    EXPECT_TRUE(DataBar()->isVisible());
    EXPECT_TRUE(LegendBar()->isVisible());
    // 21 points and the heading row.
    EXPECT_EQ(Grid().GetRows(), 22);
    EXPECT_EQ(Grid().GetTextMatrix(21, 0), "21.000000");
    CShowWnd* legend = LegendBar()->GetLegend();
    // Paints at once, so the item count is read from a legend that has drawn its present state.
    legend->repaint();
    EXPECT_EQ(legend->GetItemCount(), 3) << "the legend shows the new trend";
    // The frame of the stand-alone graph has no tool actions for the text export or the ISE
    // figures.
    EXPECT_EQ(Graph()->GetFrame()->GetToolAction(CGraphFrame::ID_EXPORT_TEXT), nullptr);
    EXPECT_EQ(Graph()->GetFrame()->GetToolAction(CGraphFrame::ID_ISE), nullptr);
}

TEST_F(TrendBarsTest, TheReadoutNamesTheCurrentCurvesAxes)
{
    // The read-out is switched on before the mouse moves, as the move is what writes the text.
    Graph()->GetFrame()->OnCommand(CGraphFrame::ID_READOUT);
    QTest::mouseMove(Panel(), QPoint(200, 120));
    const CString title = Graph()->GetFrame()->GetContainer()->GetTitle();
    CString time;
    CString value;
    // The expected numbers come from the graph's own formatting at the same pixel, with axis 1 for
    // time and 0 for the value, so the test holds for whatever scale the plot chose.
    Graph()->FormatAxisValue(Panel()->XMap().ToWorld(200), 1, 1, time);
    Graph()->FormatAxisValue(Panel()->YMap().ToWorld(120), 0, 1, value);
    EXPECT_EQ(title, "时间= " + time + " s , 液位= " + value + " m");
}

} // namespace
