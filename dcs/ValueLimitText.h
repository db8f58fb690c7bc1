#pragma once

// How the value entry dialog of the DCS faceplates shows the limits a value
// belongs to: four decimals with a sign, and an infinite end (1e20 or more
// above, -1e20 or less below) as "+∞" or "-∞".

#include "platform/afx/String.h"

// An end at this or beyond stands for none.
inline constexpr double kInfiniteLimit = 1e20;

CString HighLimitText(double limit);
CString LowLimitText(double limit);
