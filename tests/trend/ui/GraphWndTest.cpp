/*
 * Checks the graph window as a whole: how rulers, plot and legend share the space, what a stored
 * graph loads back as, when the plot is drawn and with which pixels, and how limits and automatic
 * fits behave. The tests work on the fixture's window with its panel, container and legend, and a
 * few build windows of their own. Layout and painting are posted, so tests call Settle, grab or
 * Refresh to bring sizes and the offscreen image up to date. Pixel positions come from the panel's
 * XMap and YMap, which belong to the window set at that moment.
 */
#include "tests/trend/ui/GraphFixture.h"

#include "tests/support/ArchiveBytes.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/support/qt/WidgetPaints.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

TEST_F(GraphTest, CurvesGetRulersAndShareTheHeightWithTheLegend)
{
    FVRulerCluster& rulers = Container()->GetRulerCluster();
    const int first = AddCurve("流量");
    ASSERT_EQ(rulers.GetCount(), 1) << "the first curve takes the ruler that waited for it";
    EXPECT_EQ(rulers.Entries()[0].ruler->GetCurve(), m_graph.GetGraph(first));
    for (const char* title : {"压力", "开度", "温度", "液位"})
        AddCurve(title);
    Settle();
    EXPECT_EQ(rulers.GetCount(), 5);
    // The legend has four titles to a row, so five curves need two rows; each row takes a
    // fifteenth of the height and the plot keeps 13.
    EXPECT_DOUBLE_EQ(Container()->GetPlotFraction(), 13.0 / 15.0);
    const int h = Container()->GetTimeRuler()->height();
    // The time ruler's height comes off twice, before the fraction is taken and again after it.
    // With a container of 630 and a ruler of 30 that is 13/15 of 600, 520, less 30: 490. The cast
    // drops what is left after the decimal point.
    EXPECT_EQ(Panel()->height(), static_cast<int>(13.0 / 15.0 * (Container()->height() - h) - h));
    Legend()->LayOutCells(Legend()->rect());
    ASSERT_EQ(Legend()->GetCellRects().size(), 5u);
    EXPECT_EQ(Legend()->GetCellRects()[4].topLeft(), QPoint(0, Legend()->height() / 2)) << "row 1, column 0";
    EXPECT_EQ(Legend()->GetCellRects()[3].y(), 0);

    // The current curve goes: the next ruler's curve is current and titles
    // the band.
    ASSERT_EQ(Panel()->GetCurrentCurve(), m_graph.GetGraph(first));
    m_graph.RemoveGraph(first);
    EXPECT_EQ(Panel()->GetCurrentCurve(), m_graph.GetGraph(1));
    EXPECT_EQ(Container()->GetTitle(), "压力");
    for (int slot = 1; slot < 5; ++slot)
        m_graph.RemoveGraph(slot);
    EXPECT_EQ(rulers.GetCount(), 1) << "the last ruler stays";
    EXPECT_EQ(rulers.Entries()[0].ruler->GetCurve(), nullptr);
    Settle();
    EXPECT_EQ(Legend()->height(), 0) << "no curve: no legend";
}

// Fifteenths of a low graph leave three legend rows too low for their
// titles: the plot gives up height instead, and every title shows whole,
// the last row's above the legend's bottom edge.
TEST_F(GraphTest, InALowGraphEveryLegendRowShowsItsTitlesWhole)
{
    for (int curve = 0; curve < 12; ++curve)
        AddCurve(("曲线" + std::to_string(curve)).c_str());
    // A row needs 18 pixels at 96 dpi and grows with the resolution; the integer division gives 22
    // at 120 dpi.
    const int rowHeight = Legend()->logicalDpiY() * 18 / 96;
    for (const int height : {330, 240}) {
        m_graph.resize(800, height);
        Settle();
        EXPECT_GE(Legend()->height(), 3 * rowHeight) << height;
        EXPECT_GT(Panel()->height(), Legend()->height()) << height << ": the plot keeps the larger part";

        const QImage legend = Legend()->grab().toImage();
        ASSERT_EQ(Legend()->GetCellRects().size(), 12u);
        for (const QRect& cell : Legend()->GetCellRects()) {
            // A title reaching its cell's last lines (above the legend's
            // edge) was cut.
            for (int y = cell.bottom() - 2; y < std::min(cell.bottom(), legend.height() - 1); ++y) {
                for (int x = cell.left() + 1; x < cell.right(); ++x)
                    ASSERT_EQ(legend.pixel(x, y), qRgb(255, 255, 255)) << height << ": ink at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(SaveScreenshotWhenAsked(m_graph, "trend-low-window.png"));
}

TEST_F(GraphTest, AStoredGraphLoadsPackedWithItsScalesPointsAndCurrentCurve)
{
    // Slot 0 gets three points and the others two, with slope slot + 1: the curve in slot 5 runs
    // through 1, 6 and 2, 12, so it can be told from the rest after loading.
    for (int slot = 0; slot < 6; ++slot)
        AddCurve(slot == 0 ? "流量" : "压力", slot == 0 ? 0x0000FF : 0xFF0000, slot == 0 ? 3 : 2, slot + 1);
    for (int slot = 1; slot < 5; ++slot)
        m_graph.RemoveGraph(slot);
    m_graph.GetGraph(0)->SetScale({-10, 10});
    // The curve is selected before the window is set, because the window becomes the scale of the
    // current curve. In the other order 0 to 40 would go to slot 0, current until here, and
    // replace its -10 to 10.
    Panel()->SelectCurve(m_graph.GetGraph(5));
    m_graph.SetWorldCoords(1, 3, 0, 40);
    m_graph.SetGraphStyle(13);
    m_graph.SetAxisProps("时间", "s", 0, CGraphData::kTimeAxis);
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { m_graph.Serialize(ar); });

    CGraphWnd loaded;
    loaded.resize(800, 600);
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetGraphCount(), 2);
    EXPECT_EQ(loaded.GetGraph(0)->GetTitle(), "流量");
    EXPECT_EQ(loaded.GetGraph(0)->GetScale(), (ValueScale{-10, 10}));
    EXPECT_EQ(loaded.GetGraph(0)->Points().GetCount(), 3);
    EXPECT_EQ(loaded.GetGraph(1)->GetTitle(), "压力");
    EXPECT_EQ(loaded.GetGraph(1)->GetColor(), 0xFF0000u);
    EXPECT_EQ(loaded.GetGraph(1)->Points().GetPoints(), m_graph.GetGraph(5)->Points().GetPoints());
    EXPECT_EQ(loaded.GetGraph(1)->GetScale(), (ValueScale{0, 40})) << "the current curve's scale is the window";
    EXPECT_EQ(loaded.GetPanel()->GetCurrentCurve(), loaded.GetGraph(1));
    EXPECT_EQ(loaded.GetPanel()->GetWorldCoords(), (WorldWindow{1, 3, 0, 40}));
    EXPECT_EQ(loaded.GetGraphStyle(), 13u);
    EXPECT_EQ(loaded.GetAxisProps(CGraphData::kTimeAxis)->GetTitle(), "时间");
    // The loaded graph is already packed and the first was not, so equal bytes mean the free slots
    // leave no trace in the store.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), stored) << "saving again gives the same bytes";
}

TEST_F(GraphTest, PointsAppendedAtAnEndAreDrawnOnTheirOwn)
{
    const int red = AddCurve("流量", 0x0000FF);
    m_graph.SetGraphStyle(0);
    m_graph.SetWorldCoords(0, 10, 0, 10);
    // The image has to be rendered before the points arrive, as adding a point draws its new
    // segment onto an image that is up to date. No refresh follows, so the red pixel can come from
    // that drawing alone.
    Panel()->Refresh();
    const AxisMap x = Panel()->XMap();
    const AxisMap y = Panel()->YMap();
    m_graph.AddPoint(red, 2, 2);
    m_graph.AddPoint(red, 8, 8);
    EXPECT_EQ(Panel()->GetOffscreenImage().pixelColor(x.ToPixel(8), y.ToPixel(8)), QColor(255, 0, 0))
        << "the new segment";

    const int hidden = AddCurve("压力", 0xFF0000);
    m_graph.GetGraph(hidden)->SetVisible(FALSE);
    // The scale puts the points inside the plot, so a white pixel is due to the curve being hidden
    // and not to its lying outside. The red line is at 8 where this curve is at 2.
    m_graph.GetGraph(hidden)->SetScale({0, 10});
    m_graph.AddPoint(hidden, 2, 8);
    m_graph.AddPoint(hidden, 8, 2);
    EXPECT_EQ(Panel()->GetOffscreenImage().pixelColor(x.ToPixel(8), y.ToPixel(2)), QColor(Qt::white))
        << "a hidden curve draws nothing";
}

TEST_F(GraphTest, AMovedWindowRendersWhenThePanelIsNextPainted)
{
    const int red = AddCurve("流量", 0x0000FF);
    m_graph.SetGraphStyle(0);
    m_graph.SetWorldCoords(0, 10, 0, 10);
    Panel()->Refresh();
    m_graph.AddPoint(red, 2, 2);
    m_graph.AddPoint(red, 8, 8);
    m_graph.SetWorldCoords(5, 15, 0, 10, TRUE);
    // The image is out of date by now, so this point is stored and waits for the next paint.
    m_graph.AddPoint(red, 14, 2);
    EXPECT_FALSE(Panel()->IsRendered()) << "nothing rendered while the panel is not painted";

    Panel()->grab();
    ASSERT_TRUE(Panel()->IsRendered());
    // Taken after the paint, since maps from before the move would place 5 in the middle of the
    // plot and not at its left edge.
    const AxisMap x = Panel()->XMap();
    const AxisMap y = Panel()->YMap();
    EXPECT_EQ(x.ToPixel(5), 0) << "the moved window";
    const QImage& drawn = Panel()->GetOffscreenImage();
    EXPECT_EQ(drawn.pixelColor(x.ToPixel(8), y.ToPixel(8)), QColor(255, 0, 0)) << "an earlier point, moved";
    EXPECT_EQ(drawn.pixelColor(x.ToPixel(14), y.ToPixel(2)), QColor(255, 0, 0)) << "the point added meanwhile";
}

// A running trend moves its time window at every sample: the time ruler is
// painted again, the value ruler only when its range changes.
TEST_F(GraphTest, AWindowMovedInTimePaintsTheTimeRulerAlone)
{
    AddCurve("流量", 0x0000FF, 5);
    m_graph.SetWorldCoords(0, 10, 0, 10, TRUE);
    // Works off the paints of the setup, which would otherwise be counted with the first move.
    Settle();
    WidgetPaints paints(&m_graph);
    auto painted = paints.During([&] { m_graph.SetWorldCoords(1, 11, 0, 10, TRUE); });
    EXPECT_EQ(painted.count(Panel()->GetTimeRuler()), 1u);
    EXPECT_EQ(painted.count(Panel()->GetValueRuler()), 0u) << "its range stayed";
    painted = paints.During([&] { m_graph.SetWorldCoords(1, 11, 0, 20, TRUE); });
    EXPECT_EQ(painted.count(Panel()->GetValueRuler()), 1u) << "a new range";
}

// A running trend's plot renders again whenever its time window moves: it
// draws over the area and the value grid lines it kept, drawn anew only
// when they change, and shows what drawing everything again shows.
TEST_F(GraphTest, APlotRendersOverTheBackdropItKeptAsDrawingItAllAgainWould)
{
    const int curve = AddCurve("流量", 0x0000FF, 40, 2.0);
    m_graph.SetGraphStyle(GraphPanelRecord::kGrid);
    m_graph.SetWorldCoords(0, 20, 0, 100);
    Panel()->Refresh();
    // The reference: the whole plot rendered into a new image of the panel's size. It runs after
    // each change, so it follows the window, size and style of that moment.
    const auto drawnAllAgain = [&] {
        QImage image(Panel()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        Panel()->Render(painter, Panel()->rect(), Panel()->GetDrawnTickCounts(painter));
        return image;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        bool drawnAnew;
    };
    // The changes build on one another in this order. The third repeats the time window of the
    // second, so that the value range is all that differs.
    const std::vector<Change> changes = {
        {"the time window moved", [&] { m_graph.SetWorldCoords(1.5, 21.5, 0, 100); }, false},
        {"a point added and the window moved on",
         [&] {
             m_graph.AddPoint(curve, 41, 82);
             m_graph.SetWorldCoords(21.7, 41.7, 0, 100);
         },
         false},
        {"a new value window", [&] { m_graph.SetWorldCoords(21.7, 41.7, 10, 90); }, true},
        {"another grid colour",
         [&] {
             GraphPanelRecord record = Panel()->GetPanelRecord();
             record.gridColor = 0x00C000;
             Panel()->SetPanelRecord(record);
         },
         true},
        {"a smaller graph",
         [&] {
             m_graph.resize(700, 500);
             Settle();
         },
         true},
        {"the grid off", [&] { m_graph.SetGraphStyle(0); }, true},
    };
    for (const Change& change : changes) {
        // The count runs on over all changes, so the difference tells whether this one drew the
        // backdrop again, and no more than once.
        const int draws = Panel()->GetBackdrop().GetDrawCount();
        change.make();
        Panel()->Refresh();
        EXPECT_EQ(Panel()->GetBackdrop().GetDrawCount() - draws, change.drawnAnew ? 1 : 0) << change.what;
        EXPECT_TRUE(Panel()->GetOffscreenImage() == drawnAllAgain()) << change.what;
    }
}

TEST_F(GraphTest, AResizedPanelMakesItsImageOfTheNewSizeWhenItRenders)
{
    Panel()->Refresh();
    Panel()->resize(Panel()->width() - 30, Panel()->height() - 20);
    EXPECT_TRUE(Panel()->GetOffscreenImage().isNull()) << "no image between layouts";
    EXPECT_FALSE(Panel()->IsRendered());
    Panel()->grab();
    EXPECT_EQ(Panel()->GetOffscreenImage().size(), Panel()->size());
    EXPECT_TRUE(Panel()->IsRendered());
}

TEST_F(GraphTest, ADenseCurveDrawsEveryPixelItsPointsWouldDraw)
{
    const int noisy = AddCurve("流量", 0x0000FF);
    m_graph.SetGraphStyle(0);
    // The wave stays within 10 and 90, inside the value window. Over a panel of at most 800 pixels
    // the 20000 points come to 25 or more for a pixel column on average, so most share a column
    // with others.
    for (int i = 0; i < 20000; ++i)
        m_graph.AddPoint(noisy, 0.01 * i, 50 + 40 * std::sin(0.37 * i) * std::cos(0.0011 * i), FALSE);
    m_graph.SetWorldCoords(0, 200, 0, 100);
    Panel()->Refresh();

    // Every point's pixel joined to the next, skipping a point on the pixel
    // drawn last: the plot's promise.
    QImage expected(Panel()->size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.setPen(Qt::black);
    // The plot's area has a black line along its top row, so the expected picture needs it too.
    painter.drawLine(0, 0, expected.width(), 0);
    const AxisMap x = Panel()->XMap();
    const AxisMap y = Panel()->YMap();
    QPolygon all;
    for (const GraphPoint& point : m_graph.GetGraph(noisy)->Points().GetPoints()) {
        const QPoint pixel(x.ToPixel(point.x), y.ToPixel(point.y));
        if (all.isEmpty() || all.back() != pixel)
            all << pixel;
    }
    painter.setPen(QColor(255, 0, 0));
    painter.drawPolyline(all);
    painter.end();
    // The painter's own joins may place a pixel or two apart.
    const QImage drawn = Panel()->GetOffscreenImage().convertToFormat(QImage::Format_RGB32);
    // The red count guards the comparison: two pictures without a curve would agree as well.
    int red = 0;
    int differing = 0;
    for (int row = 0; row < drawn.height(); ++row) {
        for (int column = 0; column < drawn.width(); ++column) {
            red += expected.pixel(column, row) == qRgb(255, 0, 0);
            differing += drawn.pixel(column, row) != expected.pixel(column, row);
        }
    }
    EXPECT_GT(red, 10000);
    EXPECT_LE(differing, 4);
}

TEST_F(GraphTest, LineLimitsAreToldAndClearingAsksFirst)
{
    for (int kind : {0, 1}) {
        // Four lines fit in each kind; the fifth is refused with a message. Kind 0 fills indices 0
        // to 3 and kind 1 indices 4 to 7, which is why 3 and 7 are read below.
        for (int i = 0; i < 4; ++i)
            Panel()->AddAuxLine(kind);
        Panel()->AddAuxLine(kind);
    }
    EXPECT_EQ(Panel()->GetLines().GetAuxLines().size(), 8u);
    Panel()->AddValueLine();
    Panel()->AddValueLine();
    Panel()->AddValueLine();
    EXPECT_EQ(Panel()->GetLines().GetValueLines().size(), 2u);
    ASSERT_EQ(m_prompts.Messages().size(), 3u);
    EXPECT_EQ(m_prompts.Messages()[0].text, "辅助线数量已经达到最大值！");
    EXPECT_EQ(m_prompts.Messages()[1].text, "辅助线数量已经达到最大值！");
    EXPECT_EQ(m_prompts.Messages()[2].text, "曲线数值显示轴数量已经达到最大值！");
    EXPECT_EQ(Panel()->GetLines().GetAuxLines()[3].y1, 0.8);
    EXPECT_DOUBLE_EQ(Panel()->GetLines().GetAuxLines()[7].x1, 0.5);

    m_prompts.Answer(IDNO);
    m_graph.GetFrame()->OnCommand(CGraphFrame::ID_CLEAR_VALUE_LINES);
    EXPECT_EQ(Panel()->GetLines().GetValueLines().size(), 2u);
    m_prompts.Answer(IDYES);
    m_graph.GetFrame()->OnCommand(CGraphFrame::ID_CLEAR_VALUE_LINES);
    EXPECT_TRUE(Panel()->GetLines().GetValueLines().empty());
    EXPECT_EQ(m_prompts.Messages().back().text, "您确定要清除所有的辅助线吗？") << "the same question for both";
}

TEST_F(GraphTest, AutomaticFitsOverTheVisibleCurves)
{
    struct Case {
        const char* name;
        std::vector<GraphPoint> points;
        UINT command;
        WorldWindow window;
    };
    // A flat value is first widened by a tenth of its size, or by 1 at zero, and 5% is then added
    // below and above, the upper margin taken from the already lowered range. For -5: -5.5 to
    // -4.5, lower end -5.5 - 0.05 = -5.55, upper end -4.5 + 0.05 × 1.05 = -4.4475. Times get no
    // margin; the single time 40 becomes 36 to 44.
    const Case cases[] = {
        {"flat at zero, full height", {{1, 0}, {5, 0}}, CGraphPanel::ID_MENU_FIT_HEIGHT, {0, 50, -1.1, 1.105}},
        {"rising, full page", {{10, 0}, {30, 10}}, CGraphPanel::ID_MENU_FIT_PAGE, {10, 30, -0.5, 10.525}},
        {"full width keeps the values", {{10, 0}, {30, 10}}, CGraphPanel::ID_MENU_FIT_WIDTH, {10, 30, 0, 100}},
        {"flat negative", {{1, -5}, {2, -5}}, CGraphPanel::ID_MENU_FIT_HEIGHT, {0, 50, -5.55, -4.4475}},
        {"one time point", {{40, 3}, {40, 4}}, CGraphPanel::ID_MENU_FIT_WIDTH, {36, 44, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new graph for each case starts from 0 to 50 and 0 to 100, which shows in the axis a
        // command leaves alone.
        CGraphWnd graph;
        graph.resize(400, 300);
        const int slot = graph.AddGraph(0x0000FF, "c", TRUE, FALSE);
        for (const GraphPoint& point : c.points)
            graph.AddPoint(slot, point.x, point.y);
        graph.GetPanel()->AutoFit(c.command);
        const WorldWindow window = graph.GetPanel()->GetWorldCoords();
        EXPECT_DOUBLE_EQ(window.x1, c.window.x1);
        EXPECT_DOUBLE_EQ(window.x2, c.window.x2);
        EXPECT_NEAR(window.y1, c.window.y1, 1e-12);
        EXPECT_NEAR(window.y2, c.window.y2, 1e-12);
        EXPECT_LT(window.y1, window.y2);
    }
    CGraphWnd empty;
    empty.GetPanel()->AutoFit(CGraphPanel::ID_MENU_FIT_PAGE);
    EXPECT_EQ(empty.GetPanel()->GetWorldCoords(), WorldWindow{}) << "nothing to fit";
}

} // namespace
