#pragma once

// The temperature of a flash section after its step: the one its contents
// have at their molar enthalpy, followed through a two-stage lag of three
// steps per stage.

#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <span>

// The lagged temperature; the temperature as it was when the contents have
// none at that enthalpy (J/mol).
double FollowFlashTemperature(const MixPMaterialSet& contents, double enthalpyPerMole, double temperature,
                              std::span<CompensateStage> lag);
