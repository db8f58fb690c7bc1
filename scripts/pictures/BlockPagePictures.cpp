/*
 * Paints the 150 x 96 property page pictures from a table of records. RenderBlockPagePicture
 * chooses one of three layouts by which fields of a record are filled: a transfer function, a
 * characteristic with a caption, or plain formula lines. DrawLines, DrawTransferFunction and
 * DrawCharacteristic set the pen and font they need, while DrawFraction measures and draws with
 * what its caller has set.
 */
#include "BlockPagePictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr QSize kPictureSize(150, 96);
const QColor kInk(0x20, 0x20, 0x60);
const QColor kAxis(0x90, 0x90, 0xA0);
const QColor kCurve(0xC0, 0x40, 0x20);

QFont PictureFont(double pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(pixels));
    return font;
}

// The lines centred in the box, the font shrunk until the widest fits.
void DrawLines(QPainter& p, const QRectF& box, const QString& text, double pixels)
{
    QFont font = PictureFont(pixels);
    // The measured width is that of the widest line, since the text may hold line breaks.
    // Shrinking stops at 8 pixels even if the text is still too wide, and the height is not looked
    // at; a caption starting at 11 can shrink three times.
    while (font.pixelSize() > 8 && QFontMetricsF(font).boundingRect(box, Qt::AlignCenter, text).width() > box.width())
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(box, Qt::AlignCenter, text);
}

// a over b with a bar as wide as the wider, centred on x; the bar's width.
double DrawFraction(QPainter& p, double x, double midY, const QString& a, const QString& b)
{
    // The font must be on the painter before the call, as both the measuring and the drawing rely
    // on it. x is the left end of the bar, and the two texts are centred over its width.
    const QFontMetricsF metrics(p.font());
    // The extra 6 lets the bar reach 3 pixels past the wider text on each side.
    const double width = std::max(metrics.horizontalAdvance(a), metrics.horizontalAdvance(b)) + 6;
    const double height = metrics.height();
    p.drawText(QRectF(x, midY - height - 2, width, height), Qt::AlignCenter, a);
    p.drawLine(QPointF(x, midY), QPointF(x + width, midY));
    p.drawText(QRectF(x, midY + 2, width, height), Qt::AlignCenter, b);
    return width;
}

void DrawTransferFunction(QPainter& p, const BlockPagePicture& picture)
{
    p.setFont(PictureFont(13));
    p.setPen(QPen(kInk, 1.2));
    const QFontMetricsF metrics(p.font());
    const QString num = QString::fromUtf8(picture.numerator);
    const QString den = QString::fromUtf8(picture.denominator);
    // The whole line is measured before drawing so that it can be centred. The 6 added here and
    // below repeats the margin of DrawFraction, so the three must change together; without a
    // denominator there is no bar and no margin. If the left text, the equals sign and the right
    // text measured 30, 15 and 40, the total would be 30 + 6 + 15 + 46 = 97 and x would start at
    // 26.5.
    const double rightWidth = (den.isEmpty() ? metrics.horizontalAdvance(num) : std::max(metrics.horizontalAdvance(num), metrics.horizontalAdvance(den)) + 6);
    const double total = metrics.horizontalAdvance(QStringLiteral("y(s)")) + 6 + metrics.horizontalAdvance(QStringLiteral(" = ")) + rightWidth;
    double x = (kPictureSize.width() - total) / 2;
    const double mid = kPictureSize.height() / 2.0;
    x += DrawFraction(p, x, mid, QStringLiteral("y(s)"), QStringLiteral("u(s)"));
    const double equals = metrics.horizontalAdvance(QStringLiteral(" = "));
    p.drawText(QRectF(x, mid - metrics.height() / 2, equals, metrics.height()), Qt::AlignCenter, QStringLiteral(" = "));
    x += equals;
    // An empty denominator, as in PureLag.png, puts the expression on the line of the equals sign
    // instead of over a bar.
    if (den.isEmpty()) p.drawText(QRectF(x, mid - metrics.height() / 2, rightWidth, metrics.height()), Qt::AlignCenter, num);
    else DrawFraction(p, x, mid, num, den);
}

void DrawCharacteristic(QPainter& p, const BlockPagePicture& picture)
{
    const QRectF plot(36, 6, 78, 66);
    // Maps -1..1 to the plot with y turned upwards. The centre is (75, 39) and the half sizes are
    // 39 and 33, so {1, 1} becomes (114, 6) and {-1, -0.7} becomes (36, 62.1).
    const auto at = [&plot](QPointF v) {
        return QPointF(plot.center().x() + v.x() * plot.width() / 2, plot.center().y() - v.y() * plot.height() / 2);
    };
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kAxis, 1));
    // The axes run to 1.1, a little beyond the range of the curves, and their letters stand near
    // those ends.
    p.drawLine(at({-1.1, 0}), at({1.1, 0}));
    p.drawLine(at({0, -1.1}), at({0, 1.1}));
    p.setFont(PictureFont(10));
    p.setPen(kAxis);
    p.drawText(at({1.12, 0.12}), QStringLiteral("u"));
    p.drawText(at({0.06, 1.02}), QStringLiteral("y"));
    p.setPen(QPen(kCurve, 1.8));
    for (const BlockPagePicture::Curve& curve : picture.characteristic) {
        // front() needs at least one point, so a curve in the table must not be empty.
        QPainterPath path(at(curve.front()));
        for (std::size_t i = 1; i < curve.size(); ++i) path.lineTo(at(curve[i]));
        p.drawPath(path);
    }
    p.setPen(kInk);
    // The point of a mark is the left end of its text's baseline, not its centre.
    for (const BlockPagePicture::Mark& mark : picture.marks) p.drawText(at(mark.at), QString::fromUtf8(mark.text));
    // The caption gets the strip from y = 74 down, below the plot, which ends at 72.
    DrawLines(p, QRectF(2, 74, kPictureSize.width() - 4, 20), QString::fromUtf8(picture.formula), 11);
}

} // namespace

const std::vector<BlockPagePicture>& BlockPagePictures()
{
    using C = BlockPagePicture::Curve;
    // Entries with a characteristic pass nullptr as numerator because the choice of layout tests
    // the pointer: an empty string there would select the transfer function. Separate curves leave
    // a jump unconnected, as in KVariable.png, where the middle part ends at 0.6 and the next one
    // starts at 0.2. A closed loop repeats its first point, as in GearGap.png.
    static const std::vector<BlockPagePicture> pictures = {
        {"Random.png", "Min ≤ y ≤ Max\n每步一个随机数"},
        {"UtFunction.png", "y(n) = K + A·t\n+ B·sin(ω·t + φ)"},
        {"ABS.png", "y = |±U1 ±U2 ±U3|"},
        {"Division.png", "y = (±U1) / (±U2)"},
        {"Exp.png", "y = e^(±U1 ±U2 ±U3)"},
        {"Multiply.png", "y = (±U1)·(±U2)·(±U3)"},
        {"Reverser.png", "y = −(±U1 ±U2 ±U3)"},
        {"Sqrt.png", "y = √(±U1 ±U2 ±U3)"},
        {"SumProp.png", "y = K·(±U1 ±U2 ±U3)"},
        {"Switch.png", "y = ±U2   (±U1 ≥ a)\ny = ±U3   (±U1 < a)"},
        {"1OrderAdvLag.png", "", "K(s + B)", "s + A"},
        {"PureLag.png", "", "e^(−τs)", ""},
        {"1OrderLag.png", "", "K", "s + A"},
        {"Integration.png", "", "K", "s"},
        {"PropInte.png", "", "K(Bs + 1)", "s"},
        {"FailLagRingRelay.png", "|u| ≥ D2: ±M, |u| ≤ D1: 0",  nullptr, nullptr,
         {C{{-1, -0.7}, {-0.6, -0.7}, {-0.6, 0}, {-0.15, 0}}, C{{-0.35, 0}, {-0.35, -0.7}},
          C{{0.15, 0}, {0.6, 0}, {0.6, 0.7}, {1, 0.7}}, C{{0.35, 0}, {0.35, 0.7}}},
         {{{0.62, 0.95}, "M"}, {{0.08, -0.22}, "D1"}, {{0.55, -0.22}, "D2"}}},
        {"FailRelay.png", "|u| ≥ D: ±M, |u| < D: 0", nullptr, nullptr,
         {C{{-1, -0.7}, {-0.4, -0.7}, {-0.4, 0}, {0.4, 0}, {0.4, 0.7}, {1, 0.7}}},
         {{{0.5, 0.95}, "M"}, {{0.35, -0.2}, "D"}}},
        {"Fail.png", "|u| ≥ D: |u|, |u| < D: 0", nullptr, nullptr,
         {C{{-1, 1}, {-0.4, 0.4}, {-0.4, 0}, {0.4, 0}, {0.4, 0.4}, {1, 1}}}, {{{0.35, -0.2}, "D"}}},
        {"GearGap.png", "间隙 2D: y = u ∓ D", nullptr, nullptr,
         {C{{-0.9, -0.9}, {-0.3, -0.9}, {0.9, 0.9}, {0.3, 0.9}, {-0.9, -0.9}}}, {{{0.2, -0.2}, "D"}}},
        {"KVariable.png", "|u| ≤ K1: K1·u, |u| > K1: K2·u", nullptr, nullptr,
         {C{{-1, -0.4}, {-0.5, -0.2}}, C{{-0.5, -0.6}, {0.5, 0.6}}, C{{0.5, 0.2}, {1, 0.4}}},
         {{{0.45, -0.2}, "K1"}}},
        {"LagRingRelay.png", "|u| ≥ D: ±M, 否则保持", nullptr, nullptr,
         {C{{-1, -0.7}, {0.4, -0.7}, {0.4, 0.7}, {1, 0.7}}, C{{1, 0.7}, {-0.4, 0.7}, {-0.4, -0.7}}},
         {{{0.5, 0.95}, "M"}, {{0.35, -0.2}, "D"}}},
        {"LimitAmplitude.png", "|u| < M: u, |u| ≥ M: ±M", nullptr, nullptr,
         {C{{-1, -0.6}, {-0.6, -0.6}, {0.6, 0.6}, {1, 0.6}}}, {{{0.65, 0.85}, "M"}}},
        {"Relay.png", "u ≥ 0: M, u < 0: −M", nullptr, nullptr,
         {C{{-1, -0.6}, {0, -0.6}, {0, 0.6}, {1, 0.6}}}, {{{0.1, 0.85}, "M"}, {{-0.8, -0.25}, "−M"}}},
    };
    return pictures;
}

QImage RenderBlockPagePicture(const BlockPagePicture& picture)
{
    QImage image(kPictureSize, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The order matters only for a record that fills both fields: the numerator wins.
    if (picture.numerator != nullptr) DrawTransferFunction(painter, picture);
    else if (!picture.characteristic.empty()) DrawCharacteristic(painter, picture);
    else DrawLines(painter, QRectF(QPoint(4, 0), kPictureSize - QSize(8, 0)), QString::fromUtf8(picture.formula), 13);
    // The painter is ended by hand because its destructor would run only after the return value
    // has been formed from the image.
    painter.end();
    return image;
}
