/*
 * Collects what feed streams bring in one phase and sorts components by whether they can stay in
 * that phase. Gathered feeds hold moles, mole fractions and total enthalpy, and the three must
 * change together. Moving unstable liquid into the gas feed works on two such feeds, while the
 * condensable split reads a gas composition only.
 */
#include "engine/models/columns/DistillationFeeds.h"

#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/LiquidRange.h"
#include "engine/thermo/MaterialAmounts.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"

#include <algorithm>
#include <cmath>

PhaseFeed GatherPhaseFeed(std::span<CSimuStream* const> streams, MaterialPhaseState phase, double dt,
                          const CSimuStream* skipped)
{
    PhaseFeed feed;
    for (CSimuStream* stream : streams) {
        if (stream == nullptr || stream == skipped || std::fabs(stream->MoleFlow()) < equipment::kNegligible)
            continue;
        // A flow of 10 over a dt of 0.5 with a phase share of 0.4 brings 2 moles.
        const double amount = stream->MoleFlow() * dt * stream->GetPhaseFraction(phase);
        if (amount == 0.0)
            continue; // mixing in nothing would only list the stream's components at 0
        const MaterialSet* fed = stream->GetPhaseComposition(phase);
        feed.enthalpy += GetPhaseEnthalpy(stream->Temperature(), phase, fed) * amount;
        // The mixing weighs the old composition by feed.moles, so the total may be raised only
        // afterwards.
        feed.composition = MixMaterialSet(std::move(feed.composition), *fed, feed.moles, amount);
        feed.moles += amount;
    }
    return feed;
}

bool IsNonCondensable(const CSimuMaterial* component, const MaterialList& nonCondensables)
{
    // Components are compared by ID, not by address, and null list entries are passed over.
    return std::ranges::any_of(nonCondensables, [component](const CSimuMaterial* listed) {
        return listed != nullptr && listed->GetID() == component->GetID();
    });
}

bool RaiseWhatCannotStayLiquid(PhaseFeed& liquid, PhaseFeed& gas, double T)
{
    const PartOfPhase rising = WhatCannotStayLiquid(liquid.composition, T);
    if (!(rising.share > 0.0) || !(liquid.moles > 0.0))
        return false;
    CMaterialAmounts staying(liquid.composition, liquid.moles);
    CMaterialAmounts risen(gas.composition, gas.moles);
    // The heat below is taken from the moles MoveTo reports as moved, not from the amount asked
    // for. With 10 moles of liquid and a share of 0.2, 2 moles are asked for.
    const double moles = staying.MoveTo(risen, rising.composition, liquid.moles * rising.share);
    const double heat = GetMaterialSetLiquidEnthalpy(&rising.composition, T) * moles;
    liquid.moles = staying.Total();
    liquid.composition = staying.Composition();
    // The same heat leaves one feed and enters the other, so the sum of both enthalpies is
    // unchanged.
    liquid.enthalpy -= heat;
    gas.moles = risen.Total();
    gas.composition = risen.Composition();
    gas.enthalpy += heat;
    return true;
}

CondensableSplit SplitNonCondensables(const MaterialSet& gas, const MaterialList& nonCondensables, double T, double P)
{
    CondensableSplit split;
    double share = 0.0;
    for (const auto& [component, fraction] : gas) {
        if (IsNonCondensable(component, nonCondensables) || !component->CondensesAt(T, P)) {
            split.nonCondensable[component] = fraction;
            // The share is summed from the original fractions, because normalising the two sets
            // below loses their proportion to each other.
            share += fraction;
        } else {
            split.condensable[component] = fraction;
        }
    }
    split.nonCondensable = GetNormalizedMaterialSet(std::move(split.nonCondensable));
    split.condensable = GetNormalizedMaterialSet(std::move(split.condensable));
    const bool condensing = std::ranges::any_of(split.condensable, [](const auto& entry) { return entry.second > 0.0; });
    // Without a condensable component above 0 the share is set outright, so rounding in the sum
    // cannot leave it just below 1; an empty gas gives 0.
    split.nonCondensableShare = condensing ? std::clamp(share, 0.0, 1.0) : (split.nonCondensable.empty() ? 0.0 : 1.0);
    return split;
}
