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
        // Two black curves, each level across the time window: 25 and 75 %
        // on their rulers. No grid, so that across the plot there is only
        // the curves' ink.
        CGraphWnd* graph = m_view->GetGraph();
        for (int slot = 0; slot < 2; ++slot) {
            graph->AddGraph(0x000000, slot == 0 ? "低位" : "高位");
            for (int t = 0; t <= 50; ++t)
                graph->AddPoint(slot, t, slot == 0 ? 25.0 : 75.0);
        }
        graph->SetGraphStyle(graph->GetGraphStyle() & ~GraphPanelRecord::kGrid);
        m_view->GetParentFrame()->ActivateFrame();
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

