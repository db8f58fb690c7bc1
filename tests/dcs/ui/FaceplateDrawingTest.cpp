#include "dcs/ui/FaceplateDrawing.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

constexpr COLORREF kBarGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kFrame = RGB(0, 0, 255);
const QColor kWhite(255, 255, 255);

QImage Draw(int width, int height, const std::function<void(CDC&)>& draw)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    CDC dc(&painter);
    draw(dc);
    painter.end();
    return image;
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A control of a faceplate that paints its bar graph itself.
class BarArea : public QWidget {
public:
    std::vector<BarSegment> bars;

protected:
    void paintEvent(QPaintEvent*) override { DrawBarGraph(this, kFrame, kBarGraphVertical, 100, 0, bars); }
};

} // namespace

TEST(DrawBarGraph, VerticalBarsFillFromTheirValueAndAreLimitedToTheArea)
{
    // Client (0, 0, 80, 100); the lane (11, 25) spans x 55..69, counted
    // leftwards from x = 80, clear of the value labels at the left.
    struct Case {
        double value;
        int fillFromLow;
        int filledY;
        int emptyY;
    };
    const Case cases[] = {
        {25, 1, 90, 60},   // from the bottom up to y = 75
        {150, 1, 5, -1},   // limited to the top
        {-10, 1, -1, 50},  // limited to the bottom: nothing filled
        {25, 0, 50, 90},   // from y = 75 up to the top
    };
    for (const Case& c : cases) {
        const QImage image = Draw(80, 100, [&](CDC& dc) {
            DrawBarGraph(dc, CRect(0, 0, 80, 100), kFrame, kBarGraphVertical, 100, 0,
                         {{c.value, c.fillFromLow, 11, 25, kBarGreen}});
        });
        if (c.filledY >= 0) {
            EXPECT_EQ(At(image, 62, c.filledY), Colour(kBarGreen)) << c.value;
        }
        if (c.emptyY >= 0) {
            EXPECT_EQ(At(image, 62, c.emptyY), Colour(kFrame)) << c.value;
        }
        EXPECT_EQ(At(image, 75, 60), kWhite) << "outside the lane";
    }
}

TEST(DrawBarGraph, OnlyALaneReachingFurtherIsOutlinedAndTheScaleTakesTheLastPen)
{
    // Lanes (0, 12) then (0, 11): the second is drawn without outline, with
    // the null pen, which the scale then uses too.
    const QImage narrower = Draw(80, 100, [](CDC& dc) {
        DrawBarGraph(dc, CRect(0, 0, 80, 100), kFrame, kBarGraphVertical, 100, 0,
                     {{100, 0, 0, 12, kYellow}, {50, 1, 0, 11, kRed}});
    });
    EXPECT_EQ(At(narrower, 74, 20), Colour(kFrame));
    EXPECT_EQ(At(narrower, 69, 80), Colour(kRed)) << "no outline at the second lane's edge";
    EXPECT_EQ(At(narrower, 66, 50), kWhite);

    // Lanes growing outwards: each is outlined and the ticks run from
    // x = 80 - 12 - 4 = 64 at y = 50, 75 and 25.
    const QImage wider = Draw(80, 100, [](CDC& dc) {
        DrawBarGraph(dc, CRect(0, 0, 80, 100), kFrame, kBarGraphVertical, 100, 0,
                     {{50, 1, 0, 11, kRed}, {100, 0, 0, 12, kYellow}});
    });
    for (const int y : {50, 75, 25})
        EXPECT_EQ(At(wider, 66, y), QColor(0, 0, 0)) << y;
    EXPECT_EQ(At(wider, 62, 60), kWhite);
}

TEST(DrawBarGraph, HorizontalAndUnknownOrientations)
{
    const QImage horizontal = Draw(100, 40, [](CDC& dc) {
        DrawBarGraph(dc, CRect(0, 0, 100, 40), kFrame, kBarGraphHorizontal, 100, 0, {{30, 1, 10, 20, kBarGreen}});
    });
    EXPECT_EQ(At(horizontal, 15, 15), Colour(kBarGreen));
    EXPECT_EQ(At(horizontal, 60, 15), Colour(kFrame));
    // High not above low: the value edge is at coordinate 0.
    const QImage inverted = Draw(100, 40, [](CDC& dc) {
        DrawBarGraph(dc, CRect(0, 0, 100, 40), kFrame, kBarGraphHorizontal, 0, 100, {{30, 0, 10, 20, kBarGreen}});
    });
    EXPECT_EQ(At(inverted, 50, 15), Colour(kBarGreen));
    const QImage none = Draw(40, 40, [](CDC& dc) {
        DrawBarGraph(dc, CRect(0, 0, 40, 40), kFrame, 2, 100, 0, {{30, 1, 0, 40, kBarGreen}});
    });
    EXPECT_EQ(At(none, 20, 20), kWhite);
}

TEST(DrawBarGraph, ScaleLabelsStandLeftOfTheTicksWhereverTheGraphIsNarrow)
{
    // A PID faceplate's graph, lanes reaching 38 pixels from the right,
    // labels "110.000", "50.0", "-10.000": none reaches the ticks (or,
    // further right, the lanes), at the width the faceplates give it and
    // where it is narrower.
    for (const int width : {VerticalBarGraphWidth(38), VerticalBarGraphWidth(38) - 12}) {
        const int ticks = width - 38 - 4;
        const QImage image = Draw(width, 150, [width](CDC& dc) {
            DrawBarGraph(dc, CRect(0, 0, width, 150), kFrame, kBarGraphVertical, 110, -10,
                         {{50, 1, 0, 12, kYellow}, {50, 1, 13, 25, kBarGreen}, {50, 1, 26, 38, kRed}});
        });
        int labelInk = 0;
        int inkAtTheTicks = 0;
        for (int y = 1; y < 149; ++y) {
            const bool tickRow = y == 75 || y == 150 - 150 / 4 || y == 150 - 150 * 3 / 4;
            for (int x = 0; x < width - 38 - 1; ++x) {
                if (image.pixelColor(x, y).lightness() > 100 || (tickRow && x >= ticks))
                    continue;
                ++(x < ticks ? labelInk : inkAtTheTicks);
            }
        }
        EXPECT_GT(labelInk, 60) << width;
        EXPECT_EQ(inkAtTheTicks, 0) << "labels reach the ticks of a graph " << width << " wide";
    }
}

TEST(DrawBarGraph, DrawsIntoAControlWhileItPaints)
{
    BarArea area;
    area.resize(80, 100);
    area.bars = {{25, 1, 11, 25, kBarGreen}};
    const QImage image = area.grab().toImage();
    EXPECT_EQ(image.pixelColor(62, 90), Colour(kBarGreen));
    EXPECT_EQ(image.pixelColor(62, 60), Colour(kFrame));
}

TEST(DrawUnderline, ThreePixelStripAlongTheBottom)
{
    const QImage image = Draw(50, 20, [](CDC& dc) { DrawUnderline(dc, CRect(0, 0, 50, 20), kRed); });
    EXPECT_EQ(At(image, 25, 18), Colour(kRed));
    EXPECT_EQ(At(image, 25, 16), kWhite);
}
