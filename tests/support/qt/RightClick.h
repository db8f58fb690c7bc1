#pragma once

// A right click as the window system delivers it: through the widget's
// window, so the widget under the mouse gets the press, then the context
// menu event the press raises (X11 and the offscreen platform open context
// menus on the press), then the release.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

inline void RightClick(QWidget& widget, const QPoint& position)
{
    QWidget* window = widget.window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget.mapTo(window, position));
}

// The right click; inMenu gets the context menu while it is open (it is
// closed afterwards when inMenu left it open). False when no menu opened.
inline bool RightClickMenu(QWidget& widget, const QPoint& position, const std::function<void(QMenu&)>& inMenu)
{
    bool opened = false;
    QTimer::singleShot(0, [&opened, inMenu] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        opened = true;
        inMenu(*menu);
        if (menu->isVisible())
            menu->close();
    });
    RightClick(widget, position);
    QCoreApplication::processEvents();
    return opened;
}

// The enabled item of the menu with that text (submenus searched too), or
// null.
inline QAction* MenuItem(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.findChildren<QAction*>()) {
        if (action->text() == text && action->isEnabled())
            return action;
    }
    return nullptr;
}
