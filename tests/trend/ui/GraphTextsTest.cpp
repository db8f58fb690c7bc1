// The texts of a graph with ink: the axes' titles and units at the ends of
// their rulers on the screen and on paper, and the legend's titles, those
// of shown curves darker than the grey of hidden ones.

#include "tests/support/qt/GlyphInk.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/trend/ui/GraphFixture.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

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

// The ruler's caption is drawn where its scale puts it, whole: its ink spans
// the caption's length along the ruler, inside the ruler and clear of every
// label, and across the ruler, from the image's far edge to the ruler's
// line, a pixel either side of the caption, there is no other ink: no tick
// runs into it and no glyph reaches out of the ruler, where the screen
// would cut it and on paper it would run into what lies beside.
// A caption longer than a third of the ruler is cut with "…" to its room.
void ExpectCaptionWhole(const QImage& image, const QRect& ruler, const RulerScale& scale, const QString& expected,
                        bool cut, bool upright, const char* where)
{
    const std::string shown = expected.toStdString() + " " + where;
    if (cut) {
        const QString kept = scale.caption.text.chopped(1);
        ASSERT_TRUE(scale.caption.text.endsWith(QChar(0x2026)) && kept.size() > 1 && expected.startsWith(kept))
            << shown << " shows " << scale.caption.text.toStdString();
    } else {
        ASSERT_EQ(scale.caption.text, expected) << shown;
    }
    const QRect& box = scale.caption.box;
    EXPECT_TRUE(ruler.contains(box)) << shown << " reaches out of the ruler";
    for (const RulerLabel& label : scale.labels)
        EXPECT_FALSE(label.box.adjusted(-1, -1, 1, 1).intersects(box))
            << shown << " runs into " << label.text.toStdString();
    const QRect ink = InkBoundsIn(image, box);
    const int inked = upright ? ink.height() : ink.width();
    const int length = upright ? box.height() : box.width();
    EXPECT_GE(inked, length - 4) << shown << ": ink over " << inked << " of " << length << " pixels";

    const QRect across =
        upright ? QRect(QPoint(0, box.top() - 1), QPoint(ruler.right() - 1, box.bottom() + 1))
                : QRect(QPoint(box.left() - 1, ruler.top() + 1), QPoint(box.right() + 1, image.height() - 1));
    const QRect caption = box & ruler;
    int stray = 0;
    QPoint first;
    for (int y = across.top(); y <= across.bottom(); ++y) {
        for (int x = across.left(); x <= across.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 200 && !caption.contains(x, y) && stray++ == 0)
                first = QPoint(x, y);
        }
    }
    EXPECT_EQ(stray, 0) << shown << ": ink beside the caption, first at " << first.x() - ruler.x() << ","
                        << first.y() - ruler.y() << " in the ruler";
}

// The ruler as the screen shows it, drawn into an image with a margin
// around it that the widget would cut off.
constexpr int kMargin = 20;

QImage DrawnWithMargin(const FRuler& ruler)
{
    QImage image(ruler.size() + QSize(2 * kMargin, 2 * kMargin), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(ruler.logicalDpiX() / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(ruler.logicalDpiY() / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    ruler.Draw(painter, ruler.rect().translated(kMargin, kMargin));
    return image;
}

TEST_F(GraphTest, TheRulersShowTheAxesTitlesAndUnitsOnScreenAndOnPaper)
{
    AddCurve("TI101", 0x0000FF, 20);
    struct Case {
        const char* timeTitle;
        const char* timeUnit;
        const char* valueTitle;
        const char* valueUnit;
        QSize window;
        const char* timeCaption;
        const char* valueCaption;
        bool cut;
    };
    const Case cases[] = {
        {"时间", "min", "温度", "℃", {800, 600}, "时间(min)", "温度(℃)", false},
        {"", "h", "", "m³/h", {800, 600}, "h", "m³/h", false},
        {"时间", "", "液位", "", {800, 600}, "时间(S)", "液位", false},
        // Longer than a third of the ruler in a small window: cut, whole in the
        // rulers' tool tips.
        {"反应器出口冷却水流量累计时间", "min", "反应器出口冷却水流量", "m³/h", {300, 260},
         "反应器出口冷却水流量累计时间(min)", "反应器出口冷却水流量(m³/h)", true},
    };
    for (const Case& c : cases) {
        m_graph.resize(c.window);
        m_graph.SetAxisProps(c.timeTitle, c.timeUnit, 0, CGraphData::kTimeAxis, TRUE);
        m_graph.SetAxisProps(c.valueTitle, c.valueUnit, 1, CGraphData::kValueAxis, TRUE);
        Settle();
        FHRuler& time = *Container()->GetTimeRuler();
        FVRuler& value = *Panel()->GetValueRuler();
        const QString timeCaption = QString::fromUtf8(c.timeCaption);
        const QString valueCaption = QString::fromUtf8(c.valueCaption);

        for (FRuler* ruler : {static_cast<FRuler*>(&time), static_cast<FRuler*>(&value)}) {
            const bool upright = ruler == &value;
            const QImage onScreen = DrawnWithMargin(*ruler);
            QImage measuring(onScreen);
            QPainter painter(&measuring);
            const QRect rect = ruler->rect().translated(kMargin, kMargin);
            const QString& caption = upright ? valueCaption : timeCaption;
            ExpectCaptionWhole(onScreen, rect, ruler->Scale(painter, rect), caption, c.cut, upright,
                               upright ? "on the value ruler" : "on the time ruler");
            ruler->grab();
            EXPECT_EQ(ruler->toolTip().endsWith(QLatin1Char('\n') + caption), c.cut) << caption.toStdString();
        }

        QImage paper(Container()->size() + QSize(2 * kMargin, 2 * kMargin), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        const QRect sheet = paper.rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
        Container()->Print(painter, sheet);
        const GraphParts parts =
            PartsIn(sheet, Container()->GetRulerCluster().TotalThickness(paper), time.GetThickness(paper));
        ExpectCaptionWhole(paper, parts.timeRuler, time.Scale(painter, parts.timeRuler), timeCaption, c.cut, false,
                           "printed");
        ExpectCaptionWhole(paper, parts.valueRulers, value.Scale(painter, parts.valueRulers), valueCaption, c.cut,
                           true, "printed");
    }
    m_graph.resize(800, 600);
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
