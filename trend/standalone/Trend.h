#pragma once

// CTrend: one trend of the stand-alone trend library: title, colour, tag ID,
// its two axis records (value and time) and a ring of at most 5000 points,
// oldest first. A trend of a block whose window is open shows each new
// point there at once.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/AxisProps.h"
#include "trend/GraphProps.h"
#include "trend/PointsCollection.h"

#include <deque>

class CDataTagSource;
class CTrendBlock;

class CTrend {
public:
    static constexpr int kPointLimit = 5000;
    // The axes of GetAxisProps and SetAxisProps.
    static constexpr int kValueAxis = 0;
    static constexpr int kTimeAxis = 1;

    explicit CTrend(CTrendBlock* block = nullptr);
    CTrend(COLORREF colour, const CString& title, BOOL visible, BOOL resourcesPrivate, int index, CTrendBlock* block,
           CDataTagSource* source, long dataIndex, int updateRate);
    // A copy has axis records and points of its own; it keeps the block.
    CTrend(const CTrend&) = default;
    CTrend& operator=(const CTrend&) = default;

    // At 5000 points the oldest goes first; an open window of the block
    // shows the new point.
    void AddPoint(double x, double y);
    void AddPoints(const double* xs, const double* ys, int count);
    // Nothing for an index outside the points; no window is told.
    void EditPoint(int index, double x, double y);
    // The open window of the block shows the newest point again.
    void Refresh();
    // With the block's window open: this trend's curve becomes the current
    // one and the view fits its full width, full height or whole page.
    void ZoomX();
    void ZoomY();
    void ZoomXY();

    // Axis 0 is the value axis, any other the time axis; an open window's
    // curve takes the settings too.
    void SetAxisProps(const CString& title, const CString& unit, int decimals, int axis, int unused = 0);
    // Axis 1 is the time axis, any other the value axis.
    CAxisProps* GetAxisProps(int axis);
    const CAxisProps* GetAxisProps(int axis) const;

    void SetTrendProps(const CString& title, COLORREF colour);
    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }
    const CString& GetTagID() const { return m_tagId; }
    void SetTagID(const CString& tagId) { m_tagId = tagId; }
    COLORREF GetTrendColor() const { return m_colour; }
    void SetTrendColor(COLORREF colour) { m_colour = colour; }
    BOOL IsVisible() const { return m_visible; }
    void SetVisible(BOOL visible) { m_visible = visible; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    long GetDataIndex() const { return m_dataIndex; }
    void SetDataIndex(long dataIndex) { m_dataIndex = dataIndex; }
    int GetUpdateRate() const { return m_updateRate; }
    void SetUpdateRate(int rate) { m_updateRate = rate; }
    CDataTagSource* GetDataTagSource() const { return m_source; }
    void SetDataTagSource(CDataTagSource* source) { m_source = source; }
    BOOL AreResourcesPrivate() const { return m_resourcesPrivate; }
    CTrendBlock* GetBlock() const { return m_block; }
    void SetBlock(CTrendBlock* block) { m_block = block; }
    int GetPointLimit() const { return m_pointLimit; }
    const std::deque<GraphPoint>& GetPoints() const { return m_points; }
    // Reads nothing: the trend is fed by its caller.
    void UpdateData() {}

private:
    CString m_title;
    COLORREF m_colour = 0x0000FF;
    int m_updateRate = 1000;
    BOOL m_visible = TRUE;
    long m_dataIndex = 0;
    CString m_tagId;
    BOOL m_resourcesPrivate = TRUE;
    int m_index = 0;
    CTrendBlock* m_block = nullptr;
    int m_pointLimit = kPointLimit;
    CDataTagSource* m_source = nullptr;
    CAxisProps m_valueAxis;
    CAxisProps m_timeAxis;
    std::deque<GraphPoint> m_points;
};
