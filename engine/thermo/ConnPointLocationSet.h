#pragma once

// Where the connection points of a column sit: tray or section, by point.

#include "engine/core/ConnPointPositionSet.h"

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

using ConnPointLocationSet = std::map<CSimuConnPoint*, TowerPosition, CConnPointParaSortFunctor>;

// The number of trays of each section of a column, in its section order.
using SectionTrayCounts = std::vector<int>;

// int32 count, then per entry in map order: uint32 point object ID, int32
// number, int32 kind. The columns read it back with readers of their own.
void WriteConnPointLocationSet(const ConnPointLocationSet& set, CArchive& ar);
