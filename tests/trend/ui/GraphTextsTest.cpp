// The texts of a graph with ink: the axes' titles and units at the ends of
// their rulers on the screen and on paper, and the legend's titles, those
// of shown curves darker than the grey of hidden ones.

#include "tests/support/qt/GlyphInk.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/trend/ui/GraphFixture.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// The darkest grey level in the region of the image.
int DarkestIn(const QImage& image, const QRect& region)
{
    int darkest = 255;
    const QRect inside = region & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

// The ruler's caption is drawn where its scale puts it, clear of every
// label, and its ink spans the caption's length along the ruler.
void ExpectCaptionDrawn(const QImage& image, const RulerScale& scale, const QString& expected, bool upright,
                        const char* where)
{
    const std::string shown = expected.toStdString() + " " + where;
    ASSERT_EQ(scale.caption.text, expected) << shown;
    const QRect& box = scale.caption.box;
    for (const RulerLabel& label : scale.labels)
        EXPECT_FALSE(label.box.intersects(box)) << shown << " runs into " << label.text.toStdString();
    // Ticks hang from the edge the labels stand against: the third of the
    // box nearest to it is left out.
    const QRect ink = InkBoundsIn(image, upright ? box.adjusted(0, 0, -box.width() / 3, 0)
                                           : box.adjusted(0, box.height() / 3, 0, 0));
    const int inked = upright ? ink.height() : ink.width();
    const int length = upright ? box.height() : box.width();
    EXPECT_GE(inked, length - 4) << shown << ": ink over " << inked << " of " << length << " pixels";
}

TEST_F(GraphTest, TheRulersShowTheAxesTitlesAndUnitsOnScreenAndOnPaper)
{
    AddCurve("TI101", 0x0000FF, 20);
    struct Case {
        const char* timeTitle;
        const char* timeUnit;
        const char* valueTitle;
        const char* valueUnit;
        const char* timeCaption;
        const char* valueCaption;
    };
    const Case cases[] = {
        {"时间", "min", "温度", "℃", "时间(min)", "温度(℃)"},
        {"", "h", "", "m³/h", "h", "m³/h"},
        {"时间", "", "液位", "", "时间(S)", "液位"},
    };
    for (const Case& c : cases) {
        m_graph.SetAxisProps(c.timeTitle, c.timeUnit, 0, CGraphData::kTimeAxis, TRUE);
        m_graph.SetAxisProps(c.valueTitle, c.valueUnit, 1, CGraphData::kValueAxis, TRUE);
        Settle();
        FHRuler& time = *Container()->GetTimeRuler();
        FVRuler& value = *Panel()->GetValueRuler();
        const QString timeCaption = QString::fromUtf8(c.timeCaption);
        const QString valueCaption = QString::fromUtf8(c.valueCaption);

        QImage onScreen = time.grab().toImage();
        {
            QPainter painter(&onScreen);
            ExpectCaptionDrawn(onScreen, time.Scale(painter, time.rect()), timeCaption, false, "on the time ruler");
        }
        onScreen = value.grab().toImage();
        {
            QPainter painter(&onScreen);
            ExpectCaptionDrawn(onScreen, value.Scale(painter, value.rect()), valueCaption, true, "on the value ruler");
        }

        QImage paper(Container()->size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        Container()->Print(painter, paper.rect());
        const GraphParts parts =
            PartsIn(paper.rect(), Container()->GetRulerCluster().TotalThickness(paper), time.GetThickness(paper));
        ExpectCaptionDrawn(paper, time.Scale(painter, parts.timeRuler), timeCaption, false, "printed");
        ExpectCaptionDrawn(paper, value.Scale(painter, parts.valueRulers), valueCaption, true, "printed");
    }
    m_graph.SetAxisProps("时间", "min", 0, CGraphData::kTimeAxis, TRUE);
    m_graph.SetAxisProps("温度", "℃", 1, CGraphData::kValueAxis, TRUE);
    AddCurve("TI102", 0xFF0000, 20, 2.0);
    Settle();
    EXPECT_TRUE(SaveScreenshotWhenAsked(m_graph, "trend-axis-titles.png"));
}

TEST_F(GraphTest, TheLegendDrawsShownTitlesDarkerThanTheGreyOfHiddenOnes)
{
    const int shown = AddCurve("LIC101", 0x0000FF, 20);
    const int hidden = AddCurve("FIC101", 0xFF0000, 20, 2.0);
    m_graph.GetGraph(hidden)->SetVisible(FALSE);
    m_graph.resize(800, 400);
    Settle();
    const QImage legend = Legend()->grab().toImage();
    ASSERT_EQ(Legend()->GetCellRects().size(), 2u);
    const auto titleArea = [&](int cell) {
        const QRect& box = Legend()->GetCellRects()[static_cast<std::size_t>(cell)];
        const QRect& swatch = Legend()->GetSwatchRects()[static_cast<std::size_t>(cell)];
        return QRect(QPoint(swatch.right() + 3, box.top() + 1), box.bottomRight() - QPoint(1, 1));
    };
    EXPECT_LE(DarkestIn(legend, titleArea(shown)), 30) << "the shown curve's title is black";
    EXPECT_GE(DarkestIn(legend, titleArea(hidden)), 120) << "the hidden curve's title is grey";
    EXPECT_TRUE(SaveScreenshotWhenAsked(m_graph, "trend-legend-shown-and-hidden.png"));
}

} // namespace
