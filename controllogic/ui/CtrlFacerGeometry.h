#pragma once

// Where a faceplate draws in its PV and OP areas: the bars of the measured
// value and of the output, and the set-point marker, a triangle pointing
// down whose centre stands at the set point's place in the measuring range.
// A range of zero span draws an empty bar and puts the marker on the left
// edge.

#include <QPolygon>
#include <QRect>

// Half the marker's width in pixels.
constexpr int kFaceplateMarkerHalfWidth = 8;

// From the area's left edge to left + (value - low) / (high - low) of its
// width (truncated, not clamped: a value beyond the range reaches beyond
// the area), the area's full height.
QRect FaceplateBar(const QRect& area, double value, double low, double high);

// The marker's centre: the left edge at or below low, the right edge at or
// above high, else the value's place across the area.
int FaceplateMarkerX(const QRect& area, double setPoint, double low, double high);

// 8 pixels to each side of x, from the area's top to half its height.
QRect FaceplateMarkerRect(const QRect& area, int x);

// The marker's triangle, uncut (the painter cuts it to the area).
QPolygon FaceplateMarkerTriangle(const QRect& area, int x);

// The set point after the mouse moved dx pixels across the area, clamped
// into the range; unchanged over an area without width.
double DraggedSetPoint(double setPoint, int dx, const QRect& area, double low, double high);
