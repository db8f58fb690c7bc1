#pragma once

// The reboilers take over the line that carries their boil-up away: the
// line is switched off, so that the engine's own flow calculation leaves it
// alone, and the reboiler drives what it boils off into it each tick, among
// the forks' passes and before any device steps.

#include "engine/thermo/MaterialSet.h"

class CSimuStreamLine;

// Switches the line off and hands flow (mol/s; none while a valve on the
// line is shut), temperature, pressure (the reboiler's, so the line never
// keeps one taken before it was switched off), the gas phase and, when
// given, the vapour composition on to its stream objects; the mass flow is
// the vapour's (0 without vapour).
void WriteBoilUpToLine(CSimuStreamLine& line, double moleFlow, double temperature, double pressure,
                       MaterialSet* vapour);
