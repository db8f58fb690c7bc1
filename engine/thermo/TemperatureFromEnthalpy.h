#pragma once

// Temperatures (degrees C) of mixtures from their molar enthalpy (J/mol).
// Each answers -1000 when it finds none, never a temperature below absolute
// zero; callers keep their temperature.

#include "engine/thermo/MaterialSet.h"

constexpr double kNoTemperature = -1000.0;
constexpr double kAbsoluteZero = -273.15; // degrees C

double CalGasTbyH(const MaterialSet* gas, double h, double tGuess);
// Also -1000 for an empty composition.
double CalLiquidTbyH(const MaterialSet* liquid, double h, double tGuess);
double CalMixPMaterialSetTbyH(const MixPMaterialSet* list, double h, double tGuess);
