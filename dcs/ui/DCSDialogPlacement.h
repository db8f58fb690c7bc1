#pragma once

// Dialogs opened from a DCS shape stand at the double-click point, kept 20
// pixels inside the screen's work area (and never left of or above it).

#include <QPoint>
#include <QSize>

class QWidget;

QPoint KeepInsideScreen(const QPoint& requested, const QSize& dialog, const QSize& screen);
// Moves the dialog there on the screen it is shown on.
void PlaceDialogAt(QWidget& dialog, const QPoint& requested);
