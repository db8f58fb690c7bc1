// The number labels of the rulers: never drawn into each other or into the
// ticks, however wide the range's numbers are and at any resolution, and as
// many as "9.99 " allows where the range's labels are that narrow.

#include "tests/support/qt/Screenshot.h"
#include "tests/trend/ui/GraphFixture.h"

#include "trend/ui/CellHeightFont.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct RangeCase {
    double low;
    double high;
};

constexpr RangeCase kRanges[] = {{0.0, 1.0}, {0.0, 100.0}, {0.0, 450000.0}, {-1.0e6, 1.0e6}};

// The scale the ruler paints into its own rectangle, on an image of its
// size (the same resolution as the screen).
RulerScale ScaleAsDrawn(const FRuler& ruler)
{
    QImage image(ruler.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    return ruler.Scale(painter, ruler.rect());
}

// "9.99 " across in the rulers' label font, and the count of it that fits.
int SampleCount(const FRuler& ruler, int available)
{
    QFont face(ruler.font());
    face.setFamilies({QStringLiteral("DejaVu Sans"), face.family()});
    const QFont font = FontOfCellHeight(face, static_cast<int>(ruler.logicalDpiY() * 0.14749262536873156));
    const int sample = QFontMetrics(font).horizontalAdvance(QStringLiteral("9.99 "));
    return static_cast<int>(std::ceil(static_cast<double>(available) / sample));
}

void ExpectApart(const RulerScale& scale, const RangeCase& range)
{
    EXPECT_GE(scale.labels.size(), 2u) << range.low << ".." << range.high << " keeps labels";
    for (std::size_t i = 0; i < scale.labels.size(); ++i) {
        for (std::size_t j = i + 1; j < scale.labels.size(); ++j)
            EXPECT_FALSE(scale.labels[i].box.intersects(scale.labels[j].box))
                << range.low << ".." << range.high << ": " << scale.labels[i].text.toStdString() << " and "
                << scale.labels[j].text.toStdString();
    }
}

TEST_F(GraphTest, ValueRulerLabelsNeverOverlap)
{
    m_graph.resize(900, 700);
    const int slot = AddCurve("压力");
    Settle();
    FVRuler* ruler = Container()->GetRulerCluster().Entries()[0].ruler;
    ASSERT_GT(ruler->height(), 300);
    for (const RangeCase& range : kRanges) {
        m_graph.GetGraph(slot)->SetScale({range.low, range.high});
        ExpectApart(ScaleAsDrawn(*ruler), range);
    }
    // A click on the ruler shows its range in the plot, the grid on its ticks.
    m_graph.GetGraph(slot)->SetScale({0.0, 450000.0});
    QTest::mouseClick(ruler, Qt::LeftButton, {}, ruler->rect().center());
    EXPECT_EQ(Window().y2, 450000.0);
    Settle();
    EXPECT_TRUE(SaveScreenshotWhenAsked(m_graph, "trend-wide-range-ruler.png"));
}

TEST_F(GraphTest, TimeRulerLabelsNeverOverlap)
{
    FHRuler* ruler = Container()->GetTimeRuler();
    for (const RangeCase& range : kRanges) {
        ruler->SetRange({range.low, range.high}, false);
        ExpectApart(ScaleAsDrawn(*ruler), range);
    }
}

// The ruler drawn at a resolution over a rectangle of its thickness across
// and this length along its axis.
QImage DrawnAt(const FRuler& ruler, int dpi, int length, bool across)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    const int thickness = ruler.GetThickness(image);
    QImage drawn = image.copy(0, 0, across ? thickness : length, across ? length : thickness);
    drawn.setDotsPerMeterX(image.dotsPerMeterX());
    drawn.setDotsPerMeterY(image.dotsPerMeterY());
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    ruler.Draw(painter, drawn.rect());
    return drawn;
}

bool Inked(const QImage& image, int x, int y)
{
    return image.pixel(x, y) != qRgb(255, 255, 255);
}

// Along the band the ticks reach into from the axis (depth pixels, the axis
// itself left out), every line across is a tick, inked through, or blank:
// no part of a label reaches into it.
void ExpectTicksClearOfLabels(const QImage& drawn, bool vertical, int depth, const RangeCase& range, int dpi)
{
    const int along = vertical ? drawn.height() : drawn.width();
    int ticks = 0;
    std::vector<int> intruded;
    for (int at = 0; at < along; ++at) {
        int inked = 0;
        for (int step = 1; step <= depth; ++step) {
            const int x = vertical ? drawn.width() - 1 - step : at;
            const int y = vertical ? at : step;
            inked += Inked(drawn, x, y) ? 1 : 0;
        }
        if (inked == depth)
            ++ticks;
        else if (inked != 0)
            intruded.push_back(at);
    }
    const std::string where = std::to_string(range.low) + ".." + std::to_string(range.high) + " at " +
                              std::to_string(dpi) + " dpi";
    EXPECT_TRUE(intruded.empty()) << where << ": labels in the ticks at " << intruded.size() << " pixels from "
                                  << intruded.front();
    EXPECT_GT(ticks, 4) << where;
}

TEST_F(GraphTest, TicksStayClearOfTheirLabels)
{
    // A flow settling after a step of its valve, and the pressure before it.
    m_graph.resize(1000, 620);
    const int flow = m_graph.AddGraph(0x0000FF, "FV101 流量");
    const int pressure = m_graph.AddGraph(0xFF0000, "PI102 压力");
    const int opening = m_graph.AddGraph(0x008080, "FV101 开度");
    for (int t = 0; t <= 120; ++t) {
        const double settling = std::exp(-t / 40.0) * std::sin(t / 4.0);
        m_graph.AddPoint(flow, t, 60.0 + 8.0 * settling + (t > 30 ? 5.0 : 0.0));
        m_graph.AddPoint(pressure, t, 2.0 - 0.6 * settling);
        m_graph.AddPoint(opening, t, t < 30 ? 20.0 : 55.0);
    }
    m_graph.GetGraph(flow)->SetScale({0.0, 100.0});
    m_graph.GetGraph(pressure)->SetScale({0.0, 5.0});
    m_graph.GetGraph(opening)->SetScale({0.0, 100.0});
    m_graph.SetWorldCoords(0, 120, 0, 100);
    Panel()->AddValueLine();
    Panel()->AddValueLine();
    Settle();
    EXPECT_TRUE(SaveScreenshotWhenAsked(m_graph, "trend-window.png"));

    FVRuler* valueRuler = Container()->GetRulerCluster().Entries()[0].ruler;
    FHRuler* timeRuler = Container()->GetTimeRuler();
    timeRuler->SetLeftMargin(0);
    for (const int dpi : {96, 192}) {
        // A tick is a 24th of an inch long.
        const int depth = dpi / 24;
        for (const RangeCase& range : kRanges) {
            valueRuler->SetRange({range.low, range.high}, false);
            timeRuler->SetRange({range.low, range.high}, false);
            const QImage value = DrawnAt(*valueRuler, dpi, 5 * dpi, true);
            const QImage time = DrawnAt(*timeRuler, dpi, 8 * dpi, false);
            ExpectTicksClearOfLabels(value, true, depth, range, dpi);
            ExpectTicksClearOfLabels(time, false, depth, range, dpi);
        }
    }
}

TEST_F(GraphTest, NarrowLabelsKeepTheCountTheSampleGives)
{
    AddCurve("开度");
    Settle();
    FVRuler* valueRuler = Container()->GetRulerCluster().Entries()[0].ruler;
    FHRuler* timeRuler = Container()->GetTimeRuler();
    QImage image(Container()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    for (const RangeCase range : {RangeCase{0.0, 1.0}, RangeCase{0.0, 10.0}}) {
        valueRuler->SetRange({range.low, range.high}, false);
        EXPECT_EQ(valueRuler->GetTickCount(painter, valueRuler->rect()),
                  SampleCount(*valueRuler, valueRuler->height() - valueRuler->GetThickness(image)))
            << range.high;
    }
    timeRuler->SetRange({0.0, 50.0}, false);
    const int available = timeRuler->width() - timeRuler->GetLeftMargin() - timeRuler->GetRightMargin();
    EXPECT_EQ(timeRuler->GetTickCount(painter, timeRuler->rect()), SampleCount(*timeRuler, available));
}

} // namespace
