#pragma once

// The regions a widget and every widget inside it (those there when the
// watch begins) are asked to paint while they are watched, widget by widget.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>

class WidgetPaints : public QObject {
public:
    explicit WidgetPaints(QWidget* root)
    {
        root->installEventFilter(this);
        for (QWidget* child : root->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    // What the step and the events it posted painted.
    std::map<const QObject*, QRegion> During(const std::function<void()>& step)
    {
        m_painted.clear();
        step();
        QApplication::processEvents();
        return m_painted;
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted[watched] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

    std::map<const QObject*, QRegion> m_painted;
};
