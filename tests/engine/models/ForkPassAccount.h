#pragma once

// What a fork that holds nothing takes in and hands on in the tick just
// taken, over the streams at its points (direction 1 in, the others out):
// it must hand on exactly the moles of each component and the enthalpy it
// took in.

#include "engine/thermo/MaterialSet.h"

class CSimuConnDevice;

struct ForkPassAccount {
    MaterialSet in;          // mol/s per component
    MaterialSet out;
    double enthalpyIn = 0.0; // W
    double enthalpyOut = 0.0;
    double massIn = 0.0; // kg/s
    double massOut = 0.0;
};

ForkPassAccount PassedThrough(CSimuConnDevice& fork);
// Fails the test at that tick when the fork hands on other moles of a
// component or another mass (beyond 1e-9 of the largest flow) or other
// enthalpy (beyond 1e-6 of the largest enthalpy flow) than it took in.
void ExpectForkPassesOnWhatItTakesIn(CSimuConnDevice& fork, int tick);
// The same for the moles of every component alone.
void ExpectForkPassesOnEveryComponent(CSimuConnDevice& fork, int tick);
