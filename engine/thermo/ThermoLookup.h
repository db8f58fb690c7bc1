#pragma once

// What the materials code finds through the engine: components of its bank
// by material ID and built-in reactions of its equation bank by reaction ID.

#include "platform/afx/AfxTypes.h"

class CSimuMaterial;
class CSimuReaction;

// Null when no engine is set or its bank does not hold the ID; a lookup
// never adds a component.
CSimuMaterial* LookupSimuMaterial(UINT materialID);

// Null when no engine is set or its equation bank has no such reaction.
CSimuReaction* LookupBuiltInReaction(UINT reactionID);
