#pragma once

// The stored form of a graph window and of the trend module, read whole
// before anything is built from it: a damaged or truncated record raises
// CArchiveException and leaves nothing half-made.
//
// A graph record is the panel's part (background colour, grid colour, style
// flags) followed by the data part: the value axis, the time axis, the
// number of curves n, the point limit, the world window x1, x2, y1, y2, the
// title of the current curve, then n curve records in slot order. The trend
// module's record is the number of windows, then per window its title and
// its graph record.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/AxisProps.h"
#include "trend/GraphProps.h"

#include <memory>
#include <vector>

class CArchive;
class CGraphData;

// The visible part of the world: time x1..x2, value y1..y2.
struct WorldWindow {
    double x1 = 0.0;
    double x2 = 50.0;
    double y1 = 0.0;
    double y2 = 100.0;

    friend bool operator==(const WorldWindow&, const WorldWindow&) = default;
};

// The plot panel's part: three int32.
struct GraphPanelRecord {
    // Style flags of the plot.
    static constexpr DWORD kMarkers = 2;
    static constexpr DWORD kReadout = 4;
    static constexpr DWORD kGrid = 8;
    static constexpr DWORD kNoLines = 16;

    COLORREF background = 0;
    COLORREF gridColor = 0x7D7D7D;
    DWORD style = 9;

    void Serialize(CArchive& ar);
};

struct GraphDataRecord {
    CAxisProps valueAxis;
    CAxisProps timeAxis;
    int pointLimit = CPointsCollection::kDefaultMaxPoints;
    WorldWindow window;
    CString currentTitle;
    // Each read into a new sorted curve without duplicate x, holding at
    // most curveCapacity points.
    std::vector<std::unique_ptr<CGraphProps>> curves;

    // More than 32 curves, or counts larger than the bytes left, are damage.
    void Read(CArchive& ar, int curveCapacity = CPointsCollection::kDefaultMaxPoints);
    static void Write(CArchive& ar, CGraphData& data, const WorldWindow& window, const CString& currentTitle);
};

struct GraphRecord {
    GraphPanelRecord panel;
    GraphDataRecord data;

    void Read(CArchive& ar);
};

struct TrendViewRecord {
    CString title;
    GraphRecord graph;
};

// The trend module's record read whole.
std::vector<TrendViewRecord> ReadTrendModuleRecord(CArchive& ar);
