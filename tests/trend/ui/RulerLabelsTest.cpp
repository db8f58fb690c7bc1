// The number labels of the rulers: never drawn into each other, however
// wide the range's numbers are, and as many as "9.99 " allows where the
// range's labels are that narrow.

#include "tests/support/qt/Screenshot.h"
#include "tests/trend/ui/GraphFixture.h"

#include <QImage>
#include <QPainter>

#include <cmath>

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
    QFont font(ruler.font());
    font.setPixelSize(static_cast<int>(ruler.logicalDpiY() * 0.14749262536873156));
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
