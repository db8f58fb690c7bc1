/*
 * Adds moles to running totals per component; the phase overload gives each phase its share and
 * leaves the adding to the composition overload.
 */
#include "engine/thermo/MoleTally.h"

void TallyMoles(MaterialSet& tally, const MaterialSet& composition, double moles)
{
    // Zero moles must not create empty entries.
    if (moles == 0.0)
        return;
    for (const auto& [material, fraction] : composition)
        tally[material] += fraction * moles;
}

void TallyMoles(MaterialSet& tally, const MixPMaterialSet& phases, double moles)
{
    for (const PhaseMaterialSet& phase : phases)
        if (phase.composition)
            TallyMoles(tally, *phase.composition, phase.fraction * moles);
}
