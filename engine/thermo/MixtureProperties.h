#pragma once

// Properties of mixtures from the properties of their components. T in
// degrees C, P in Pa, molecular weight g/mol, density kg/m3, heat capacity
// J/(mol K), molar enthalpy J/mol (components at 101325 Pa). Sums run over
// the entries in ascending material ID.

#include "engine/thermo/MaterialSet.h"
#include "platform/afx/String.h"

constexpr double kStandardPressure = 101325.0;

// Sum of x M.
double GetMaterialSetMolecularWeight(const MaterialSet* set);
// Sum over phases of fraction x the phase's molecular weight.
double GetMixPMaterialSetMolecularWeight(const MixPMaterialSet* list);

// Mass-weighted mixing of the component densities; 0 without mass or volume.
double GetMaterialSetDensity(const MaterialSet* set, MaterialPhaseState phase, double t, double p);
// Mass over the volume of the phases; with liquid and gas, mode
// kLiquidVolumeDensity counts the liquid volume only (the gas is dissolved).
constexpr int kLiquidVolumeDensity = 1;
double GetMixPMaterialSetDensity(const MixPMaterialSet* list, int mode, double t, double p);

double GetMaterialSetCp(const MaterialSet* set, MaterialPhaseState phase, double t);
double CalMixCp(MaterialSet set, MaterialPhaseState phase, double t);
double GetMixPMaterialSetCp(double t, const MixPMaterialSet* list);

// Vapour pressure of a liquid mixture: sum of x gamma Psat.
double GetMaterialSetEquilP(const MaterialSet* set, double t);

double GetMaterialSetLiquidEnthalpy(const MaterialSet* set, double t);
double GetMaterialSetGasEnthalpy(const MaterialSet* set, double t);
double GetMaterialSetSolidEnthalpy(const MaterialSet* set, double t);
// One of the three above for phases 0, 1, 2; 0 for any other phase.
double GetPhaseEnthalpy(double t, MaterialPhaseState phase, const MaterialSet* set);
double GetMixPMaterialSetEnthalpy(double t, const MixPMaterialSet* list);

// "液相", "气相", "固相", or empty for a mixed state.
CString GetPhaseName(MaterialPhaseState phase);
