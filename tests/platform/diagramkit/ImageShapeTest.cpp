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

} // namespace
