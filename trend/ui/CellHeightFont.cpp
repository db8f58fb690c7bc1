#include "trend/ui/CellHeightFont.h"

#include <QFontMetrics>

#include <algorithm>

QFont FontOfCellHeight(QFont font, int cellHeight)
{
    int size = std::max(1, cellHeight);
    font.setPixelSize(size);
    // A cell is about as tall as the size times a factor of the face; start
    // from that guess and step down to the first that fits.
    const int tall = QFontMetrics(font).height();
    if (tall > cellHeight)
        size = std::max(1, size * cellHeight / tall + 1);
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight)
            return font;
    }
    font.setPixelSize(1);
    return font;
}
