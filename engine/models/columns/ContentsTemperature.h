#pragma once

// The temperature of a column's holdup after its step (a flash section, a
// tower's own bottom): the one its contents have at their molar enthalpy,
// followed through a two-stage lag of three steps per stage.

#include "engine/core/HolderScale.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <span>

// The lagged temperature of contents that hold `held` moles at `enthalpy`
// (J in all) in a holder of that scale; the temperature as it was when they
// hold nothing at that scale (a leftover of rounding) or have none at that
// enthalpy.
double FollowContentsTemperature(const MixPMaterialSet& contents, double enthalpy, double held,
                                 const CHolderScale& scale, double temperature, std::span<CompensateStage> lag);
