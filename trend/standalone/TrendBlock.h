#pragma once

// CTrendBlock: up to 10 trends shown together in one window, with a name,
// the window's rectangle, the axis ranges and the block's own axis records.
// The block owns its trends; its window (CTrendBlockView) is open only while
// ShowWnd runs.

#include "platform/afx/String.h"
#include "trend/AxisProps.h"
#include "trend/GraphProps.h"
#include "trend/standalone/Slots.h"

class CDataTagSource;
class CTrend;
class CTrendBlockView;

struct TrendBlockRect {
    int left = 0;
    int top = 0;
    int right = 100;
    int bottom = 100;

    friend bool operator==(const TrendBlockRect&, const TrendBlockRect&) = default;
};

class CTrendBlock {
public:
    static constexpr int kDefaultMaxTrends = 10;

    CTrendBlock();
    // A copy has trends (belonging to the copy) and axis records of its own
    // and no window.
    CTrendBlock(const CTrendBlock& other);
    CTrendBlock& operator=(const CTrendBlock& other);
    ~CTrendBlock();

    // A new trend (visible, index = slot, of this block) in the first free
    // slot, shown at once by an open window; null when every slot is taken.
    CTrend* AddTrend(COLORREF colour, const CString& title, CDataTagSource* source = nullptr, long dataIndex = 0,
                     int updateRate = 1000);
    // The block takes the trend into its first free slot and sets its index:
    // 1, or -1 when every slot is taken (the trend stays the caller's).
    int AddTrend(CTrend* trend);
    // Deletes the trend of the slot (an open window keeps its curve);
    // nothing for a slot outside the slots or an empty one.
    void RemoveTrend(int slot);
    // Null for a slot outside the slots or an empty one.
    CTrend* GetTrendByIndex(int slot) const;
    CTrend* GetTrend(int slot) const { return GetTrendByIndex(slot); }

    void SetAxisXRange(double min, double max);
    void GetAxisXRange(double& min, double& max) const;
    void SetAxisYRange(double min, double max);
    void GetAxisYRange(double& min, double& max) const;
    // Stores both ranges.
    void SetGraphWorldCoords(double x1, double x2, double y1, double y2, int unused = 0);

    // Axis 0 is the block's value-axis record, any other its time-axis record.
    void SetAxisProps(const CString& title, const CString& unit, int decimals, int axis, int unused = 0);
    // An open window's curve for the trend takes the trend's settings of
    // that axis.
    void SetAxisProps(const CTrend* trend, int axis);
    // Axis 1 is the time axis, any other the value axis.
    CAxisProps* GetAxisProps(int axis);

    // Every trend takes the source.
    void SetDataTagSource(CDataTagSource* source);
    // Opens the block's window and returns when it closes; nothing while a
    // window is open.
    void ShowWnd();

    CTrendBlockView* GetTrendBlockWnd() const { return m_window; }
    void SetTrendBlockWnd(CTrendBlockView* window) { m_window = window; }
    const CString& GetTrendBlockName() const { return m_settings.name; }
    void SetTrendBlockName(const CString& name) { m_settings.name = name; }
    const TrendBlockRect& GetTrendBlockRect() const { return m_settings.rect; }
    void SetTrendBlockRect(const TrendBlockRect& rect) { m_settings.rect = rect; }
    int GetTrendCount() const { return m_settings.trendCount; }
    void SetTrendCount(int count) { m_settings.trendCount = count; }
    int GetTrendMaxCount() const { return static_cast<int>(m_trends.size()); }
    // The slots follow the maximum; false (nothing changes) for a maximum
    // below 0 or one that would leave a trend outside the slots.
    bool SetTrendMaxCount(int count);
    int GetIndex() const { return m_settings.index; }
    void SetIndex(int index) { m_settings.index = index; }

    // The trend of the slot as its operations of the same names.
    void Refresh(int slot);
    void ZoomX(int slot);
    void ZoomY(int slot);
    void ZoomXY(int slot);
    // Reads nothing: the trends are fed by their caller.
    void UpdateData() {}

private:
    // What a copy takes as it stands.
    struct Settings {
        CString name;
        TrendBlockRect rect;
        int trendCount = 0;
        double minX = 0.0;
        double maxX = 100.0;
        double minY = 0.0;
        double maxY = 100.0;
        CAxisProps valueAxis;
        CAxisProps timeAxis;
        int index = 0;
    };

    // Copies of the other block's trends, belonging to this block.
    Slots<CTrend> CopyTrendsOf(const CTrendBlock& other);

    Slots<CTrend> m_trends;
    Settings m_settings;
    CTrendBlockView* m_window = nullptr;
};
