#pragma once

// Every property functor a new component has, each at its defaults, for
// tests that open the coefficient dialogs over them.

#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/CPFunctor.h"
#include "engine/thermo/DensityFunctor.h"
#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"

struct ComponentFunctors {
    CDensityRegressionFunctor density;
    CSimpleCPFunctor heatCapacity;
    CEquilPRegressionFunctor vapourPressure;
    CEnthalpyRegressionFunctor enthalpy;
    CActivtyRegressionFunctor activity;
    CHenryRegressionFunctor henry;
    CSimplePhaseEquilibriumFunctor phaseEquilibrium;
};
