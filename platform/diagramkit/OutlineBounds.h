#pragma once

// How far a diagram may reach. Outline points and rectangles read from a file
// lie within ±kMaxOutlineCoordinate logical units (about 260 m at 96 units
// per inch, far beyond any page); a value outside, or a scale that is not a
// finite number, is damage and raises the archive exception.

#include "platform/diagramkit/Geometry.h"

constexpr int kMaxOutlineCoordinate = 1'000'000;
// The largest page side (several times an A0 sheet).
constexpr int kMaxPageSide = 20'000;

void CheckOutlinePoint(const CPoint& point);
void CheckOutlineRect(const CRect& rect);
// A relative value such as a port's place within its shape.
void CheckOutlineScale(double value);
// A length such as a page side or a margin: 0 .. limit.
void CheckOutlineLength(int length, int limit);
