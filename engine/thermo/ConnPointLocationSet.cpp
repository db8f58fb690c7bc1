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
