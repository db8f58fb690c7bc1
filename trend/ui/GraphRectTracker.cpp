/*
 * Lets the user move or resize a rectangle with the mouse and paints its outline and handles. A
 * drag runs BeginTrack, TrackTo for each mouse position, then EndTrack; BeginTrack records the
 * hit, the start point and the starting rectangle, which the other two work from. Hit testing and
 * drawing share Handle, so what is painted is what can be grabbed.
 */
#include "trend/ui/GraphRectTracker.h"

#include <QPainter>

namespace {

const QColor kTrackerGrey(0x7D, 0x7D, 0x7D);

} // namespace

QRect CGraphRectTracker::Handle(Hit hit) const
{
    const QRect r = GetTrueRect();
    const int size = kHandleSize;
    const int midX = r.center().x() - size / 2;
    const int midY = r.center().y() - size / 2;
    const int right = r.right() - size + 1;
    // QRect's right and bottom are the last pixels inside, hence the + 1. For a rectangle from 10
    // to 49, right is 44 and the handle covers 44 to 49, while midX is 29 - 3 = 26.
    const int bottom = r.bottom() - size + 1;
    switch (hit) {
    case kTopLeft: return QRect(r.left(), r.top(), size, size);
    case kTopRight: return QRect(right, r.top(), size, size);
    case kBottomRight: return QRect(right, bottom, size, size);
    case kBottomLeft: return QRect(r.left(), bottom, size, size);
    case kTop: return QRect(midX, r.top(), size, size);
    case kRight: return QRect(right, midY, size, size);
    case kBottom: return QRect(midX, bottom, size, size);
    case kLeft: return QRect(r.left(), midY, size, size);
    default: return QRect();
    }
}

CGraphRectTracker::Hit CGraphRectTracker::HitTest(const QPoint& point) const
{
    // Handles lie within the rectangle, so they are tested before kInside. The loop relies on the
    // enum order, and corners win over edges where handles overlap on a small rectangle.
    for (int hit = kTopLeft; hit <= kLeft; ++hit) {
        if (Handle(static_cast<Hit>(hit)).contains(point))
            return static_cast<Hit>(hit);
    }
    return GetTrueRect().contains(point) ? kInside : kNothing;
}

Qt::CursorShape CGraphRectTracker::CursorFor(Hit hit)
{
    switch (hit) {
    case kTopLeft:
    case kBottomRight: return Qt::SizeFDiagCursor;
    case kTopRight:
    case kBottomLeft: return Qt::SizeBDiagCursor;
    case kTop:
    case kBottom: return Qt::SizeVerCursor;
    case kLeft:
    case kRight: return Qt::SizeHorCursor;
    case kInside: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

bool CGraphRectTracker::BeginTrack(const QPoint& point)
{
    m_tracking = HitTest(point);
    m_trackStart = point;
    m_rectAtStart = GetTrueRect();
    return IsTracking();
}

void CGraphRectTracker::TrackTo(const QPoint& point)
{
    const QPoint move = point - m_trackStart;
    // Each step starts from the rectangle at the start of the drag, not the last one, so moves do
    // not add up and returning to the start point restores it.
    QRect r = m_rectAtStart;
    switch (m_tracking) {
    case kInside: r.translate(move); break;
    case kTopLeft: r.setTopLeft(r.topLeft() + move); break;
    case kTopRight: r.setTopRight(r.topRight() + move); break;
    case kBottomRight: r.setBottomRight(r.bottomRight() + move); break;
    case kBottomLeft: r.setBottomLeft(r.bottomLeft() + move); break;
    case kTop: r.setTop(r.top() + move.y()); break;
    case kRight: r.setRight(r.right() + move.x()); break;
    case kBottom: r.setBottom(r.bottom() + move.y()); break;
    case kLeft: r.setLeft(r.left() + move.x()); break;
    default: return;
    }
    // An edge dragged past its opposite turns the rectangle inside out; normalizing stores it with
    // its corners in order.
    m_rect = r.normalized();
}

bool CGraphRectTracker::EndTrack()
{
    // Must be read before m_tracking is reset, since IsTracking depends on it.
    const bool changed = IsTracking() && GetTrueRect() != m_rectAtStart;
    m_tracking = kNothing;
    return changed;
}

void CGraphRectTracker::Draw(QPainter& painter) const
{
    painter.save();
    painter.setPen(QPen(kTrackerGrey, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen reaches one pixel beyond the right and bottom edges, so only
    // left and top are shifted: 10 to 49 is outlined at 9 and 50.
    painter.drawRect(GetTrueRect().adjusted(-1, -1, 0, 0));
    for (int hit = kTopLeft; hit <= kLeft; ++hit)
        painter.fillRect(Handle(static_cast<Hit>(hit)), kTrackerGrey);
    painter.restore();
}
