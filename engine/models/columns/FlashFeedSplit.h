#pragma once

// What the feeds of a flash section bring in one step: their liquid, and
// their gas split component by component by the separation efficiencies
// into the share that separates and the rest.

#include "engine/thermo/MaterialSet.h"

class CSimuStream;

struct FlashFeedSplit {
    MaterialSet separated;
    MaterialSet passing;
    MaterialSet liquid;
    double separatedMoles = 0.0;
    double passingMoles = 0.0;
    double liquidMoles = 0.0;

    // Adds the feed's mole flow, taken as the amount of the step. The
    // efficiencies are fractions taken within [0, 1]; a component fed
    // without one gains an entry of 0.
    void Add(const CSimuStream& feed, MaterialSet& efficiencies);
    // The separated and the passing gas as fractions.
    void Normalise();
};
