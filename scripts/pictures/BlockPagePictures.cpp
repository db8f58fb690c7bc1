#include "BlockPagePictures.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr QSize kPictureSize(150, 96);

} // namespace

const std::vector<BlockPagePicture>& BlockPagePictures()
{
    static const std::vector<BlockPagePicture> pictures = {
        {"Random.png", "Min ≤ y ≤ Max\n随机数"},
        {"UtFunction.png", "y(n) = K + A·t\n+ B·sin(ω·t + φ)"},
        {"ABS.png", "y = |±U1 ±U2 ±U3|"},
        {"Division.png", "y = (±U1) / (±U2)"},
        {"Exp.png", "y = e^(±U1 ±U2 ±U3)"},
        {"Multiply.png", "y = (±U1)(±U2)(±U3)"},
        {"Reverser.png", "y = −(±U1 ±U2 ±U3)"},
        {"Sqrt.png", "y = √(±U1 ±U2 ±U3)"},
        {"SumProp.png", "y = K × (±U1 ±U2 ±U3)"},
        {"Switch.png", "y = ±U2   (±U1 ≥ a)\ny = ±U3   (±U1 < a)"},
        {"1OrderAdvLag.png", "y(s)     K(s + B)\n—— = ————\nu(s)      s + A"},
        {"PureLag.png", "y(s)\n—— = e^(−τs)\nu(s)"},
        {"1OrderLag.png", "y(s)        K\n—— = ———\nu(s)     s + A"},
        {"Integration.png", "y(s)     K\n—— = —\nu(s)     s"},
        {"PropInte.png", "y(s)     K(Bs + 1)\n—— = —————\nu(s)         s"},
        {"FailLagRingRelay.png", "y = ±M   (|u| ≥ D2)\ny = 0     (|u| ≤ D1)\n否则保持"},
        {"FailRelay.png", "y = ±M   (|u| ≥ D)\ny = 0     (|u| < D)"},
        {"Fail.png", "y = |u|   (|u| ≥ D)\ny = 0     (|u| < D)"},
        {"GearGap.png", "齿轮间隙 2D\ny = u ∓ D"},
        {"KVariable.png", "y = K1·u   (|u| ≤ K1)\ny = K2·u   (|u| > K1)"},
        {"LagRingRelay.png", "y = ±M   (|u| ≥ D)\n否则保持"},
        {"LimitAmplitude.png", "y = u   (|u| < M)\ny = ±M  (|u| ≥ M)"},
        {"Relay.png", "y = M    (u ≥ 0)\ny = −M   (u < 0)"},
    };
    return pictures;
}

QImage RenderBlockPagePicture(const BlockPagePicture& picture)
{
    QImage image(kPictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x20, 0x60));
    painter.drawRect(QRect(QPoint(0, 0), kPictureSize - QSize(1, 1)));
    painter.drawText(QRect(QPoint(0, 0), kPictureSize), Qt::AlignCenter, QString::fromUtf8(picture.formula));
    painter.end();
    return image;
}
