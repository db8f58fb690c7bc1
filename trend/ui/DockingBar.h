#pragma once

// CDockingBar: a bar beside a graph that docks on any side of the graph's
// frame, floats, and is hidden and shown again by its frame; it keeps its
// content while hidden.

#include <QDockWidget>

class CDockingBar : public QDockWidget {
public:
    static constexpr int kControlId = 11003;

    CDockingBar(const QString& title, QWidget* parent);
};
