#include "trend/standalone/ui/PlotWndDialog.h"

#include "trend/standalone/PlotWnd.h"
#include "trend/standalone/Trend.h"

CPlotWndDialog::CPlotWndDialog(const CPlotWnd& plot, QWidget* parent) : CTrendGraphDialog(parent)
{
    for (int slot = 0; slot < CPlotWnd::kCapacity; ++slot) {
        if (const CTrend* trend = plot.GetTrend(slot))
            AddTrendCurve(*trend);
    }
}
