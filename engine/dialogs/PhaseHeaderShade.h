#pragma once

// The shade of the row that heads a phase's materials in the composition
// grids (0x00BBGGRR).

#include "platform/grid/GridTypes.h"

constexpr COLORREF kPhaseHeaderColor = 0x00EFEBDE;
