/*
 * Unpacks a 0x00BBGGRR colour: 0x00FF8000 becomes red 0, green 128, blue 255.
 */
#include "platform/grid/GridColor.h"

QColor ColorFromColorRef(COLORREF color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}
