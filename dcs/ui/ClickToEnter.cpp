/*
 * Filters the events of a control so that a left press runs a callback and the control itself sees
 * no mouse button or wheel event.
 */
#include "dcs/ui/ClickToEnter.h"

#include <QMouseEvent>
#include <QWidget>

CClickToEnter::CClickToEnter(QWidget& control, std::function<void()> onPress)
    : QObject(&control), m_onPress(std::move(onPress))
{
}

CClickToEnter* CClickToEnter::Install(QWidget& control, std::function<void()> onPress)
{
    auto* filter = new CClickToEnter(control, std::move(onPress));
    control.installEventFilter(filter);
    // Without focus the control gets no keys, so the arrow keys can't change it either.
    control.setFocusPolicy(Qt::NoFocus);
    return filter;
}

bool CClickToEnter::eventFilter(QObject* /*watched*/, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        return true;
    case QEvent::MouseButtonPress:
    // Qt reports the second press of a double-click as this event, so it runs the callback too.
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return true;
        m_onPress();
        return true;
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}
