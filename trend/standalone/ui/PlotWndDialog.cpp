/*
 * Fills its graph once, from the plot set's occupied slots, and passes slot lookups and curve
 * deletions on to the set, which must outlive the dialog.
 */
#include "trend/standalone/ui/PlotWndDialog.h"

#include "trend/standalone/PlotWnd.h"
#include "trend/standalone/Trend.h"

CPlotWndDialog::CPlotWndDialog(CPlotWnd& plot, QWidget* parent) : CTrendGraphDialog(parent), m_plot(plot)
{
    for (int slot = 0; slot < CPlotWnd::kCapacity; ++slot) {
        if (const CTrend* trend = plot.GetTrend(slot))
            AddTrendCurve(*trend);
    }
}

CTrend* CPlotWndDialog::TrendInSlot(int slot) const
{
    return m_plot.GetTrend(slot);
}

void CPlotWndDialog::OnCurveDeleted(int slot)
{
    m_plot.RemoveTrend(slot);
}
