/*
 * Builds a vertical splitter whose bar cannot be dragged: createHandle supplies a handle that
 * passes the mouse events on unhandled. Rows must be added before SetTopRowHeight, which works on
 * the panes present at the call.
 */
#include "dcs/ui/ViewSwitchSplitter.h"

#include <QMouseEvent>

namespace {

// A bar that shows no sizing cursor and ignores the mouse.
class FixedHandle : public QSplitterHandle {
public:
    FixedHandle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent)
    {
        setCursor(Qt::ArrowCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->ignore(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->ignore(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->ignore(); }
};

} // namespace

CViewSwitchSplitter::CViewSwitchSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent)
{
    setHandleWidth(1);
    setChildrenCollapsible(false);
}

void CViewSwitchSplitter::SetTopRowHeight(int height)
{
    // The height is not remembered for a pane added later.
    if (count() == 0)
        return;
    QWidget* top = widget(0);
    top->setFixedHeight(height);
    setStretchFactor(0, 0);
    // Extra height goes to the second row.
    if (count() > 1)
        setStretchFactor(1, 1);
}

QSplitterHandle* CViewSwitchSplitter::createHandle() { return new FixedHandle(orientation(), this); }
