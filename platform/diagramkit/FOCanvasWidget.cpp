/*
 * Turns Qt events on the scroll area's viewport into calls on the view, which does the painting
 * and decides what input means. Mouse events are reduced to MK_ flags and a point in viewport
 * coordinates, without the scroll offset. Keys and wheel turns that the view declines go on to the
 * base class. Scrolling and resizing both report the current scroll bar values to the view.
 */
#include "platform/diagramkit/FOCanvasWidget.h"

#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/QtBridge.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Qt's buttons() gives the state after the event, so the release of the left button arrives
// without MK_LBUTTON.
UINT MouseFlags(const QMouseEvent* event)
{
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

CPoint PointOf(const QMouseEvent* event) { return FromQPoint(event->position().toPoint()); }

} // namespace

CFOCanvasWidget::CFOCanvasWidget(CFODrawView* view) : QAbstractScrollArea(view), m_view(view)
{
    // Without tracking, Qt sends moves only while a button is held.
    viewport()->setMouseTracking(true);
    // The canvas paints every pixel of its viewport (PaintCanvas fills it
    // first): no background is painted under it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void CFOCanvasWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    m_view->PaintCanvas(painter, event->region());
}

void CFOCanvasWidget::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) m_view->OnLButtonDown(MouseFlags(event), PointOf(event));
    else if (event->button() == Qt::RightButton) m_view->OnRButtonDown(MouseFlags(event), PointOf(event));
}

void CFOCanvasWidget::mouseMoveEvent(QMouseEvent* event) { m_view->OnMouseMove(MouseFlags(event), PointOf(event)); }

void CFOCanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) m_view->OnLButtonUp(MouseFlags(event), PointOf(event));
}

void CFOCanvasWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Caption editing has first claim; the view sees a double click only when no caption was
    // opened. Qt sends this event in place of the second press, so OnLButtonDown runs once per
    // double click.
    if (!m_view->EditCaptionAt(MouseFlags(event), PointOf(event))) m_view->OnLButtonDblClk(MouseFlags(event), PointOf(event));
}

void CFOCanvasWidget::keyPressEvent(QKeyEvent* event)
{
    if (!m_view->OnCanvasKey(event)) QAbstractScrollArea::keyPressEvent(event);
}

void CFOCanvasWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_view->OnCanvasWheel(event)) QAbstractScrollArea::wheelEvent(event);
}

void CFOCanvasWidget::contextMenuEvent(QContextMenuEvent* event) { m_view->OnCanvasContextMenu(event->globalPos()); }

void CFOCanvasWidget::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // The view gets absolute positions, not the deltas, so it need not add up steps.
    m_view->OnCanvasScrolled({horizontalScrollBar()->value(), verticalScrollBar()->value()});
}

bool CFOCanvasWidget::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    m_view->OnCanvasToolTip(help->pos(), help->globalPos());
    // True marks the tooltip event as handled, which keeps it from the base class.
    return true;
}

void CFOCanvasWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A resize can leave the scroll bar values unchanged, in which case scrollContentsBy does not
    // run; the view is told here regardless.
    m_view->OnCanvasScrolled({horizontalScrollBar()->value(), verticalScrollBar()->value()});
}
