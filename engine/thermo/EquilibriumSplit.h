#pragma once

// The vapour-liquid equilibrium of a mixture at a pressure, with the
// equilibrium ratios the bubble and dew points use, K_i = activity_i(T) x
// vapour pressure_i(T) / P (they depend on T and P only): the vapour share b
// that makes x_i = z_i / (1 + b (K_i - 1)) and y_i = K_i x_i both sum to 1.
// Below its bubble point the mixture is liquid (b = 0), above its dew point
// vapour (b = 1). A mixture split so keeps every component's moles.

#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

struct EquilibriumSplit {
    double temperature = kNoTemperature; // degrees C; kNoTemperature when none was found
    double pressure = 0.0;               // Pa
    double vapourShare = 0.0;            // mol of vapour per mol of the mixture, within [0, 1]
    MaterialSet liquid;                  // the liquid's fractions; with no liquid, the first drop's
    MaterialSet vapour;                  // the vapour's fractions; with no vapour, the first bubble's

    bool Found() const { return temperature != kNoTemperature; }
    // Liquid and vapour together (J per mol of the mixture).
    double MolarEnthalpy() const;
};

// The split of z at temperature T and pressure P (Pa).
EquilibriumSplit SplitAtTemperature(const MaterialSet& z, double T, double P);

// The split of z at temperature T with the vapour share b (within [0, 1]),
// at the pressure where z splits so: between its dew and bubble pressures,
// the one of a pure component whatever b.
EquilibriumSplit SplitAtVapourShare(const MaterialSet& z, double T, double b);

// The split of z at pressure P whose molar enthalpy is h (J/mol), searched
// from tGuess: the temperature at which liquid and vapour in equilibrium
// hold that heat, the liquid's alone below its bubble point and the
// vapour's alone above its dew point. A pure component boils at one
// temperature, with the vapour share its heat gives. No temperature when
// none between -273.15 C and the enthalpy laws' reach holds h.
EquilibriumSplit SplitAtEnthalpy(const MaterialSet& z, double h, double P, double tGuess);
