#pragma once

// Where a component can be liquid at all.

#include "engine/thermo/MaterialSet.h"

class CSimuMaterial;

// Whether the component is a gas at T (C) and P (Pa), whatever phase it came
// in: above its liquid enthalpy law's range, its vapour pressure above P. A
// light gas (hydrogen, nitrogen, carbon monoxide) carried into a liquid is
// one at any temperature a process vessel reaches; as a liquid it would set
// the liquid's bubble point far below anything fed.
bool CannotStayLiquid(CSimuMaterial* material, double T, double P);

// The part of a liquid (mole fractions) that cannot stay liquid at T and P:
// its share of the liquid and its composition (normalised); share 0 and no
// composition where there is none.
struct GasInLiquid {
    double share = 0.0;
    MaterialSet composition;
};
GasInLiquid WhatCannotStayLiquid(const MaterialSet& liquid, double T, double P);
