#pragma once

// What a feed brings a holder of liquid in a step (its flow counted as the
// step's moles): the liquid it carries, less every component that cannot
// stay liquid at the holder's temperature, and the rest, its
// gas with those components, which the holder keeps in its gas space or
// lets out at its gas outlet or vent. So nothing fed is lost, and no gas
// names a liquid's temperature through a liquid law far past its range.
// Solids are neither. A feed flowing back out is read as its liquid.

#include "engine/thermo/MaterialSet.h"

class CSimuStream;

struct LiquidFeed {
    MaterialSet liquid; // mole fractions
    double liquidMoles = 0.0;
    double liquidMass = 0.0; // kg: the stream's mass flow, the liquid's share of it
    MaterialSet gas;
    double gasMoles = 0.0;
    double temperature = 20.0; // degrees C, the stream's
};

// Nothing without a stream.
LiquidFeed SplitLiquidFeed(CSimuStream* stream, double temperature);
