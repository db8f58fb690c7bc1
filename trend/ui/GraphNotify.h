#pragma once

// The graph notification: every change a graph window makes to its curves,
// window, style or axes is passed on as message 50000 with a code and a
// record (valid during the call only), in the order it happens. The plot
// panel draws from it; the panel and the rulers tell their container which
// curve is current (13) and what the mouse read-out says (14) the same way.

#include "platform/afx/AfxTypes.h"

#include <cstdint>

class CGraphWnd;

using LPARAM = std::intptr_t;

constexpr UINT WM_GRAPH_NOTIFY = 50000;

enum GraphNotifyCode : int {
    GN_POINT_ADDED = 1,      // GraphCurveNotice: curve, stored index, redraw
    GN_POINT_REMOVED = 2,    // GraphCurveNotice: curve, index given, redraw
    GN_POINT_EDITED = 3,     // GraphCurveNotice: curve, index given, redraw
    GN_GRAPH_ADDED = 4,      // GraphCurveNotice: new slot, -, notify
    GN_GRAPH_REMOVED = 5,    // GraphCurveNotice: slot, -, redraw (the curve still exists)
    GN_GRAPH_CLEARED = 6,    // GraphCurveNotice: slot or -1, -, redraw
    GN_STYLE_AND_WINDOW = 8, // GraphWindowNotice
    GN_AXIS_CHANGED = 9,     // GraphAxisNotice
    GN_UPDATE = 10,          // the record is the flags themselves
    GN_CURRENT_CURVE = 13,   // the record is the current curve's CGraphProps* (or null)
    GN_READOUT = 14,         // the record is a const CString* with the read-out
    GN_POINT_MOVED = 15,     // GraphCurveNotice: curve, index of the point dragged on the plot
    GN_CURVE_SHOWN = 16,     // GraphCurveNotice: the curve zoomed to, whose points are to be shown again
};

// Flags of GN_UPDATE (UpdateGraph): -1 repaints everything.
constexpr int kUpdatePanel = 1;
constexpr int kUpdateRulers = 4;

struct GraphCurveNotice {
    int curve = -1;
    int point = -1;
    int unused = 0;
    BOOL redraw = FALSE;
    CGraphWnd* sender = nullptr;
};

struct GraphWindowNotice {
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    DWORD style = 0;
    BOOL redraw = FALSE;
    CGraphWnd* sender = nullptr;
};

struct GraphAxisNotice {
    int axis = 0;
    BOOL redraw = FALSE;
    CGraphWnd* sender = nullptr;
};

// A window that hears graph notifications.
class CGraphNotifyReceiver {
public:
    virtual ~CGraphNotifyReceiver() = default;
    virtual void OnGraphNotify(int code, LPARAM record) = 0;
};
