// Texts laid out once and kept: drawn with the glyphs and at the places
// QPainter::drawText gives them, in every font, alignment, box and zoom the
// shapes use, and kept within their bound however many values go by.

#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/LaidOutText.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/QtText.h"
#include "tests/support/qt/ImageDifference.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr QSize kPicture(240, 160);

// A picture drawn under a fractional offset and the zoom, in the font.
template <class Draw>
QImage Drawn(const CFont& font, double zoom, Draw&& draw)
{
    QImage image(kPicture, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(1.3, 0.6);
    painter.scale(zoom, zoom);
    painter.setFont(ToQFont(font));
    painter.setPen(QColor(0, 128, 0));
    draw(painter);
    return image;
}

CFont FontOf(const char* face, int height, int weight)
{
    CFont font;
    font.m_strFaceName = face;
    font.m_nHeight = height;
    font.m_nWeight = weight;
    return font;
}

} // namespace

TEST(LaidOutText, DrawsTheGlyphsDrawTextDrawsWhereItDrawsThem)
{
    const CFont fonts[] = {FontOf("Arial", 9, 400), FontOf("Arial", 17, 550), FontOf(kDefaultFaceName, 12, 400),
                           FontOf("Calibri", 25, 700)};
    const char* const texts[] = {
        "50.00 ", "位号 ", "LIC201 AUTO SP 50.00", "m³/h", "温度(℃)", "x\ny\r\nz\tw", "  leading blanks",
        "a caption long enough to break into several lines in the narrower boxes",
    };
    const int flags[] = {
        Qt::AlignLeft | Qt::AlignTop,
        Qt::AlignRight | Qt::AlignTop,
        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
        Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
        Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
        // Not laid out here (drawText draws it).
        Qt::AlignCenter | Qt::TextShowMnemonic,
    };
    const QRect boxes[] = {QRect(3, 4, 120, 30), QRect(10, 7, 40, 14), QRect(0, 0, 200, 90)};
    for (const CFont& font : fonts) {
        for (const char* text : texts) {
            for (const int flag : flags) {
                for (const QRect& box : boxes) {
                    for (const double zoom : {1.0, 0.75, 1.5}) {
                        SCOPED_TRACE(std::string(font.m_strFaceName.GetString()) + " " +
                                     std::to_string(font.m_nHeight) + " '" + text + "' flags " +
                                     std::to_string(flag) + " box " + std::to_string(box.width()) + "x" +
                                     std::to_string(box.height()) + " zoom " + std::to_string(zoom));
                        QRect expectedBounds;
                        QRect bounds;
                        const QImage expected = Drawn(font, zoom, [&](QPainter& painter) {
                            painter.drawText(box, flag, ToQString(text), &expectedBounds);
                        });
                        const QImage drawn = Drawn(font, zoom, [&](QPainter& painter) {
                            bounds = DrawLaidOutText(painter, box, flag, ToQString(text));
                        });
                        EXPECT_EQ(ImageDifference(drawn, expected), "");
                        EXPECT_EQ(bounds, expectedBounds);
                    }
                }
            }
        }
    }
}

// A shape's text drawn at every paint is laid out once; the values that go
// by (an hour of a changing reading) keep no more than the bound.
TEST(LaidOutText, ATextIsLaidOutOnceAndTheKeptTextsStayBounded)
{
    QImage image(kPicture, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    dc.SelectFont(FontOf("Arial", 17, 550));
    const std::size_t before = KeptTextLayouts();
    for (int paint = 0; paint < 20; ++paint)
        dc.DrawText("LIC201 ", CRect(0, 0, 120, 30), DT_RIGHT);
    EXPECT_EQ(KeptTextLayouts(), before + 1);

    for (int second = 0; second < 3600; ++second) {
        CString value;
        value.Format("%0.2f ", 40 + second * 0.01);
        dc.DrawText(value, CRect(0, 0, 120, 30), DT_RIGHT);
        EXPECT_LE(KeptTextLayouts(), kKeptTextLayouts);
    }
}

// A caption too wide for its box is cut in its middle, as Qt cuts it, once
// per font and width.
TEST(LaidOutText, ACaptionIsCutOnceAsQtCutsIt)
{
    QImage image(kPicture, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    const CFont font = FontOf("Arial", 12, 550);
    dc.SelectFont(font);
    const CString caption = "E101-管程出口温度调节阀";
    const std::size_t before = CDC::KeptElidedTexts();
    for (const int width : {400, 60, 0}) {
        SCOPED_TRACE(width);
        const QString expected = QFontMetrics(ToQFont(font)).elidedText(ToQString(caption), Qt::ElideMiddle, width);
        for (int paint = 0; paint < 5; ++paint)
            EXPECT_EQ(ToQString(dc.ElidedText(caption, width)), expected);
    }
    EXPECT_EQ(CDC::KeptElidedTexts(), before + 3);
}
