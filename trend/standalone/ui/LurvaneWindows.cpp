/*
 * Builds each dialog on the stack over the active window and runs it modally, so it is gone when
 * the call returns.
 */
#include "trend/standalone/ui/LurvaneWindows.h"

#include "trend/standalone/ui/PlotWndDialog.h"
#include "trend/standalone/ui/TrendBlockWnd.h"

#include <QApplication>

void CLurvaneWindows::ShowBlock(CTrendBlock& block)
{
    CTrendBlockWnd dialog(block, QApplication::activeWindow());
    dialog.DoModal();
}

void CLurvaneWindows::ShowPlot(CPlotWnd& plot)
{
    CPlotWndDialog dialog(plot, QApplication::activeWindow());
    dialog.DoModal();
}
