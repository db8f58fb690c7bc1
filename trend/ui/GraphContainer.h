#pragma once

// CGraphContainer arranges the parts of a graph: the value rulers side by
// side on the left, the title band on top (the current curve's title or the
// mouse read-out), the plot panel, the time ruler under it and the curve
// legend at the bottom. Adding and removing curves adds and removes their
// value rulers and shares the height between plot and legend. It also
// prints the graph.

#include "platform/afx/String.h"
#include "trend/ui/GraphNotify.h"
#include "trend/ui/VRulerCluster.h"

#include <QWidget>

class CArchive;
class CGraphPanel;
class CGraphProps;
class CGraphWnd;
class CShowWnd;
class FHRuler;
class FVRuler;
class QPainter;

// Where the parts of a graph lie in a rectangle, on the screen and on paper
// alike: the value rulers on the left from the top down to the time ruler,
// the plot right of them from the title band down to the time ruler, so that
// a ruler's ticks and the plot's grid lines share one vertical scale, and
// the time ruler across the bottom.
struct GraphParts {
    QRect valueRulers;
    QRect plot;
    QRect timeRuler;
};
GraphParts PartsIn(const QRect& rect, int rulersWidth, int timeRulerHeight);

class CGraphContainer : public QWidget, public CGraphNotifyReceiver {
public:
    explicit CGraphContainer(QWidget* parent);

    CGraphPanel* GetPanel() const { return m_panel; }
    FHRuler* GetTimeRuler() const { return m_timeRuler; }
    CShowWnd* GetLegend() const { return m_legend; }
    FVRulerCluster& GetRulerCluster() { return m_rulers; }
    // The value ruler that shows the curve, or null.
    FVRuler* RulerOf(const CGraphProps* curve);

    // The share of (height - time ruler) that the title band and the plot
    // take; the legend has the rest.
    double GetPlotFraction() const { return m_plotFraction; }
    const CString& GetTitle() const { return m_title; }
    // With repaint the title band is repainted.
    void SetTitle(const CString& title, bool repaint);

    // A curve added with notification takes the first ruler while that one
    // waits for a curve, otherwise a new ruler of range 0 to 100.
    void AddCurveRuler(int slot, CGraphWnd* graph);
    // The curve's ruler goes (the last one stays, unbound); when it was the
    // current one the next ruler becomes current.
    void RemoveCurveRuler(int slot, CGraphWnd* graph);
    // The legend gets n cells and the plot (15 - rows) / 15 of the height
    // (all of it for no curve); the layout follows once events are handled.
    void SetLegendRows(int n);
    // Every ruler shows its curve's title as tool tip.
    void UpdateRulerTitles();
    // Places the rulers, panel and legend for the current size.
    void Layout();

    // Prints plot and rulers (no title band, no legend) into the rectangle,
    // looking as they do on the screen whatever the device's resolution.
    void Print(QPainter& painter, const QRect& rect);

    // Codes 13 and 14 from the panel and the rulers: the title band.
    void OnGraphNotify(int code, LPARAM record) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FVRuler* CreateValueRuler();
    // Plot and rulers drawn into the rectangle at the painter's resolution.
    void DrawForPrint(QPainter& painter, const QRect& rect);
    QRect TitleBand() const;

    FVRulerCluster m_rulers;
    FHRuler* m_timeRuler;
    CGraphPanel* m_panel = nullptr;
    CShowWnd* m_legend;
    double m_plotFraction = 1.0;
    CString m_title;
    bool m_layoutPosted = false;
};
