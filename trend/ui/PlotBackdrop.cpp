#include "trend/ui/PlotBackdrop.h"

#include "platform/diagramkit/QtBridge.h"

#include <QPainter>
#include <QPen>

void DrawPlotArea(QPainter& painter, const QRect& area)
{
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // Its left, right and bottom edges lie one pixel outside the area.
    painter.drawRect(QRect(QPoint(area.x() - 1, area.y()), QPoint(area.x() + area.width(), area.y() + area.height())));
    painter.restore();
}

void DrawPlotGrid(QPainter& painter, const QRect& area, const PlotGridLines& lines, COLORREF colour)
{
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    painter.save();
    painter.setPen(QPen(ToQColor(colour), 1, Qt::DotLine));
    for (const double x : lines.time)
        painter.drawLine(static_cast<int>(x), bottom, static_cast<int>(x), area.y());
    for (const double y : lines.value)
        painter.drawLine(right, static_cast<int>(y), area.x(), static_cast<int>(y));
    painter.restore();
}

void CPlotBackdrop::PaintInto(QImage& image, const PlotGridLines& lines, COLORREF colour)
{
    const QRect area = image.rect();
    if (!m_kept || m_size != area.size() || m_colour != colour || m_valueLines != lines.value) {
        m_image = QImage(area.size(), QImage::Format_RGB32);
        QPainter painter(&m_image);
        DrawPlotArea(painter, area);
        DrawPlotGrid(painter, area, {{}, lines.value}, colour);
        painter.end();
        // The dots of a time line: one drawn alone into a column of the
        // plot's height.
        QImage column(1, area.height(), QImage::Format_ARGB32_Premultiplied);
        column.fill(Qt::transparent);
        QPainter dots(&column);
        DrawPlotGrid(dots, QRect(0, 0, 1, area.height()), {{0.0}, {}}, colour);
        dots.end();
        m_dots.clear();
        for (int row = 0; row < column.height(); ++row) {
            if (qAlpha(column.pixel(0, row)) != 0)
                m_dots.push_back({row, column.pixel(0, row)});
        }
        m_size = area.size();
        m_colour = colour;
        m_valueLines = lines.value;
        m_kept = true;
        ++m_draws;
    }
    image = m_image;
    if (lines.time.empty())
        return;
    // Where a time line crosses a value line both dot in the one colour:
    // the order they are set in leaves the same pixels.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const double x : lines.time) {
        const int column = static_cast<int>(x);
        if (column < 0 || column >= image.width())
            continue;
        for (const Dot& dot : m_dots)
            reinterpret_cast<QRgb*>(bits + dot.row * stride)[column] = dot.colour;
    }
}
