/*
 * Archives where connection points sit on a column and decides whether an outlet's place has a
 * holdup to draw from.
 */
#include "engine/thermo/ConnPointLocationSet.h"

#include "engine/core/SimuConnPoint.h"
#include "platform/afx/Archive.h"

#include <cstdint>

void WriteConnPointLocationSet(const ConnPointLocationSet& set, CArchive& ar)
{
    ar << static_cast<std::int32_t>(set.size());
    for (const auto& [point, position] : set) {
        ar << static_cast<DWORD>(point->GetID()) << static_cast<std::int32_t>(position.number)
           << static_cast<std::int32_t>(position.kind);
    }
}

bool IsHoldupOutletPosition(const TowerPosition& position, std::size_t sections)
{
    const int count = static_cast<int>(sections);
    const bool pool = position.kind == 1 && position.number >= 1 && position.number <= count;
    // With 3 sections, pools 1 to 3 qualify but only top 3 does; count > 0 keeps number 0 from
    // matching on a column without sections.
    return pool || (position.kind == 2 && position.number == count && count > 0);
}
