#pragma once

// Where the connection points of a column sit: tray or section, by point.

#include "engine/core/ConnPointPositionSet.h"

#include <cstddef>
#include <map>
#include <vector>

class CArchive;

// number: 1-based tray (kind 0) or section (kinds 1 and 2); kind: 0 a tray,
// 1 a section's bottom pool, 2 a section's top.
struct TowerPosition {
    int number = 1;
    int kind = 0;
    bool operator==(const TowerPosition&) const = default;
};

// Whether an outlet at that place draws from a holdup, on a column of that
// many sections: a section's bottom pool, or the gas space above the top of
// the column. A tray passes all it holds on within its step, and the gas
// leaving the top of a lower section goes into the pool above it within
// the step, so an outlet there would have nothing to draw.
bool IsHoldupOutletPosition(const TowerPosition& position, std::size_t sections);

using ConnPointLocationSet = std::map<CSimuConnPoint*, TowerPosition, CConnPointParaSortFunctor>;

// The number of trays of each section of a column, in its section order.
using SectionTrayCounts = std::vector<int>;

// int32 count, then per entry in map order: uint32 point object ID, int32
// number, int32 kind. The columns read it back with readers of their own.
void WriteConnPointLocationSet(const ConnPointLocationSet& set, CArchive& ar);
