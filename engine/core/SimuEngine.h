#pragma once

// The engine of the open project, published for every object of the model:
// properties take their IDs from it and enter its property map, devices
// create their connection points through it and find components in its bank.

class CBaseQuorvel;

// The workbench publishes the engine right after creating it; null clears it.
void SetSimuEngine(CBaseQuorvel* engine);
// Null while no engine is published.
CBaseQuorvel* GetSimuEngine();
