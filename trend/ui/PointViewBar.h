#pragma once

// CPointViewBar: the legend of a graph in a docking bar ("Points"): the
// cells of the curve legend under the plot with bold titles, without hover
// frame or click. It repaints when a curve comes or goes or the axes
// change, never for a point.

#include "trend/ui/DockingBar.h"
#include "trend/ui/GraphBaseClass.h"
#include "trend/ui/GraphNotify.h"

class CShowWnd;

class CPointViewBar : public CDockingBar, public CGraphBaseClass, public CGraphNotifyReceiver {
public:
    explicit CPointViewBar(QWidget* parent);

    CShowWnd* GetLegend() const { return m_legend; }

    void OnGraphNotify(int code, LPARAM record) override;

protected:
    QWidget* GraphWidget() const override { return const_cast<CPointViewBar*>(this); }

private:
    CShowWnd* m_legend;
};
