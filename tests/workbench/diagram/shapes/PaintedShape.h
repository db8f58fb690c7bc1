#pragma once

// A shape painted alone into a white picture, for tests that read its pixels.

#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/FODrawShape.h"

#include <QImage>
#include <QPainter>

inline QImage PaintedOnWhite(CFODrawShape& shape, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter);
    shape.OnDraw(&dc);
    return image;
}
