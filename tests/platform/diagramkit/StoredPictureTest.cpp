#include "platform/diagramkit/FOStoredPicture.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage Gradient(int shift)
{
    QImage picture(48, 32, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba((x * 5 + shift) % 256, y * 7 % 256, (x * y) % 256, 255 - y));
    return picture;
}

// PNG bytes of the picture at a compression other than the default, as
// another writer might have made them.
QByteArray PngAtQuality(const QImage& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG", quality);
    return bytes;
}

TEST(StoredPicture, APictureReadIsWrittenBackInTheBytesItWasReadFrom)
{
    const QByteArray stored = PngAtQuality(Gradient(0), 100);
    CFOStoredPicture picture;
    ASSERT_TRUE(picture.ReadPng(stored));
    EXPECT_EQ(picture.Image().pixel(3, 2), Gradient(0).pixel(3, 2));
    ASSERT_NE(PngAtQuality(picture.Image(), -1), stored) << "the default writer must differ for this test";
    EXPECT_EQ(picture.Png(), stored);
}

TEST(StoredPicture, APictureSetAfterReadingIsWrittenAsTheNewPicture)
{
    CFOStoredPicture picture;
    ASSERT_TRUE(picture.ReadPng(PngAtQuality(Gradient(0), 100)));
    picture.SetImage(Gradient(40));
    QImage written;
    ASSERT_TRUE(written.loadFromData(picture.Png(), "PNG"));
    EXPECT_EQ(written.convertToFormat(QImage::Format_ARGB32), Gradient(40));
    // Its bytes are made once and kept while the picture stays.
    EXPECT_EQ(picture.Png().constData(), picture.Png().constData());

    picture.SetImage(QImage());
    EXPECT_TRUE(picture.Png().isEmpty());
}

TEST(StoredPicture, EqualBytesShareOnePictureThatDiffersFromOtherBytes)
{
    const QByteArray first = PngAtQuality(Gradient(0), -1);
    CFOStoredPicture a, b, c;
    ASSERT_TRUE(a.ReadPng(first));
    ASSERT_TRUE(b.ReadPng(first));
    ASSERT_TRUE(c.ReadPng(PngAtQuality(Gradient(9), -1)));
    EXPECT_EQ(a.Image().cacheKey(), b.Image().cacheKey());
    EXPECT_NE(a.Image(), c.Image());
    // A picture changed in one holder is not changed in the other.
    QImage changed = a.Image();
    changed.setPixel(0, 0, qRgba(1, 2, 3, 4));
    a.SetImage(changed);
    EXPECT_EQ(b.Image(), Gradient(0));
    EXPECT_EQ(b.Png(), first);
}

TEST(StoredPicture, BytesThatHoldNoPictureLeaveNone)
{
    CFOStoredPicture picture;
    ASSERT_TRUE(picture.ReadPng(PngAtQuality(Gradient(0), -1)));
    QByteArray damaged = PngAtQuality(Gradient(0), -1);
    damaged.truncate(20);
    EXPECT_FALSE(picture.ReadPng(damaged));
    EXPECT_TRUE(picture.Image().isNull());
    EXPECT_TRUE(picture.Png().isEmpty());
    EXPECT_FALSE(picture.ReadPng(QByteArray("not a picture")));
}

} // namespace
