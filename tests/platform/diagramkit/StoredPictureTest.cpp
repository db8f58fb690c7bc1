#include "platform/diagramkit/FOStoredPicture.h"

#include <QBuffer>
#include <QDataStream>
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

// The PNG chunk with its length and check sum.
QByteArray Chunk(const char* type, const QByteArray& data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << static_cast<quint32>(data.size());
    out.writeRawData(type, 4);
    out.writeRawData(data.constData(), static_cast<int>(data.size()));
    // The CRC-32 of ISO 3309 over type and data, bit by bit.
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : chunk.mid(4)) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    out << (crc ^ 0xFFFFFFFFu);
    return chunk;
}

// Pictures are decoded when first asked for, so reading refuses by the
// bytes' structure what a decoder would refuse: every case here is taken by
// reading exactly when a decoder makes a picture of it.
TEST(StoredPicture, ReadingTakesExactlyTheBytesADecoderMakesAPictureOf)
{
    const QByteArray whole = PngAtQuality(Gradient(0), -1);
    // Signature 8, header chunk 25, then the image data chunk.
    const int data = 33;
    const QByteArray end = whole.right(12);
    const QByteArray body = whole.left(whole.size() - 12);
    auto flipped = [&](int at) {
        QByteArray bytes = whole;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"whole", whole},
        {"cut in the image data", whole.left(data + 20)},
        {"cut before its end chunk", body},
        {"a byte of the image data changed", flipped(data + 12)},
        {"a byte of the header changed", flipped(20)},
        {"a byte of the signature changed", flipped(1)},
        {"a text chunk whose check sum is wrong", body + Chunk("tEXt", QByteArray("a\0b", 3)).replace(13, 1, "x") + end},
        {"a text chunk", body + Chunk("tEXt", QByteArray("a\0b", 3)) + end},
        {"bytes after its end", whole + "trailing"},
        {"no image data", whole.left(data) + end},
        {"a header of no width", whole.left(8) + Chunk("IHDR", QByteArray(4, 0) + whole.mid(20, 9)) + whole.mid(data)},
        {"nothing", QByteArray()},
    };
    for (const auto& [name, bytes] : cases) {
        CFOStoredPicture picture;
        EXPECT_EQ(picture.ReadPng(bytes), !QImage::fromData(bytes, "PNG").isNull()) << name;
        EXPECT_EQ(picture.Image().isNull(), QImage::fromData(bytes, "PNG").isNull()) << name;
    }
}

} // namespace
