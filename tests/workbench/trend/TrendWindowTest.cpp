// A user's session with the trend window of a running plant: curves added
// through the picker, the window filling and scrolling, the reset, and the
// mouse work on the plot.

#include "tests/workbench/trend/TrendFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>

namespace {

// Runs the plant tick by tick and checks the window's time range against the recorded points, then
// resets and runs again to see that time restarts.
TEST_F(TrendTest, TrendedItemsFillTheWindowThenScrollAndTheResetEmptiesThem)
{
    DrawPlant();
    ASSERT_EQ(Trends()->GetTrendViewList().size(), 1u) << "a new project opens one trend window";
    EXPECT_EQ(TrendView()->GetDocument()->GetTitle(), "趋势曲线");
    // The slots follow the order of TrendedItems, which lets the checks below use one index for
    // both the curve and its item.
    AddCurvesThroughPicker();
    ASSERT_EQ(Graph()->GetGraphCount(), 3);
    EXPECT_EQ(Graph()->GetGraph(2)->GetTitle(), TrendedItems()[2]->GetCaption());
    EXPECT_EQ(Graph()->GetGraph(2)->GetTag(), TrendedItems()[2]->GetCaption());
    EXPECT_EQ(Graph()->GetGraph(2)->GetDataItemID(), TrendedItems()[2]->GetID());

    Frame()->OnCmdMsg(ID_RUN, nullptr);
    // The window is 50 wide. Tick 50 lands on its right edge and moves nothing; tick 51 shifts it
    // to 1..51, so the newest time stays at the right edge.
    Tick(50);
    EXPECT_EQ(Window(), (WorldWindow{0, 50, 0, 100})) << "the window fills from the left";
    Tick(1);
    EXPECT_EQ(Window(), (WorldWindow{1, 51, 0, 100}));
    Tick(1);
    EXPECT_EQ(Window(), (WorldWindow{2, 52, 0, 100}));
    for (int slot = 0; slot < 3; ++slot) {
        const CPointsCollection& points = Graph()->GetGraph(slot)->Points();
        // The 50 + 1 + 1 ticks give 52 points. The first is at x = 1, so index 51 holds x = 52.
        ASSERT_EQ(points.GetCount(), 52);
        EXPECT_EQ(points.GetPoint(51).x, 52.0);
        // No tick has followed the last sample, so the item's present value must equal it.
        EXPECT_EQ(points.GetPoint(51).y, TrendedItems()[static_cast<std::size_t>(slot)]->GetData());
    }
    EXPECT_GT(Graph()->GetGraph(0)->Points().GetMaxY(), 1.0) << "water flows into the sink";

    Frame()->OnCmdMsg(ID_STOP, nullptr);
    // The answer is queued before the command, because the reset asks for confirmation while the
    // command runs.
    Prompts().Answer(IDYES);
    Frame()->OnCmdMsg(ID_RESET_TICKS, nullptr);
    EXPECT_EQ(Window(), (WorldWindow{0, 50, 0, 100}));
    // The reset empties the points but keeps the curves, so each slot can still be read.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(Graph()->GetGraph(slot)->Points().IsEmpty());
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    Tick(1);
    EXPECT_EQ(Graph()->GetGraph(1)->Points().GetPoint(0).x, 1.0) << "the counter starts from zero again";
    Frame()->OnCmdMsg(ID_STOP, nullptr);
}

// The steps build on each other: each drag starts from the window the last one left, and the
// read-out at the end names the curve chosen on the value ruler. Changing the order changes the
// expected numbers.
TEST_F(TrendTest, TheMouseHidesPansZoomsAndReadsOnThePlot)
{
    DrawPlant();
    AddCurvesThroughPicker();
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    Tick(60);
    Frame()->OnCmdMsg(ID_STOP, nullptr);
    ShowTrendWindow();

    // A click on a swatch of the legend hides its curve.
    CShowWnd* legend = Container()->GetLegend();
    // The cells are laid out by hand, so that the swatch rectangles can be read without waiting
    // for a paint.
    legend->LayOutCells(legend->rect());
    const QPoint swatch = legend->GetSwatchRects().at(1).center();
    QTest::mouseMove(legend, swatch);
    QTest::mouseClick(legend, Qt::LeftButton, {}, swatch);
    EXPECT_FALSE(Graph()->GetGraph(1)->IsVisible());
    EXPECT_EQ(Graph()->GetGraph(1)->Points().GetCount(), 60) << "a hidden curve keeps recording";

    // Shift-drag pans by exactly the dragged pixels' worth of time.
    const WorldWindow before = Window();
    const double timePerPixel = Panel()->XMap().worldPerPixel;
    // The drag runs 30 pixels, from 200 to 230. The last 15 arrive with the release, so the
    // release position has to count too.
    QTest::mousePress(Panel(), Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 100));
    QTest::mouseMove(Panel(), QPoint(215, 100));
    QTest::mouseRelease(Panel(), Qt::LeftButton, Qt::ShiftModifier, QPoint(230, 100));
    // Dragging to the right brings earlier times into view, so both ends go down by the same
    // amount and the width stays.
    EXPECT_NEAR(Window().x1, before.x1 - 30 * timePerPixel, 1e-9);
    EXPECT_NEAR(Window().x2, before.x2 - 30 * timePerPixel, 1e-9);
    EXPECT_NEAR(Window().y1, before.y1, 1e-9);

    // Ctrl-drag draws the zoom rectangle; a double-click applies it.
    const AxisMap x = Panel()->XMap();
    // Both maps are copied before the zoom, since applying it changes the panel's own maps and the
    // expected ends are in the old ones.
    const AxisMap y = Panel()->YMap();
    QTest::mousePress(Panel(), Qt::LeftButton, Qt::ControlModifier, QPoint(100, 50));
    QTest::mouseMove(Panel(), QPoint(200, 100));
    QTest::mouseRelease(Panel(), Qt::LeftButton, Qt::ControlModifier, QPoint(300, 150));
    EXPECT_TRUE(Panel()->IsZoomToolOn());
    EXPECT_TRUE(Graph()->GetFrame()->GetToolAction(CGraphFrame::ID_ZOOM_TOOL)->isChecked());
    // The double-click falls at the centre of the rectangle, which spans (100, 50) to (300, 150).
    QTest::mouseDClick(Panel(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_FALSE(Panel()->IsZoomToolOn());
    EXPECT_NEAR(Window().x1, x.ToWorld(100), 1e-9);
    EXPECT_NEAR(Window().x2, x.ToWorld(300), 1e-9);
    // Pixels grow downwards and values upwards, so the lower end comes from pixel 150 and the
    // upper end from pixel 50.
    EXPECT_NEAR(Window().y1, y.ToWorld(150), 1e-9);
    EXPECT_NEAR(Window().y2, y.ToWorld(50), 1e-9);

    // Dragging the time ruler to the right narrows the time window.
    const WorldWindow zoomed = Window();
    FHRuler* timeRuler = Container()->GetTimeRuler();
    // Read again, because the zoom changed how much time one pixel covers.
    const double step = Panel()->XMap().worldPerPixel;
    // The drag from 400 to 420 has to lie on the ruler.
    ASSERT_GT(timeRuler->width(), 500);
    QTest::mousePress(timeRuler, Qt::LeftButton, {}, QPoint(400, 8));
    QTest::mouseMove(timeRuler, QPoint(420, 8));
    QTest::mouseRelease(timeRuler, Qt::LeftButton, {}, QPoint(420, 8));
    // Each end moves inwards by the 20 dragged pixels, so the window narrows by 40 pixels' worth
    // of time.
    EXPECT_NEAR(Window().x1, zoomed.x1 + 20 * step, 1e-9);
    EXPECT_NEAR(Window().x2, zoomed.x2 - 20 * step, 1e-9);

    // Pressing a value ruler makes its curve current; dragging it up
    // narrows that curve's scale.
    FVRuler* openingRuler = Container()->RulerOf(Graph()->GetGraph(2));
    // Copied before the press, as the drag changes the ruler's range.
    const ValueScale scale = openingRuler->GetRange();
    const QPoint onRuler(8, openingRuler->height() / 2);
    QTest::mousePress(openingRuler, Qt::LeftButton, {}, onRuler);
    // Checked before any movement: the press alone makes the curve current and puts its caption in
    // the title.
    EXPECT_EQ(Panel()->GetCurrentCurve(), Graph()->GetGraph(2));
    EXPECT_EQ(Container()->GetTitle(), TrendedItems()[2]->GetCaption());
    QTest::mouseMove(openingRuler, onRuler - QPoint(0, 20));
    QTest::mouseRelease(openingRuler, Qt::LeftButton, {}, onRuler - QPoint(0, 20));
    EXPECT_GT(openingRuler->GetRange().minValue, scale.minValue);
    EXPECT_LT(openingRuler->GetRange().maxValue, scale.maxValue);
    // The ruler and its curve must agree on the scale after the drag.
    EXPECT_EQ(Graph()->GetGraph(2)->GetScale(), openingRuler->GetRange());

    // The read-out shows in the title band.
    ClickTool(CGraphFrame::ID_READOUT);
    QTest::mouseMove(Panel(), QPoint(300, 120));
    QTest::mouseMove(Panel(), QPoint(302, 120));
    // Find returns 0 when the title begins with the text, so the time has to come first. The
    // curve's part below may stand anywhere.
    EXPECT_EQ(Container()->GetTitle().Find("T= "), 0) << Container()->GetTitle().GetString();
    EXPECT_GE(Container()->GetTitle().Find(TrendedItems()[2]->GetCaption() + "= "), 0);
}

// Each fit is judged by which ends of the window it changes and which it leaves alone.
TEST_F(TrendTest, TheThreeFitsAndTheContextMenu)
{
    DrawPlant();
    AddCurvesThroughPicker();
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    // 80 samples are more than the 50 the window spans, so fitting the time range has to change
    // it.
    Tick(80);
    Frame()->OnCmdMsg(ID_STOP, nullptr);
    ShowTrendWindow();
    const CPointsCollection& flow = Graph()->GetGraph(0)->Points();
    ClickTool(CGraphFrame::ID_FIT_PAGE);
    EXPECT_EQ(Window().x1, 1.0);
    EXPECT_EQ(Window().x2, 80.0);
    // The margin is a twentieth of the value span: values from 0 to 10 would put the lower end at
    // -0.5.
    const double span = flow.GetMaxY() - flow.GetMinY();
    EXPECT_NEAR(Window().y1, flow.GetMinY() - 0.05 * span, 1e-9) << "the current curve's values with margins";
    EXPECT_TRUE(Graph()->GetFrame()->GetToolAction(CGraphFrame::ID_FIT_PAGE)->isChecked());
    // A window unlike the data, so that the width fit must change x to 1..80 and leave y at 0..1.
    Graph()->SetWorldCoords(10, 20, 0, 1);
    ClickTool(CGraphFrame::ID_FIT_WIDTH);
    EXPECT_EQ(Window(), (WorldWindow{1, 80, 0, 1}));
    ClickTool(CGraphFrame::ID_FIT_HEIGHT);
    EXPECT_EQ(Window().x1, 1.0);
    EXPECT_NEAR(Window().y1, flow.GetMinY() - 0.05 * span, 1e-9);
    // The ends checked above match those of the page fit again, yet its button must not be
    // checked.
    EXPECT_FALSE(Graph()->GetFrame()->GetToolAction(CGraphFrame::ID_FIT_PAGE)->isChecked());

    // The right button opens the menu; "应用" is greyed while the zoom tool
    // is off, and "数据点" turns the markers on.
    QStringList texts;
    // Starts as true, so the check below also fails if the zoom submenu is not found.
    bool applyEnabled = true;
    // The open menu holds up the click that opened it, so this code is queued beforehand and runs
    // while the menu is showing. Choosing the markers entry closes the menu and lets the click
    // return.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* markers = nullptr;
        for (QAction* action : menu->actions()) {
            texts << action->text();
            if (action->menu() && action->text() == QString::fromUtf8("缩放"))
                applyEnabled = action->menu()->actions().at(1)->isEnabled();
            if (action->text() == QString::fromUtf8("数据点"))
                markers = action;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(markers).center());
    });
    QTest::mouseClick(Panel(), Qt::RightButton, {}, QPoint(300, 100));
    // Separators have an empty text, so each shows as two bars in a row in the joined list.
    EXPECT_EQ(texts.join(QLatin1Char('|')),
              QString::fromUtf8("数据点|离散化|显示鼠标坐标|坐标辅助线||缩放|自动调整...||清除辅助线|清除数值显示轴||属性"));
    EXPECT_FALSE(applyEnabled);
    EXPECT_TRUE(Graph()->GetGraphStyle() & GraphPanelRecord::kMarkers);
    EXPECT_TRUE(Graph()->GetFrame()->GetToolAction(CGraphFrame::ID_MARKERS)->isChecked());
}

// Covers the ISE tool without and with its two value lines, then the text export to a good path
// and to one that cannot be written.
TEST_F(TrendTest, TwoValueLinesGiveTheIseStretchAndTheCurrentCurveExportsAsText)
{
    DrawPlant();
    AddCurvesThroughPicker();
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    Tick(40);
    Frame()->OnCmdMsg(ID_STOP, nullptr);

    // No value line exists yet, so the tool must answer with a message.
    ClickTool(CGraphFrame::ID_ISE);
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].text, "请加入两条曲线数值显示轴！");
    ClickTool(CGraphFrame::ID_ADD_VALUE_LINE);
    ClickTool(CGraphFrame::ID_ADD_VALUE_LINE);
    // The tool picks the positions of the lines, so the times are read back rather than assumed.
    const std::vector<double> times = Panel()->GetValueLineTimes();
    ASSERT_EQ(times.size(), 2u);
    const std::vector<double> expected = SamplesBetween(Graph()->GetGraph(0)->Points(), times[0], times[1]);
    // An empty list would let the comparison in the dialog pass without proving anything.
    ASSERT_FALSE(expected.empty());
    // Registered before the tool is clicked, because the modal dialog keeps that click from
    // returning until it is closed here.
    WhenNextModalOpens<CISECalculateDlg>([&](CISECalculateDlg& dialog) {
        EXPECT_EQ(dialog.GetSamples(), expected);
        EXPECT_EQ(dialog.Field(7005).text(), ToQString(TrendedItems()[0]->GetCaption()));
        dialog.SetValueEdit().setText(QStringLiteral("0"));
        QTest::mouseClick(&dialog.IseButton(), Qt::LeftButton);
        // With a set value of 0 the settling time must equal the number of samples between the two
        // lines.
        EXPECT_EQ(dialog.GetFigures().settlingTime, static_cast<int>(expected.size()));
        dialog.close();
    });
    ClickTool(CGraphFrame::ID_ISE);

    const CString path = PathOf("流量.txt");
    Prompts().AnswerFile(path);
    ClickTool(CGraphFrame::ID_EXPORT_TEXT);
    QStringList lines;
    // One point per line, time and value parted by a space, so (1, 0.25) gives "1 0.25". Lines are
    // joined by CR LF with none after the last.
    for (const GraphPoint& point : Graph()->GetGraph(0)->Points().GetPoints())
        lines << QString::asprintf("%g %g", point.x, point.y);
    EXPECT_EQ(ReadFile(path), lines.join(QStringLiteral("\r\n")).toLatin1());
    ASSERT_FALSE(Prompts().FileChoices().empty());
    EXPECT_EQ(Prompts().FileChoices().back().filter, "文本文件 (*.txt)|*.txt|所有文件(*.*)|*.*|");

    // The folder does not exist, so the file cannot be created. The newest message is checked
    // because the ISE message is still in the list.
    Prompts().AnswerFile(PathOf("没有的目录/流量.txt"));
    ClickTool(CGraphFrame::ID_EXPORT_TEXT);
    EXPECT_GE(Prompts().Messages().back().text.Find("无法写入文件"), 0) << "a failed export says so";
}

} // namespace
