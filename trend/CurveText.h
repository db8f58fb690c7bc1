#pragma once

// The text export of a curve: one line per point, oldest first, "x y" with
// each number in the shortest of fixed and exponential form at six
// significant digits ("0 1.5", "86400 2.25", "1e+06 -3.5e-05"), lines
// parted by CR LF and no line break after the last point.

#include <string>

class CPointsCollection;

std::string CurveText(const CPointsCollection& points);
