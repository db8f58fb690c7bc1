/*
 * Holds the child list helpers that do not depend on the child's type.
 */
#include "engine/core/SimuPropertyChildList.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuProperty.h"

std::int32_t ReadChildPropertyCount(CArchive& ar)
{
    std::int32_t count = 0;
    ar >> count;
    // Checked before callers loop on it, so a damaged count stops here.
    ar.CheckCount(count, CSimuProperty::kMinRecordSize);
    return count;
}

void RegisterChildProperty(CSimuProperty* child)
{
    // Without an engine the child stays unregistered.
    if (CBaseQuorvel* engine = GetSimuEngine())
        engine->RegisterProperty(child);
}
