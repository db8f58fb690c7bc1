#pragma once

// The zoom rectangle of a plot: a rectangle with resize handles inside its
// corners and edges that the user moves (dragging its inside) or resizes
// (dragging a handle).

#include <QRect>

#include <Qt>

class QPainter;

class CGraphRectTracker {
public:
    // Where a point lies on the tracker.
    enum Hit { kNothing = -1, kTopLeft, kTopRight, kBottomRight, kBottomLeft, kTop, kRight, kBottom, kLeft, kInside };

    static constexpr int kHandleSize = 6;

    const QRect& GetRect() const { return m_rect; }
    void SetRect(const QRect& rect) { m_rect = rect; }
    // The rectangle with its corners in order.
    QRect GetTrueRect() const { return m_rect.normalized(); }

    Hit HitTest(const QPoint& point) const;
    // The cursor that shows what a drag from the point would do.
    static Qt::CursorShape CursorFor(Hit hit);

    // A drag that starts on the tracker moves or resizes it; false when the
    // point is not on it.
    bool BeginTrack(const QPoint& point);
    bool IsTracking() const { return m_tracking != kNothing; }
    void TrackTo(const QPoint& point);
    // Ends the drag: whether the rectangle changed.
    bool EndTrack();

    // A dotted outline one pixel outside the rectangle and the handles.
    void Draw(QPainter& painter) const;
    // What Draw paints.
    QRect Extent() const { return GetTrueRect().adjusted(-2, -2, 2, 2); }

private:
    QRect Handle(Hit hit) const;

    QRect m_rect{QPoint(10, 10), QPoint(49, 49)};
    Hit m_tracking = kNothing;
    QPoint m_trackStart;
    QRect m_rectAtStart;
};
