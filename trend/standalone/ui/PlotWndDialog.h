#pragma once

// CPlotWndDialog: "趋势画面" of a plot set: its graph fills the dialog and
// shows the set's trends in their slots as they were when it opened.

#include "trend/standalone/ui/TrendGraphDialog.h"

class CPlotWnd;

class CPlotWndDialog : public CTrendGraphDialog {
public:
    explicit CPlotWndDialog(CPlotWnd& plot, QWidget* parent = nullptr);

    void OnCurveDeleted(int slot) override;

protected:
    CTrend* TrendInSlot(int slot) const override;

private:
    CPlotWnd& m_plot;
};
