/*
 * Sums the feeds of a flash section into separated gas, passing gas and liquid. Add is called once
 * per feed, and Normalise once after the last.
 */
#include "engine/models/columns/FlashFeedSplit.h"

#include "engine/core/SimuStream.h"
#include "engine/thermo/CompositionArithmetic.h"

#include <algorithm>

void FlashFeedSplit::Add(const CSimuStream& feed, MaterialSet& efficiencies)
{
    const double flow = feed.MoleFlow();
    const double gasMoles = flow * feed.GetPhaseFraction(MATERIAL_PHASE_GAS);
    for (const auto& [component, fraction] : *feed.GetPhaseComposition(MATERIAL_PHASE_GAS)) {
        // The lookup inserts a missing component at 0, so all its gas passes. With 10 moles of
        // gas, a fraction of 0.5 and an efficiency of 0.8, 4 moles separate and 1 passes.
        const double share = std::clamp(efficiencies[component], 0.0, 1.0);
        const double moles = fraction * gasMoles;
        if (share > 0.0) {
            separated[component] += moles * share;
            separatedMoles += moles * share;
        }
        if (share < 1.0) {
            passing[component] += moles * (1.0 - share);
            passingMoles += moles * (1.0 - share);
        }
    }
    const double liquidFed = flow * feed.GetPhaseFraction(MATERIAL_PHASE_LIQUID);
    liquid = MixMaterialSet(std::move(liquid), *feed.GetPhaseComposition(MATERIAL_PHASE_LIQUID), liquidMoles,
                            liquidFed);
    liquidMoles += liquidFed;
}

void FlashFeedSplit::Normalise()
{
    // Until now both sets hold moles; a later Add would mix moles into fractions.
    separated = GetNormalizedMaterialSet(std::move(separated));
    passing = GetNormalizedMaterialSet(std::move(passing));
}
