#include "platform/ui/NumberFieldRoom.h"

#include "platform/ui/NumberEdit.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct Growing {
    QRect place;
    int by;
};

// How much wider the row of a grown child becomes within [left, right]:
// the sum of what the grown children of that row inside it grow by. A child
// is of the row when its middle is (stacked fields that only touch it are
// not side by side in it).
int RowGrowth(const std::vector<Growing>& grown, const QRect& row, int left, int right)
{
    int sum = 0;
    for (const Growing& other : grown) {
        const int middle = other.place.center().y();
        if (middle >= row.top() && middle <= row.bottom() && other.place.left() >= left && other.place.right() <= right)
            sum += other.by;
    }
    return sum;
}

// The most any row grows within [left, right]: what stands right of it
// moves over by as much as it grows left of it, whatever its row, so that
// columns stay columns.
int GrowthWithin(const std::vector<Growing>& grown, int left, int right)
{
    int most = 0;
    for (const Growing& row : grown)
        most = std::max(most, RowGrowth(grown, row.place, left, right));
    return most;
}

int Grow(QWidget& widget);

// Widens the children of a widget that places them itself; how much wider
// its content became.
int GrowPlacedChildren(QWidget& parent)
{
    struct Child {
        QWidget* widget;
        QRect place;
        int grows;
        int shift = 0;
        int widen = 0;
    };
    std::vector<Child> children;
    std::vector<Growing> grown;
    for (QObject* object : parent.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        const int grows = Grow(*child);
        children.push_back({child, child->geometry(), grows});
        if (grows > 0)
            grown.push_back({child->geometry(), grows});
    }
    if (grown.empty())
        return 0;
    for (Child& child : children)
        child.shift = GrowthWithin(grown, 0, child.place.left() - 1);
    std::vector<Child*> byArea;
    for (Child& child : children)
        byArea.push_back(&child);
    std::ranges::sort(byArea, {}, [](const Child* child) { return child->place.width() * child->place.height(); });
    for (bool moved = true; moved;) {
        // A frame drawn around others holds them where they went, the inner
        // frames first.
        for (Child* frame : byArea) {
            frame->widen = frame->grows;
            if (frame->grows > 0)
                continue;
            for (const Child* inside : byArea) {
                if (inside != frame && frame->place.contains(inside->place))
                    frame->widen = std::max(frame->widen, inside->shift + inside->widen - frame->shift);
            }
        }
        // What stood right of a child beside it stays right of it, as far
        // from it as it stood: a frame grown by a column of another row
        // pushes the frame beside it over, and what that one holds.
        moved = false;
        for (Child& child : children) {
            for (const Child& left : children) {
                const bool beside = left.place.right() < child.place.left() && left.place.top() <= child.place.bottom() &&
                                    child.place.top() <= left.place.bottom();
                if (beside && child.shift < left.shift + left.widen) {
                    child.shift = left.shift + left.widen;
                    moved = true;
                }
            }
        }
    }
    int widest = 0;
    for (const Child& child : children)
        widest = std::max(widest, child.shift + child.widen);
    for (Child& child : children) {
        // What reached the right edge (a title strip) still does.
        if (child.grows == 0 && child.place.right() >= parent.width() - 1)
            child.widen = std::max(child.widen, widest - child.shift);
        child.widget->setGeometry(child.place.x() + child.shift, child.place.y(), child.place.width() + child.widen,
                                  child.place.height());
    }
    return widest;
}

// How much wider the widget must become for its number fields.
int Grow(QWidget& widget)
{
    if (auto* number = dynamic_cast<CNumberEdit*>(&widget))
        return std::max(0, number->NeededWidth() - number->width());
    if (!widget.layout())
        return GrowPlacedChildren(widget);
    // A layout gives its fields their width; children it holds that place
    // their own controls ask it for theirs.
    for (QObject* object : widget.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        if (const int by = Grow(*child); by > 0)
            child->setMinimumWidth(child->width() + by);
    }
    return 0;
}

} // namespace

void MakeRoomForNumberFields(QWidget& window)
{
    const int by = Grow(window);
    if (by <= 0)
        return;
    if (window.minimumWidth() == window.maximumWidth())
        window.setFixedWidth(window.width() + by);
    else
        window.resize(window.width() + by, window.height());
}
