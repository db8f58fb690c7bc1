/*
 * Caches text widths for one font and resolution: Use sets the measuring state, and Of then looks
 * up or measures.
 */
#include "trend/ui/LabelWidths.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

// A long run's time labels keep coming: the oldest are let go in one batch.
constexpr qsizetype kMostWidthsKept = 512;

} // namespace

void LabelWidths::Use(const QPainter& painter)
{
    const QPaintDevice& device = *painter.device();
    // m_metrics is empty before the first call, so that call always sets up.
    if (m_metrics && painter.font() == m_font && device.logicalDpiX() == m_dpiX && device.logicalDpiY() == m_dpiY)
        return;
    m_font = painter.font();
    m_dpiX = device.logicalDpiX();
    m_dpiY = device.logicalDpiY();
    m_metrics = painter.fontMetrics();
    m_widths.clear();
}

int LabelWidths::Of(const QString& text)
{
    const auto found = m_widths.constFind(text);
    if (found != m_widths.constEnd())
        return *found;
    // Everything goes, recent texts included: the 513th distinct text empties the table and
    // becomes its first entry.
    if (m_widths.size() >= kMostWidthsKept)
        m_widths.clear();
    const int width = m_metrics->horizontalAdvance(text);
    m_widths.insert(text, width);
    return width;
}
