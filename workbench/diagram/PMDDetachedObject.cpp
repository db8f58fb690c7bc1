/*
 * Finds the factory entry for a type and calls its creator with 0, outside any engine.
 */
#include "workbench/diagram/PMDDetachedObject.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuObjectFactory.h"

std::unique_ptr<CBaseSimuObject> MakeDetachedSimuObject(SIMUOBJECT_TYPE type)
{
    const SimuObjectTypeEntry* entry = CSimuObjectFactory::Find(type);
    return entry != nullptr ? entry->create(0) : nullptr;
}
