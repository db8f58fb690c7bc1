#pragma once

// CGraphWnd: the public face of a 2-D graph. A child window that owns up to
// 32 curves and the time (x) and value (y) axis settings and hosts the
// graph frame (tool bar, rulers, plot panel, legend). Client code adds
// curves and points, moves the visible window and stores the graph through
// this class only; every change is passed on as a graph notification to the
// receivers (the plot panel) in the order it happens.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/GraphData.h"
#include "trend/GraphRecord.h"
#include "trend/ui/GraphBaseClass.h"
#include "trend/ui/GraphNotify.h"
#include "trend/ui/GraphOptions.h"

#include <QWidget>

#include <memory>
#include <vector>

class CArchive;
class CAxisPropertyPage;
class CGraphFrame;
class CGraphHost;
class CGraphPanel;
class CGraphicsPropertyPage;

class CGraphWnd : public QWidget, public CGraphBaseClass {
public:
    explicit CGraphWnd(QWidget* parent = nullptr, const GraphOptions& options = {});
    ~CGraphWnd() override;

    // A curve in the lowest free slot: the slot, or -1 when all 32 are
    // taken. With notify the curve gets its own value ruler (every curve to
    // be stored needs one); the legend and layout follow in any case.
    virtual int AddGraph(COLORREF colour, const CString& title, BOOL notify = TRUE, BOOL sorted = TRUE,
                         BOOL allowDuplicateX = FALSE);
    // A curve in the given slot taking the titles, units and decimals of the
    // two axis records: the slot, or -1 for a taken or invalid slot. With
    // notify the curve gets its value ruler at once, else through
    // NotifyGraphAdded.
    int AddGraph(int slot, COLORREF colour, const CString& title, const CAxisProps& timeAxis,
                 const CAxisProps& valueAxis, BOOL notify, BOOL sorted, BOOL allowDuplicateX);
    // The curve of the slot gets its value ruler and is announced (with
    // notify).
    void NotifyGraphAdded(int slot, BOOL notify);
    // The slot, or -1 for an empty or invalid one.
    virtual int RemoveGraph(int slot, BOOL redraw = TRUE);
    // Null for an empty or invalid slot.
    virtual CGraphProps* GetGraph(int slot) const;
    virtual int GetGraphCount() const;
    virtual CGraphProps* GetFirstGraph(int* pos) const;
    virtual CGraphProps* GetNextGraph(int* pos) const;
    // pos -1 appends (the store keeps its order), another inserts there;
    // returns pos, or -1 when the slot has no curve.
    virtual int AddPoint(int slot, double x, double y, BOOL redraw = TRUE, int pos = -1);
    // The point's new index, or -1.
    virtual int EditPoint(int slot, int index, double x, double y, BOOL redraw = TRUE);
    // The index given, or -1 when the slot has no curve.
    virtual int RemovePoint(int slot, int index, BOOL redraw = TRUE);
    // One curve, or every curve for -1, loses its points; returns 0.
    virtual int ClearGraph(int slot, BOOL redraw = TRUE);
    virtual void SetGraphStyle(DWORD style, BOOL redraw = TRUE);
    virtual DWORD GetGraphStyle() const;
    virtual void SetWorldCoords(double x1, double x2, double y1, double y2, BOOL redraw = TRUE);
    virtual void GetWorldCoords(double& x1, double& x2, double& y1, double& y2) const;
    virtual BOOL GetDataRange(double& minX, double& maxX, double& minY, double& maxY) const;
    // Axis 1 is the time axis, any other the value axis.
    virtual CAxisProps* GetAxisProps(int axis);
    // A nonzero axis is the time axis, 0 the value axis.
    virtual void SetAxisProps(const CString& title, const CString& unit, int decimals, int axis, BOOL redraw = TRUE);
    // kind 0 value, 1 with unit, 2 labelled; an empty text for another.
    virtual void FormatAxisValue(double value, int axis, int kind, CString& text) const;
    // Flags of GN_UPDATE; -1 repaints everything.
    virtual void UpdateGraph(int flags);
    // The curve of the slot becomes the current one and the plot fits it
    // (a fit command of the panel); the receivers show its points again.
    void ZoomCurve(int slot, UINT fitCommand);

    // The graph record: the panel's part, then the data part. Loading reads
    // the whole record before it changes the graph, which must have no
    // curve yet.
    void Serialize(CArchive& ar);
    // Builds the graph from a record read before: the panel's settings, the
    // axes, the curves packed into slots 0..n-1 in stored order, the current
    // curve by title and the world window.
    void LoadRecord(GraphRecord record);

    CGraphFrame* GetFrame() const { return m_frame; }
    // The frame's plot panel.
    CGraphPanel* GetPanel() const;
    const CGraphData& GetData() const { return m_data; }

    void SetHost(CGraphHost* host) { m_host = host; }
    CGraphHost* GetHost() const { return m_host; }

    // Further windows that hear every notification after the panel.
    void AddNotifyReceiver(CGraphNotifyReceiver* receiver) { m_receivers.push_back(receiver); }
    // The panel moved a point by hand: the further windows are told.
    void NotifyPointMoved(int slot, int index);
    bool IsStandAlone() const { return m_standAlone; }

    // The axis page and the curve page of the property sheet.
    void AddPropertyPages(CPropertySheet* sheet) override;
    void OnPropertySheetClosed(int result) override;

protected:
    QWidget* GraphWidget() const override { return const_cast<CGraphWnd*>(this); }
    void resizeEvent(QResizeEvent* event) override;

private:
    void Notify(int code, LPARAM record);
    // The legend sized for the curves and the layout redone (after a curve
    // was added; the container does the same after a removal).
    void UpdateLegendAndLayout();

    CGraphData m_data;
    CGraphFrame* m_frame = nullptr;
    CGraphHost* m_host = nullptr;
    std::vector<CGraphNotifyReceiver*> m_receivers;
    int m_curveCapacity;
    bool m_standAlone;
    // Lent to an open property sheet.
    std::unique_ptr<CAxisPropertyPage> m_axisPage;
    std::unique_ptr<CGraphicsPropertyPage> m_curvePage;
};
