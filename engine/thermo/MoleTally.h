#pragma once

// Tallies of moles per component, for the material accounts of devices and
// plants: compositions (mole fractions) held in amounts are added up entry
// by entry.

#include "engine/thermo/MaterialSet.h"

// Adds moles of the composition, component by component.
void TallyMoles(MaterialSet& tally, const MaterialSet& composition, double moles);
// Adds moles of a mixed-phase contents: each listed phase holds its
// fraction of the moles in its composition.
void TallyMoles(MaterialSet& tally, const MixPMaterialSet& phases, double moles);
