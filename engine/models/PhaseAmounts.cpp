/*
 * Rewrites a holder's phase list as shares of the amounts above 0: 3 mol liquid, 1 mol gas and no
 * solid give 0.75 and 0.25. With nothing held, no division by the zero total is reached.
 */
#include "engine/models/PhaseAmounts.h"

#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <algorithm>

void ListPhaseAmounts(CSimuMixPhaseMaterialHolder& holder, double liquid, double gas, double solid)
{
    holder.GetPhaseList()->clear();
    const double total = std::max(liquid, 0.0) + std::max(gas, 0.0) + std::max(solid, 0.0);
    if (liquid > 0.0)
        holder.SetPhaseFraction(MATERIAL_PHASE_LIQUID, liquid / total);
    if (gas > 0.0)
        holder.SetPhaseFraction(MATERIAL_PHASE_GAS, gas / total);
    if (solid > 0.0)
        holder.SetPhaseFraction(MATERIAL_PHASE_SOLID, solid / total);
    holder.NormalizeMixPMaterialSet();
}
