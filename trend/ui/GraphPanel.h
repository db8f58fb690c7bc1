#pragma once

// CGraphPanel: the plot of a graph. It keeps the visible window (time range
// and value range), maps between pixels and world values, draws everything
// into an offscreen image first and copies to the screen only what changed,
// and draws from the graph's notifications: a point appended at either end
// of a curve is drawn on its own, anything else repaints the plot.
//
// It is also where the user works on the plot: Shift-drag pans, Ctrl-drag
// (or the zoom tool) draws a zoom rectangle that a double-click applies, a
// click on a curve makes it current, the rulers zoom by dragging, the three
// fits, the mouse read-out in the title band, the auxiliary and value lines,
// the context menu and the "Properties" sheet.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/AxisMap.h"
#include "trend/GraphRecord.h"
#include "trend/ui/GraphBaseClass.h"
#include "trend/ui/GraphLines.h"
#include "trend/ui/GraphNotify.h"
#include "trend/ui/GraphRectTracker.h"
#include "trend/ui/PlotBackdrop.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

class CGraphPropertyPage;
class CGraphProps;
class FHRuler;
class FRuler;
class FVRuler;

// How many labels the time ruler and the current value ruler ask the tick
// scaling for where they are drawn; the plot's grid takes the same counts,
// so that its lines meet the rulers' ticks.
struct GridTickCounts {
    int time = 0;
    int value = 0;
};

class CGraphPanel : public QWidget, public CGraphBaseClass, public CGraphNotifyReceiver {
public:
    // Context-menu commands.
    enum MenuCommand : UINT {
        ID_MENU_MARKERS = 4097,
        ID_MENU_NO_LINES = 4098,
        ID_MENU_READOUT = 4099,
        ID_MENU_GRID = 4100,
        ID_MENU_ZOOM_TOOL = 4101,
        ID_MENU_APPLY_ZOOM = 4102,
        ID_MENU_FIT_WIDTH = 4103,
        ID_MENU_FIT_HEIGHT = 4104,
        ID_MENU_FIT_PAGE = 4105,
        ID_MENU_PROPERTIES = 4107,
        // The stand-alone graph's switch of point editing.
        ID_MENU_POINT_EDITING = 4113,
    };
    // What the last automatic fit did.
    enum AutoFitMode : int { kNoFit = 0, kFitWidth = 1, kFitHeight = 2, kFitPage = 3 };

    CGraphPanel(FVRuler* valueRuler, FHRuler* timeRuler, QWidget* parent);
    ~CGraphPanel() override;

    DWORD GetStyle() const { return m_record.style; }
    // Refreshes when the flags changed and redraw is set.
    void SetStyle(DWORD style, bool redraw);
    // Clears the bits when all are set, sets them otherwise; with the
    // read-out then off the title band shows the current curve again.
    void ToggleStyle(DWORD bits, bool redraw);
    const GraphPanelRecord& GetPanelRecord() const { return m_record; }
    void SetPanelRecord(const GraphPanelRecord& record) { m_record = record; }

    WorldWindow GetWorldCoords() const { return m_window; }
    // Nothing when the window is the current one; otherwise the maps, the
    // time ruler and the current value ruler take it.
    void SetWorldCoords(const WorldWindow& window, bool redraw);
    // The maps over the client area: time left to right, value bottom to top.
    AxisMap XMap() const;
    AxisMap YMap() const;

    FHRuler* GetTimeRuler() const { return m_timeRuler; }
    // The current value ruler: its range is the value window, its curve the
    // current curve.
    FVRuler* GetValueRuler() const { return m_valueRuler; }
    CGraphProps* GetCurrentCurve() const;
    // Makes the ruler current; the title band shows its curve.
    void SelectValueRuler(FVRuler* ruler);
    // The same for the ruler of a curve.
    void SelectCurve(CGraphProps* curve);
    // The ruler of the axis (1 time, 0 value) shows the axis's unit and label.
    void UpdateRulerTitle(int axis, bool redraw);
    // What the ruler shows at its end: the time ruler the time axis's title
    // and unit (its unit "S" while the axis names none), the current value
    // ruler the value axis's; other value rulers nothing.
    CString AxisCaptionOf(const FRuler& ruler) const;
    // Ends a zoom drag of the time ruler and the current value ruler.
    void EndRulerDrags();

    // Renders the plot into the offscreen image, over the backdrop it keeps
    // (the area and the grid as Render draws them), and copies the
    // rectangle (all of it when null) to the screen.
    void Refresh(const QRect* rect = nullptr);
    // White area with a black top edge, the grid, the curves, the auxiliary
    // and value lines, into any painter over any rectangle (printing too);
    // the grid lines as many as the rulers' ticks.
    void Render(QPainter& painter, const QRect& rect, const GridTickCounts& ticks);
    // The tick counts of the rulers drawn in their own windows.
    GridTickCounts GetDrawnTickCounts(QPainter& painter) const;
    // The plot renders again when it is next painted: a panel not shown
    // (behind another window) renders nothing until it is.
    void RefreshWhenPainted();
    const QImage& GetOffscreenImage() const { return m_offscreen; }
    const CPlotBackdrop& GetBackdrop() const { return m_backdrop; }
    // False while the offscreen image waits for the next paint to render.
    bool IsRendered() const { return m_rendered; }
    // Half the size of a point marker: a 35th of an inch.
    int MarkerHalfSize() const;

    // The pan points take the point (a ruler drag starts).
    void SetPanPoints(const QPoint& point);
    // Ruler drags: the window widens or narrows by the drag since the last
    // point, times the factor.
    void ZoomX(const QPoint& point, double factor);
    void ZoomY(const QPoint& point, double factor);
    void ToggleZoomTool();
    // The window becomes the zoom rectangle and the tool goes off.
    void ApplyZoom();
    // 4103 full width, 4104 full height, 4105 full page.
    void AutoFit(UINT command);
    void ShowProperties();
    bool IsZoomToolOn() const { return m_zoomToolOn; }
    bool IsZoomRectReady() const { return m_zoomRectReady; }
    const CGraphRectTracker& GetTracker() const { return m_tracker; }
    int GetAutoFitMode() const { return m_autoFitMode; }
    // While on, a point of the current curve follows the mouse that drags it.
    bool IsPointEditingOn() const { return m_pointEditing; }
    void TogglePointEditing() { m_pointEditing = !m_pointEditing; }

    // The visible curve within 5 pixels of the point, nearest first.
    CGraphProps* HitTestCurve(const QPoint& point) const;
    // The index of the current curve's point drawn under the mouse, or -1.
    int HitTestPoint(const QPoint& point) const;
    // The dragged point moves to the mouse, in place.
    void DragPointTo(const QPoint& point);
    // "T= time s, name= value caption" for the point.
    CString FormatReadout(const QPoint& point) const;

    CGraphLines& GetLines() { return m_lines; }
    // The value lines' times as they stand on the plot.
    std::vector<double> GetValueLineTimes() const;
    // Adds or clears lines and repaints.
    void AddAuxLine(int kind);
    void AddValueLine();
    void ClearAuxLines();
    void ClearValueLines();

    void AppendMenuItems(QMenu* menu) override;
    void OnMenuCommand(UINT id) override;
    void AddPropertyPages(CPropertySheet* sheet) override;
    void OnPropertySheetClosed(int result) override;
    void OnGraphNotify(int code, LPARAM record) override;

protected:
    QWidget* GraphWidget() const override { return const_cast<CGraphPanel*>(this); }
    // The graph window above, found once.
    CGraphWnd* GetGraphWnd() const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PlotGridLines GridLinesOver(const QRect& rect, const GridTickCounts& ticks) const;
    // The curves, the auxiliary and the value lines.
    void DrawOverGrid(QPainter& painter, const QRect& rect) const;
    void DrawCurves(QPainter& painter, const QRect& rect) const;
    void DrawNewPoint(const GraphCurveNotice& notice);
    void SendToParent(int code, LPARAM record);
    void SendReadout(const QPoint& point);
    void MoveTo(const QPoint& point);
    // The frame's tool states follow what changed.
    void StateChanged();
    std::vector<const CGraphProps*> AllCurves() const;
    // The menu the windows of the graph build, centred on the point.
    void ShowContextMenu(const QPoint& globalPosition);
    void RunMenuCommand(UINT id);
    // Makes the offscreen image when the panel's size has none; false while
    // the panel has no size.
    bool HasOffscreenImage();

    mutable CGraphWnd* m_graph = nullptr;
    GraphPanelRecord m_record;
    FVRuler* m_valueRuler;
    FHRuler* m_timeRuler;
    WorldWindow m_window;
    QImage m_offscreen;
    bool m_rendered = false;
    CPlotBackdrop m_backdrop;
    // A curve about to leave the graph is no longer drawn.
    const CGraphProps* m_leavingCurve = nullptr;

    bool m_zoomToolOn = false;
    CGraphRectTracker m_tracker;
    bool m_drawingZoomRect = false;
    bool m_zoomRectReady = false;
    QPoint m_zoomAnchor;
    bool m_panning = false;
    QPoint m_panPrevious;
    QPoint m_panCurrent;
    int m_autoFitMode = kNoFit;
    int m_readoutCountdown = 0;
    bool m_pointEditing = false;
    // The index of the point being dragged in the current curve, or -1.
    int m_draggedPoint = -1;
    CGraphLines m_lines;
    std::unique_ptr<CGraphPropertyPage> m_generalPage;
};
