/*
 * Splits a feed into what joins a holder's liquid and what goes to its gas. For an inflow the
 * phase fractions divide the moles, then components that cannot stay liquid move to the gas, and
 * the liquid's mass is worked out last because it depends on the final split.
 */
#include "engine/models/LiquidFeed.h"

#include "engine/core/SimuStream.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"

#include <algorithm>

LiquidFeed SplitLiquidFeed(CSimuStream* stream, double temperature)
{
    LiquidFeed feed;
    if (!stream)
        return feed;
    feed.temperature = stream->Temperature();
    const MaterialSet& carried = *stream->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    const double flow = stream->MoleFlow();
    // A zero or outward flow ends here: liquidMoles keeps the flow's sign and the gas part stays
    // empty.
    if (!(flow > 0.0)) {
        feed.liquid = carried;
        feed.liquidMoles = flow;
        feed.liquidMass = stream->MassFlow();
        return feed;
    }
    const double liquidMoles = stream->GetPhaseFraction(MATERIAL_PHASE_LIQUID) * flow;
    feed.liquid = carried;
    feed.liquidMoles = liquidMoles;
    feed.gas = *stream->GetPhaseComposition(MATERIAL_PHASE_GAS);
    feed.gasMoles = stream->GetPhaseFraction(MATERIAL_PHASE_GAS) * flow;
    const auto isGas = [&](const auto& entry) { return entry.first->CannotStayLiquid(temperature); };
    // Unless a component is set aside, each part is the stream's to the bit.
    if (std::any_of(carried.begin(), carried.end(),
                    [&](const auto& entry) { return entry.second > 0.0 && isGas(entry); })) {
        // The gas side starts from the stream's own gas and the liquid side from nothing. Of 10
        // mol of liquid with a 0.1 fraction set aside, 1 mol joins the gas and 9 stay.
        CMaterialAmounts liquid;
        CMaterialAmounts gas(feed.gas, feed.gasMoles);
        for (const auto& entry : carried)
            (isGas(entry) ? gas : liquid).Exchange({{entry.first, 1.0}}, entry.second * liquidMoles);
        feed.liquid = liquid.Composition();
        feed.liquidMoles = liquid.Total();
        feed.gas = gas.Composition();
        feed.gasMoles = gas.Total();
    }
    double streamMass = 0.0;
    for (const PhaseMaterialSet& entry : *stream->GetPhaseList())
        streamMass += entry.fraction * flow * GetMaterialSetMolecularWeight(entry.composition);
    const double liquidMass = feed.liquidMoles * GetMaterialSetMolecularWeight(&feed.liquid);
    // Molecular weights serve only as a ratio, so their unit cancels and the result stays in the
    // stream's own mass unit. Solids count in streamMass, which keeps their share out of the
    // liquid's.
    feed.liquidMass = streamMass > 0.0 ? stream->MassFlow() * (liquidMass / streamMass) : 0.0;
    return feed;
}
