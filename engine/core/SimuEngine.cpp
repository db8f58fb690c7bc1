/*
 * Holds one engine pointer for the whole process without owning it; setting another replaces it
 * and deletes nothing.
 */
#include "engine/core/SimuEngine.h"

namespace {

CBaseQuorvel* g_engine = nullptr;

} // namespace

void SetSimuEngine(CBaseQuorvel* engine)
{
    g_engine = engine;
}

CBaseQuorvel* GetSimuEngine()
{
    return g_engine;
}
