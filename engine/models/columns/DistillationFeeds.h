#pragma once

// What a distillation tray or pool takes in during one step: the moles,
// composition and enthalpy of one phase over its feed streams, and the split
// of a gas into the components that condense and those that never do.

#include "engine/thermo/MaterialSet.h"

#include <span>

class CSimuStream;

struct PhaseFeed {
    double moles = 0.0;
    MaterialSet composition;
    double enthalpy = 0.0; // J, of the moles at their streams' temperatures
};

// Over the streams, passing over null ones, `skipped`, and those whose
// |mole flow| is below 1e-10: flow x dt x the stream's share of the phase
// each, with its composition of the phase mixed in and its enthalpy of the
// phase at its temperature added.
PhaseFeed GatherPhaseFeed(std::span<CSimuStream* const> streams, MaterialPhaseState phase, double dt,
                          const CSimuStream* skipped = nullptr);

// Whether the component (by ID) is one of the list's.
bool IsNonCondensable(const CSimuMaterial* component, const MaterialList& nonCondensables);

// What of the liquid fed cannot stay liquid at T (C)
// (CSimuMaterial::CannotStayLiquid) joins the gas fed as it is, its heat as a liquid at T
// going with it; false when the liquid holds none of it.
bool RaiseWhatCannotStayLiquid(PhaseFeed& liquid, PhaseFeed& gas, double T);

struct CondensableSplit {
    // The share of the gas that never condenses, within [0, 1]; exactly 1
    // when no component of the gas condenses.
    double nonCondensableShare = 0.0;
    MaterialSet nonCondensable; // normalised
    MaterialSet condensable;    // normalised
};
// The listed components never condense, nor does one that does not
// condense at T (C) and P (Pa) (CSimuMaterial::CondensesAt).
CondensableSplit SplitNonCondensables(const MaterialSet& gas, const MaterialList& nonCondensables, double T, double P);
