#pragma once

// The temperature of a column's holdup after its step (a flash section, a
// tower's own bottom): the one its contents have at their molar enthalpy,
// followed through a two-stage lag of three steps per stage.

#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <span>

// The lagged temperature; the temperature as it was when the contents have
// none at that enthalpy (J/mol).
double FollowContentsTemperature(const MixPMaterialSet& contents, double enthalpyPerMole, double temperature,
                              std::span<CompensateStage> lag);
