/*
 * Gives a dock widget its common set-up: it may dock on all four sides, move, float and be closed.
 */
#include "trend/ui/DockingBar.h"

CDockingBar::CDockingBar(const QString& title, QWidget* parent) : QDockWidget(title, parent)
{
    setProperty("controlId", kControlId);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setAutoFillBackground(true);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
}
