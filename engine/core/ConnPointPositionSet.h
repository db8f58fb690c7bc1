#pragma once

// The roles of a device's connection points (for example which point is the
// feed, "进料点"), kept by point. The map is ordered by position: greater Z
// first, then greater X, then greater Y, then the lower object ID, so two
// distinct points never share one entry.

#include "platform/afx/String.h"

#include <map>

class CSimuConnPoint;

struct CConnPointParaSortFunctor {
    bool operator()(const CSimuConnPoint* a, const CSimuConnPoint* b) const;
};

using ConnPointPositionSet = std::map<CSimuConnPoint*, CString, CConnPointParaSortFunctor>;
