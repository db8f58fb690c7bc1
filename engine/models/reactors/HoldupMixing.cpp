/*
 * Keeps a holdup in moles while flows enter or leave it, then returns it to fractions; PhaseFlows
 * builds the flow list from phases.
 */
#include "engine/models/reactors/HoldupMixing.h"

#include "engine/models/EquipmentConstants.h"

#include <algorithm>
#include <cmath>

void MixFlowsIntoHoldup(MaterialSet& composition, double& moles, std::span<const CompositionFlow> flows)
{
    const bool empty = std::fabs(moles) < equipment::kNegligible;
    for (auto& [material, value] : composition)
        value = empty ? 0.0 : value * moles;
    if (empty)
        moles = 0.0;
    for (const CompositionFlow& flow : flows) {
        if (!flow.composition)
            continue;
        for (const auto& [material, fraction] : *flow.composition) {
            double& amount = composition[material];
            // The clamp acts per flow, so order matters: 1 mol held ends at 2 after -2 then +2.
            amount = std::max(0.0, amount + fraction * flow.moles);
        }
        moles += flow.moles;
    }
    NormalizeMaterialFractions(&composition);
}

std::vector<CompositionFlow> PhaseFlows(const MixPMaterialSet& phases, double moles)
{
    std::vector<CompositionFlow> flows;
    // Each flow points at the phase's own composition, which must outlive the list.
    for (const PhaseMaterialSet& phase : phases)
        if (phase.fraction != 0.0)
            flows.push_back({phase.composition, phase.fraction * moles});
    return flows;
}
