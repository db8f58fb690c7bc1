#pragma once

// Where the gas of a gas feed goes the moment it meets a liquid feed: each
// gas component stays gas, dissolves partly or dissolves wholly, by Henry's
// law against every solvent of the liquid with the coefficients the
// component bank holds at that moment. The liquid and the dissolved gas go
// on to a pool, the gas left to a vapour space.

#include "engine/thermo/MaterialSet.h"

#include <optional>

// The part of a gas amount a that stays gas, with b the gas held, c the
// liquid amount and d the distribution ratio (Henry coefficient over
// pressure); always within [0, a].
double GetUndissolvedGas(double a, double b, double c, double d);

// One feed as it arrives: its composition of the phase that counts (gas or
// liquid), its moles in the step, its enthalpy (J/mol of its whole
// contents) and its temperature.
struct FeedArrival {
    const MaterialSet* composition = nullptr;
    double moles = 0.0;
    double enthalpy = 0.0;
    double temperature = 20.0;
};

// The feeds split: compositions (mole fractions) with their moles, and the
// temperature of the mixture.
struct HenryFeedSplit {
    MaterialSet gas;
    double gasMoles = 0.0;
    MaterialSet dissolved;
    double dissolvedMoles = 0.0;
    MaterialSet liquid;
    double liquidMoles = 0.0;
    double temperature = 20.0;
};

// Splits a gas feed against a liquid feed (both with moles above 0) at the
// pressure, with gasHeld the gas the vapour space took in last (the gas
// holdup of the split). The mixture's temperature is found from the
// enthalpy of both feeds, starting at guess; a component that dissolves
// wholly brings its heat of condensation at the gas feed's temperature and
// the temperature is found again. Where no temperature is found the one
// before is kept. Henry coefficients of 1e20 or more mean no data for that
// solvent; a component without data for every solvent stays gas.
HenryFeedSplit SplitGasIntoLiquid(const FeedArrival& gas, const FeedArrival& liquid, double gasHeld, double pressure,
                                  double guess);
