#include "engine/core/ConnPointPositionSet.h"

#include "engine/core/SimuConnPoint.h"

#include <functional>
#include <tuple>

bool CConnPointParaSortFunctor::operator()(const CSimuConnPoint* a, const CSimuConnPoint* b) const
{
    // Positions descending, then IDs ascending; the addresses only break a
    // tie between two points that share an ID.
    const auto key = [](const CSimuConnPoint* p) { return std::make_tuple(-p->Z(), -p->X(), -p->Y(), p->GetID()); };
    if (key(a) != key(b))
        return key(a) < key(b);
    return std::less<const CSimuConnPoint*>()(a, b);
}
