#pragma once

// A detached engine object: of the class the engine makes for a type id,
// but with no ID, no properties and no connection points, in no engine and
// on no list. A copied diagram shape keeps its settings in one.

#include "engine/core/SimuObjectType.h"

#include <memory>

class CBaseSimuObject;

// Null for a type id that no class entered.
std::unique_ptr<CBaseSimuObject> MakeDetachedSimuObject(SIMUOBJECT_TYPE type);
