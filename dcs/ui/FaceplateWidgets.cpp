/*
 * Paints the label's own content first and the strip over it, and hands an area's whole painting
 * to the function given at construction, which must not be empty.
 */
#include "dcs/ui/FaceplateWidgets.h"

#include "dcs/ui/FaceplateDrawing.h"

CUnderlinedLabel::CUnderlinedLabel(const QString& text, COLORREF underline, QWidget* parent)
    : QLabel(text, parent), m_underline(underline)
{
}

void CUnderlinedLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    DrawUnderline(this, m_underline);
}

CFaceplatePaintArea::CFaceplatePaintArea(std::function<void(QWidget&)> paint, QWidget* parent)
    : QWidget(parent), m_paint(std::move(paint))
{
}

void CFaceplatePaintArea::paintEvent(QPaintEvent* /*event*/) { m_paint(*this); }
