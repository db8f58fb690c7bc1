#pragma once

// Drawing helpers of the DCS faceplates: a coloured strip under a label and
// a bar graph of several bars with a scale. Both draw into a control of the
// faceplate while that control paints (its paint event, or a paint-event
// filter the faceplate puts on it).

#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/Geometry.h"

#include <vector>

class QWidget;

// One bar of a bar graph.
struct BarSegment {
    // The value shown, in the graph's range.
    double dValue = 0.0;
    // 1: filled from the low end (bottom or left) to the value; otherwise
    // from the value to the high end.
    int nFillFromLow = 1;
    // The lane: near and far edge in pixels from the right edge (vertical
    // graph) or from the top edge (horizontal graph).
    int nNear = 0;
    int nFar = 0;
    COLORREF crBrush = 0;
};

constexpr int kBarGraphHorizontal = 0;
constexpr int kBarGraphVertical = 1;

// A 3-pixel strip along the bottom of the client rectangle.
void DrawUnderline(CDC& dc, const CRect& client, COLORREF brush);
void DrawUnderline(QWidget* control, COLORREF brush);

// The bars in order, each lane outlined in the frame colour when it reaches
// further than every lane before it, then the scale (and, vertical, the
// high, middle and low values, whole and left of the ticks: a font smaller
// than the labels' own where they are too wide for that). With high <= low every value edge falls on
// coordinate 0. An orientation other than 0 and 1 draws nothing.
void DrawBarGraph(CDC& dc, const CRect& client, COLORREF frameBrush, int orientation, double high, double low,
                  std::vector<BarSegment> bars);
void DrawBarGraph(QWidget* control, COLORREF frameBrush, int orientation, double high, double low,
                  std::vector<BarSegment> bars);

// The width a vertical bar graph whose lanes reach that far from its right
// edge needs for scale labels up to "-100.000" wide at their own size.
int VerticalBarGraphWidth(int reach);
