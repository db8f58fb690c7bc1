#pragma once

// A rule, or an item of an operation step, changed after a run graded it:
// where the run's stored grade cannot answer it as it now stands, the result
// says so with this remark, and the grade keeps what the run earned within
// the rule's new range.

#include <algorithm>

inline constexpr const char* kUnansweredRemark = "规则已修改，本次运行无法评判";

// The value limited to the range between a and b, in either order.
inline double WithinRange(double value, double a, double b)
{
    return std::clamp(value, std::min(a, b), std::max(a, b));
}
