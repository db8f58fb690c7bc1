/*
 * Forwards lookups by ID to the engine's banks.
 */
#include "engine/thermo/ThermoLookup.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/thermo/SimuEquationBank.h"

CSimuMaterial* LookupSimuMaterial(UINT materialID)
{
    // Fetched at every call, not kept, so a lookup follows the engine set at that moment.
    CBaseQuorvel* engine = GetSimuEngine();
    return engine ? engine->GetSimuMaterial(materialID) : nullptr;
}

CSimuReaction* LookupBuiltInReaction(UINT reactionID)
{
    CBaseQuorvel* engine = GetSimuEngine();
    return engine ? engine->GetEquationBank()->GetReactionByID(reactionID) : nullptr;
}
