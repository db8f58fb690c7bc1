/*
 * Limits a requested dialog position per axis, working in coordinates relative to the work area of
 * the dialog's screen.
 */
#include "dcs/ui/DCSDialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kScreenMargin = 20;

int KeepInside(int requested, int extent, int screenExtent)
{
    // A dialog 300 wide on a screen 1024 wide gives 704: a request of 900 becomes 704, and one of
    // -5 becomes 0.
    const int largest = screenExtent - extent - kScreenMargin;
    return requested <= largest ? std::max(requested, 0) : largest;
}

} // namespace

QPoint KeepInsideScreen(const QPoint& requested, const QSize& dialog, const QSize& screen)
{
    return {KeepInside(requested.x(), dialog.width(), screen.width()),
            KeepInside(requested.y(), dialog.height(), screen.height())};
}

void PlaceDialogAt(QWidget& dialog, const QPoint& requested)
{
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The work area need not start at 0,0, for instance on a second screen, so its corner is
    // subtracted here and added back for the move.
    const QPoint inside = KeepInsideScreen(requested - area.topLeft(), dialog.size(), area.size());
    dialog.move(area.topLeft() + inside);
}
