/*
 * Composes one image for looking over the pictures and icons together: the equipment pictures in
 * rows of 7 at the top, the tool-box icons in rows of 14 below. A picture appears twice in its
 * cell, small and large, above its file name; an icon stands on white above its kitType number.
 */
#include "ContactSheet.h"

#include "PictureCatalog.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kCell = 200;
constexpr int kLabel = 16;
const QColor kCanvas(0xF7, 0xF7, 0xF7);

// The picture as a loaded bitmap: white keyed out, then scaled into the
// box with area averaging, as the diagram draws it.
QImage AsShown(const EquipmentPicture& picture, QSize size)
{
    // ARGB32 provides the alpha channel and the 32-bit pixels that the QRgb access below relies
    // on.
    QImage image = RenderPicture(picture).convertToFormat(QImage::Format_ARGB32);
    // Keying runs before scaling: smooth scaling blends edge pixels, and blended ones would no
    // longer match pure white. The mask ignores alpha, and 0 is fully transparent. Files ending in
    // ".png" skip this step.
    if (!QByteArray(picture.file).endsWith(".png")) {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu) line[x] = 0;
        }
    }
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Label(QPainter& painter, const QRect& cell, const QString& text)
{
    painter.setPen(Qt::black);
    painter.drawText(QRect(cell.left(), cell.bottom() - kLabel, cell.width(), kLabel), Qt::AlignCenter, text);
}

} // namespace

QImage DrawContactSheet()
{
    const auto& pictures = EquipmentPictures();
    const auto& icons = ToolBoxIcons();
    constexpr int kColumns = 7;
    // Rounds up to whole rows: 15 pictures give (15 + 6) / 7 = 3.
    const int pictureRows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    constexpr int kIconColumns = 14;
    constexpr int kIconCell = 64;
    const int iconRows = (static_cast<int>(icons.size()) + kIconColumns - 1) / kIconColumns;
    QImage sheet(kColumns * kCell, pictureRows * (kCell + kLabel) + iconRows * (kIconCell + kLabel),
                 QImage::Format_RGB32);
    sheet.fill(kCanvas);
    QPainter painter(&sheet);
    painter.setFont(QFont("DejaVu Sans", 7));
    for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
        const EquipmentPicture& picture = pictures[static_cast<std::size_t>(i)];
        // Picture 9 lands in column 2 of row 1, at (400, 216).
        const QRect cell((i % kColumns) * kCell, (i / kColumns) * (kCell + kLabel), kCell, kCell + kLabel);
        painter.setPen(QColor(0xD0, 0xD0, 0xD0));
        // A one pixel pen draws the right and bottom edges just outside the rectangle, hence the
        // -1.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        // Default box on the left, the largest that fits on the right.
        const QSize small = picture.box.width() > 60 ? picture.box / 4 : picture.box;
        painter.drawImage(cell.left() + 6, cell.top() + 6, AsShown(picture, small));
        // The large copy gets what the small one leaves, up to 8 pixels from the cell's right
        // edge. A 200 x 100 box gives a small copy of 50 x 25 and a large one of 126 x 63.
        const QSize large = picture.box.scaled(kCell - small.width() - 24, kCell - 12, Qt::KeepAspectRatio);
        painter.drawImage(cell.left() + small.width() + 16, cell.top() + 6, AsShown(picture, large));
        Label(painter, cell, picture.file);
    }
    const int iconTop = pictureRows * (kCell + kLabel);
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
        // Icon cells are 1400 / 14 = 100 wide, so their rows fill the same width as the pictures;
        // kIconCell sets only the height.
        const QRect cell((i % kIconColumns) * (kColumns * kCell / kIconColumns),
                         iconTop + (i / kIconColumns) * (kIconCell + kLabel), kColumns * kCell / kIconColumns,
                         kIconCell + kLabel);
        painter.fillRect(cell.adjusted(2, 2, -2, -kLabel), Qt::white);
        const QImage icon = RenderIcon(icons[static_cast<std::size_t>(i)], kToolBoxIconSide);
        painter.drawImage(cell.center().x() - kToolBoxIconSide / 2, cell.top() + (kIconCell - kToolBoxIconSide) / 2, icon);
        Label(painter, cell, QString::number(icons[static_cast<std::size_t>(i)].kitType));
    }
    return sheet;
}
