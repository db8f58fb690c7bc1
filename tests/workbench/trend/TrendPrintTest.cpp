// A trend window on paper: its lines as dark as on the screen, its rulers
// whole, the page set-up's margins kept; read back from the printed PDF as
// poppler renders it.

#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/qt/PrintedPdf.h"
#include "tests/support/qt/Screenshot.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/PrintCommandIds.h"
#include "platform/ui/ViewPrinter.h"
#include "trend/GraphRecord.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"

#include <QDoubleSpinBox>
#include <QImage>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kRenderDpi = 300;

// The printed page as poppler draws it in grey at kRenderDpi.
QImage RenderedPage(const QString& pdf)
{
    const QImage page = RenderPrintedPage(pdf, kRenderDpi);
    EXPECT_FALSE(page.isNull()) << "pdftoppm gave no page";
    return page.convertToFormat(QImage::Format_Grayscale8);
}

int Grey(const QImage& page, int x, int y)
{
    return page.constScanLine(y)[x];
}

// How much ink a line leaves across the page at this column, between two
// rows: the darkness (255 - grey) summed over the rows, in units of one
// black pixel.
double InkAcross(const QImage& page, int x, int fromY, int toY)
{
    double ink = 0.0;
    for (int y = fromY; y < toY; ++y)
        ink += (255 - Grey(page, x, y)) / 255.0;
    return ink;
}

// Columns left of toX dark on nine rows in ten between the two rows:
// vertical lines.
std::vector<int> DarkColumns(const QImage& page, int toX, int fromY, int toY)
{
    std::vector<int> columns;
    for (int x = 0; x < toX; ++x) {
        int dark = 0;
        for (int y = fromY; y < toY; ++y)
            dark += Grey(page, x, y) < 160 ? 1 : 0;
        if (dark * 10 >= (toY - fromY) * 9)
            columns.push_back(x);
    }
    return columns;
}

// Neighbouring columns count as one line.
int Lines(const std::vector<int>& columns)
{
    int lines = 0;
    for (std::size_t i = 0; i < columns.size(); ++i)
        lines += i == 0 || columns[i] != columns[i - 1] + 1 ? 1 : 0;
    return lines;
}

// The box of everything printed on the page.
QRect InkBox(const QImage& page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (Grey(page, x, y) < 200)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Where the grid lines of an empty graph cross its plot and where the
// rulers' ticks lie: rows for the value ruler, columns for the time ruler,
// in a picture with one pixel a screen pixel.
struct ScaleLines {
    std::vector<int> valueGrid;
    std::vector<int> valueTicks;
    std::vector<int> timeGrid;
    std::vector<int> timeTicks;
};

// The share of the pixels from..to (not included) along a row or a column
// that are not white.
double Marked(const QImage& grey, int from, int to, const std::function<QPoint(int)>& at)
{
    int marked = 0;
    for (int n = from; n < to; ++n)
        marked += Grey(grey, at(n).x(), at(n).y()) < 235 ? 1 : 0;
    return to > from ? static_cast<double>(marked) / (to - from) : 0.0;
}

// A dotted grid line marks a third to three quarters of its length; the
// plot's frame, solid, more.
bool Dotted(double marked)
{
    return marked >= 1.0 / 3 && marked <= 0.75;
}

ScaleLines FindScaleLines(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const QRect ink = InkBox(grey);
    // The value ruler's axis, also the plot's left edge: the first line
    // down the middle half of the graph. Its ticks reach left from it.
    const std::vector<int> columns =
        DarkColumns(grey, ink.right(), ink.top() + ink.height() / 4, ink.bottom() - ink.height() / 4);
    ScaleLines lines;
    if (columns.empty())
        return lines;
    const int axis = columns.front();
    const int left = axis + 10;
    const int right = ink.right() - 10;
    // The plot's frame: its top edge and the time ruler's top edge under it,
    // from which the time ruler's ticks hang.
    std::vector<int> solid;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        const double marked = Marked(grey, left, right, [y](int x) { return QPoint(x, y); });
        if (marked > 0.75)
            solid.push_back(y);
        else if (Dotted(marked))
            lines.valueGrid.push_back(y);
        if (Grey(grey, axis - 2, y) < 160 && Grey(grey, axis - 3, y) < 160)
            lines.valueTicks.push_back(y);
    }
    // The frame's edges next to the grid lines.
    if (lines.valueGrid.empty())
        return lines;
    const auto below = std::upper_bound(solid.begin(), solid.end(), lines.valueGrid.back());
    const auto above = std::lower_bound(solid.begin(), solid.end(), lines.valueGrid.front());
    if (below == solid.end() || above == solid.begin())
        return lines;
    const int top = *std::prev(above) + 5;
    const int bottom = *below;
    for (int x = axis + 2; x < ink.right() - 2; ++x) {
        if (Dotted(Marked(grey, top, bottom - 5, [x](int y) { return QPoint(x, y); })))
            lines.timeGrid.push_back(x);
        if (Grey(grey, x, bottom + 2) < 160 && Grey(grey, x, bottom + 3) < 160)
            lines.timeTicks.push_back(x);
    }
    return lines;
}

// The grid lines that no tick meets within a pixel.
std::vector<int> WithoutTick(const std::vector<int>& grid, const std::vector<int>& ticks)
{
    std::vector<int> alone;
    for (const int line : grid) {
        if (std::none_of(ticks.begin(), ticks.end(), [line](int tick) { return std::abs(tick - line) <= 1; }))
            alone.push_back(line);
    }
    return alone;
}

// Neighbouring rows or columns count as one line, at their first.
std::vector<int> Merged(const std::vector<int>& positions)
{
    std::vector<int> merged;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i == 0 || positions[i] != positions[i - 1] + 1)
            merged.push_back(positions[i]);
    }
    return merged;
}

// The number of ticks strictly between each two neighbouring grid lines.
std::vector<int> TicksBetween(const std::vector<int>& grid, const std::vector<int>& ticks)
{
    std::vector<int> counts;
    for (std::size_t i = 1; i < grid.size(); ++i) {
        counts.push_back(static_cast<int>(std::count_if(ticks.begin(), ticks.end(), [&](int tick) {
            return tick > grid[i - 1] + 1 && tick < grid[i] - 1;
        })));
    }
    return counts;
}

// Every grid line of the graph meets its ruler's tick, and between two
// lines the ruler has only the tick of the half step.
void ExpectGridLinesOnTicks(const QImage& picture, const char* where)
{
    const ScaleLines lines = FindScaleLines(picture);
    const std::vector<int> valueGrid = Merged(lines.valueGrid);
    const std::vector<int> timeGrid = Merged(lines.timeGrid);
    EXPECT_GE(valueGrid.size(), 5u) << where;
    EXPECT_GE(timeGrid.size(), 5u) << where;
    EXPECT_EQ(WithoutTick(valueGrid, lines.valueTicks), std::vector<int>{}) << "value ruler, " << where;
    EXPECT_EQ(WithoutTick(timeGrid, lines.timeTicks), std::vector<int>{}) << "time ruler, " << where;
    const std::vector<int> valueTicks = Merged(lines.valueTicks);
    const std::vector<int> timeTicks = Merged(lines.timeTicks);
    EXPECT_EQ(TicksBetween(valueGrid, valueTicks), std::vector<int>(valueGrid.size() - 1, 1))
        << "value ruler, " << where;
    EXPECT_EQ(TicksBetween(timeGrid, timeTicks), std::vector<int>(timeGrid.size() - 1, 1)) << "time ruler, " << where;
}

double Millimetres(int pixels)
{
    return pixels * 25.4 / kRenderDpi;
}

class TrendPrintTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        CViewPrinter::ForgetLastPrinter();
        ASSERT_NO_FATAL_FAILURE(ShowFrame(1280, 860));
        NewProjectWith(ProjectModule::Trends, "打印");
        m_view = Project()->GetTrends()->GetTrendViewList()[0];
        m_view->GetParentFrame()->ActivateFrame();
    }

    // Two black curves, each level across the time window: 25 and 75 % on
    // their rulers. No grid, so that across the plot there is only the
    // curves' ink.
    void AddLevelCurves()
    {
        CGraphWnd* graph = m_view->GetGraph();
        for (int slot = 0; slot < 2; ++slot) {
            graph->AddGraph(0x000000, slot == 0 ? "低位" : "高位");
            for (int t = 0; t <= 50; ++t)
                graph->AddPoint(slot, t, slot == 0 ? 25.0 : 75.0);
        }
        graph->SetGraphStyle(graph->GetGraphStyle() & ~GraphPanelRecord::kGrid);
    }

    // "打印..." into a PDF file; the page set-up of the dialog's properties
    // given its margins (millimetres) when asked.
    QString Print(const char* fileName, double margins = -1.0)
    {
        const QString path = ToQString(PathOf(fileName));
        std::function<void(QPrintDialog&)> setMargins;
        if (margins >= 0.0) {
            setMargins = [margins](QPrintDialog& dialog) {
                auto* properties = dialog.findChild<QPushButton*>("properties");
                ASSERT_NE(properties, nullptr);
                WhenNextModalOpens<QDialog>([margins](QDialog& pageSetup) {
                    for (const char* side : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"}) {
                        auto* box = pageSetup.findChild<QDoubleSpinBox*>(side);
                        ASSERT_NE(box, nullptr) << side;
                        box->setValue(margins);
                    }
                    pageSetup.accept();
                });
                QTest::mouseClick(properties, Qt::LeftButton);
            };
        }
        PrintToFileWhenDialogOpens(path, setMargins);
        Frame()->OnCommand(ID_FILE_PRINT);
        return path;
    }

    CLurvaneView* m_view = nullptr;
};

} // namespace

TEST_F(TrendPrintTest, CurvesAndRulerAxesPrintAtLeastAsDarkAsOnTheScreen)
{
    AddLevelCurves();
    const QImage page = RenderedPage(Print("曲线.pdf"));
    ASSERT_FALSE(page.isNull());
    if (const std::optional<QString> shot = ScreenshotPath("trend-print.png")) {
        EXPECT_TRUE(page.scaledToWidth(page.width() / 3, Qt::SmoothTransformation).save(*shot));
    }
    const QRect ink = InkBox(page);
    // One screen pixel (1/96 inch) of black, at the rendering's resolution.
    const double screenPixel = kRenderDpi / 96.0;
    // Across the plot's middle the two level curves: at a quarter and at
    // three quarters of the value rulers' height.
    const int x = ink.center().x();
    const std::vector<double> across = {InkAcross(page, x, ink.top() + ink.height() / 8, ink.center().y()),
                                        InkAcross(page, x, ink.center().y(), ink.bottom() - ink.height() / 8)};
    for (const double curve : across)
        EXPECT_GE(curve, 0.8 * screenPixel) << "the ink of a curve across the page";
    // Left of the plot: both value rulers' axis lines, the second also the
    // plot's left edge.
    const std::vector<int> columns =
        DarkColumns(page, ink.center().x(), ink.top() + ink.height() / 4, ink.bottom() - ink.height() / 4);
    EXPECT_GE(Lines(columns), 2);
}

TEST_F(TrendPrintTest, ThePageSetUpsMarginsAreKept)
{
    AddLevelCurves();
    for (const double margins : {10.0, 25.0}) {
        const QImage page = RenderedPage(Print(margins == 10.0 ? "十.pdf" : "二十五.pdf", margins));
        ASSERT_FALSE(page.isNull());
        const QRect ink = InkBox(page);
        // Above the plot the graph keeps the band of its title empty.
        EXPECT_GE(Millimetres(ink.top()), margins - 1.0);
        for (const int side : {ink.left(), page.width() - 1 - ink.right(), page.height() - 1 - ink.bottom()})
            EXPECT_NEAR(Millimetres(side), margins, 1.0);
    }
}


TEST_F(TrendPrintTest, EveryGridLineMeetsItsRulersTickOnPaperAsOnTheScreen)
{
    CGraphWnd* graph = m_view->GetGraph();
    ASSERT_TRUE(graph->GetGraphStyle() & GraphPanelRecord::kGrid);
    QTest::qWait(50);
    const QImage screen = graph->grab().toImage();
    if (const std::optional<QString> shot = ScreenshotPath("trend-window-grid.png")) {
        EXPECT_TRUE(screen.save(*shot));
    }
    ExpectGridLinesOnTicks(screen, "on the screen");

    // On paper, rendered at the screen's resolution.
    const QImage page = RenderPrintedPage(Print("网格.pdf"), 96);
    ASSERT_FALSE(page.isNull());
    if (const std::optional<QString> shot = ScreenshotPath("trend-print-grid.png")) {
        EXPECT_TRUE(page.save(*shot));
    }
    ExpectGridLinesOnTicks(page, "on paper");
}
