#pragma once

// What of a liquid cannot stay liquid, and what of a gas condenses, by the
// component's own rule (CSimuMaterial::CannotStayLiquid, CondensesAt).

#include "engine/thermo/MaterialSet.h"

// A part of a phase (mole fractions): its share of the phase and its
// composition (normalised); share 0 and no composition where there is none.
struct PartOfPhase {
    double share = 0.0;
    MaterialSet composition;
};

// The part of a liquid that cannot stay liquid at T (C).
PartOfPhase WhatCannotStayLiquid(const MaterialSet& liquid, double T);
// The part of a gas that condenses at T (C) and P (Pa).
PartOfPhase WhatCondenses(const MaterialSet& gas, double T, double P);
