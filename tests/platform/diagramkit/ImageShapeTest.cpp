#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/FOImageShape.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 160 x 160 bitmap on the white key colour with a one-pixel black line
// at every fourth column: a quarter of it is line.
QString SaveThinLines(const QTemporaryDir& dir, bool solid)
{
    QImage bitmap(160, 160, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    for (int x = 0; x < bitmap.width(); x += solid ? 1 : 4)
        for (int y = 0; y < bitmap.height(); ++y) bitmap.setPixel(x, y, qRgb(0, 0, 0));
    const QString path = dir.filePath(solid ? "solid.bmp" : "lines.bmp");
    bitmap.save(path, "BMP");
    return path;
}

int AlphaAtCentreAfterDrawing(CFOImageShape& shape, int side)
{
    QImage target(side, side, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    CDC dc(&painter);
    shape.DoDrawImage(&dc, CRect(0, 0, side, side));
    painter.end();
    return qAlpha(target.pixel(side / 2, side / 2));
}

TEST(ImageShape, AFinePictureShrunkIntoItsBoxKeepsItsThinLines)
{
    QTemporaryDir dir;
    CFOImageShape shape;
    CRect box(0, 0, 40, 40);
    shape.Create(box);
    ASSERT_TRUE(shape.LoadImage(SaveThinLines(dir, false).toStdString(), FO_IMAGE_BMP, RGB(255, 255, 255)));
    // Every shown pixel covers one line pixel of four: a light grey, not
    // the background that sampling between the lines would give.
    const int alpha = AlphaAtCentreAfterDrawing(shape, 40);
    EXPECT_GT(alpha, 40);
    EXPECT_LT(alpha, 100);

    // A new picture of the same size is shown, not the old shrunk copy.
    ASSERT_TRUE(shape.LoadImage(SaveThinLines(dir, true).toStdString(), FO_IMAGE_BMP, RGB(255, 255, 255)));
    EXPECT_EQ(AlphaAtCentreAfterDrawing(shape, 40), 255);
}

// A picture of the given size, red on its left half, blue on its right.
QImage RedThenBlue(const QSize& size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x) picture.setPixel(x, y, qRgb(0, 0, 255));
    return picture;
}

QImage DrawnInto(CFOImageShape& shape, const QSize& device, const CRect& box)
{
    QImage target(device, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    CDC dc(&painter);
    shape.DoDrawImage(&dc, box);
    return target;
}

TEST(ImageShape, APartlyVisibleBoxShowsThePictureWhereItFalls)
{
    // The box runs from -50 to 150 on a device 100 wide: the red half
    // covers 0..49, the blue half 50..99. A large picture is averaged down,
    // a small one is drawn as it is; both land in the same place.
    for (const int side : {40, 400}) {
        SCOPED_TRACE(side);
        QTemporaryDir dir;
        const QString path = dir.filePath("halves.png");
        ASSERT_TRUE(RedThenBlue(QSize(side, side)).save(path, "PNG"));
        CFOImageShape shape;
        ASSERT_TRUE(shape.LoadImage(path.toStdString(), FO_IMAGE_PNG, 0));
        const QImage drawn = DrawnInto(shape, QSize(100, 40), CRect(-50, 0, 150, 40));
        EXPECT_EQ(drawn.pixel(5, 20), qRgb(255, 0, 0));
        EXPECT_EQ(drawn.pixel(45, 20), qRgb(255, 0, 0));
        EXPECT_EQ(drawn.pixel(55, 20), qRgb(0, 0, 255));
        EXPECT_EQ(drawn.pixel(95, 20), qRgb(0, 0, 255));
    }
}

TEST(ImageShape, ABoxFarWiderThanTheDeviceCostsNoMoreThanTheDevice)
{
    // A tall picture squeezed into a flat box 900 000 units wide: only the
    // 200 x 40 device pixels that show it are ever made.
    QTemporaryDir dir;
    const QString path = dir.filePath("tall.png");
    ASSERT_TRUE(RedThenBlue(QSize(100, 400)).save(path, "PNG"));
    CFOImageShape shape;
    ASSERT_TRUE(shape.LoadImage(path.toStdString(), FO_IMAGE_PNG, 0));
    const QImage drawn = DrawnInto(shape, QSize(200, 40), CRect(0, 0, 900'000, 40));
    EXPECT_EQ(drawn.pixel(100, 20), qRgb(255, 0, 0));
    EXPECT_LE(shape.GetShownImage().width(), 200);
    EXPECT_LE(shape.GetShownImage().height(), 40);
    // Nothing of it on the device: nothing is made.
    const QImage away = DrawnInto(shape, QSize(200, 40), CRect(-900'000, 100, -800'000, 140));
    EXPECT_EQ(away.pixel(100, 20), qRgb(255, 255, 255));
}

} // namespace
