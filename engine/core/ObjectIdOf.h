#pragma once

#include "engine/core/BaseSimuObject.h"

// The ID an archive stores for a linked object: 0 for none.
inline DWORD IdOf(const CBaseSimuObject* object)
{
    return object ? object->GetID() : 0;
}
