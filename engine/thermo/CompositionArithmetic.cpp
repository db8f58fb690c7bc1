/*
 * Mixes compositions, draws moles out of them and normalises them. The mixing and taking functions
 * first build plain sums or amounts per material and normalise at the end, except
 * AddMaterialSetAmounts, which leaves the amounts as they are. The two taking functions add up the
 * moles before that last step, since it turns the amounts into fractions.
 */
#include "engine/thermo/CompositionArithmetic.h"

#include <algorithm>
#include <utility>
#include <vector>

MaterialSet AddMaterialSetAmounts(const MaterialSet& a, const MaterialSet& b, double amountA, double amountB)
{
    MaterialSet result;
    for (const auto& [material, value] : a) {
        // The entries of a come in map order, so each one belongs at the end and the hint saves
        // the search.
        result.emplace_hint(result.end(), material, std::max(0.0, amountA * value));
    }
    for (const auto& [material, value] : b) {
        // A material that only b has starts from 0 here. With 4 moles from a and amountB * value =
        // -5, the sum of -1 is stored as 0.
        double& mixed = result[material];
        mixed = std::max(0.0, mixed + amountB * value);
    }
    return result;
}

MaterialSet MixMaterialSet(MaterialSet a, MaterialSet b, double amountA, double amountB)
{
    MaterialSet result = AddMaterialSetAmounts(a, b, amountA, amountB);
    NormalizeMaterialFractions(&result);
    return result;
}

MaterialSet MixMaterialSetUnclamped(MaterialSet a, MaterialSet b, double amountA, double amountB)
{
    return MixMaterialSet(std::move(a), std::move(b), amountA, amountB);
}

TakenMoles TakeAtMostHeld(const MaterialSet& composition, double held, const MaterialSet& wanted, double moles)
{
    TakenMoles taken;
    for (const auto& [component, fraction] : wanted) {
        const auto there = composition.find(component);
        const double available = there == composition.end() ? 0.0 : there->second * held;
        // With 10 moles held at a fraction of 0.2, 2 are available; wanting 0.5 of 6 moles asks
        // for 3 and gets 2.
        const double amount = std::min(fraction * moles, available);
        taken.composition[component] = amount;
        taken.moles += amount;
    }
    taken.composition = GetNormalizedMaterialSet(std::move(taken.composition));
    return taken;
}

TakenMoles TakeSpreadOverHeld(const MaterialSet& composition, double held, const MaterialSet& wanted, double moles)
{
    struct Share {
        CSimuMaterial* component;
        double weight;
        double available;
        double amount = 0.0;
    };
    // Components that can still give more are in open; those that have given all they hold move to
    // shares.
    std::vector<Share> open;
    std::vector<Share> shares;
    for (const auto& [component, fraction] : wanted) {
        const auto there = composition.find(component);
        const double available = there == composition.end() ? 0.0 : std::max(0.0, there->second * held);
        if (available > 0.0 && fraction > 0.0)
            open.push_back({component, fraction, available});
    }
    // Each pass gives the rest out by weight; those it would give more than
    // they hold give all they hold and leave the next pass to the others.
    double rest = std::max(0.0, moles);
    // Wanting 10 moles at equal weights with 2 and 20 available: the first pass offers 5 each, so
    // the first component gives its 2 and 8 remain; the second pass takes 8 from the other. A pass
    // either shortens open or sets rest to 0, which ends the loop. The weights sum to more than 0
    // because only positive fractions were let into open.
    while (rest > 0.0 && !open.empty()) {
        double weights = 0.0;
        for (const Share& share : open)
            weights += share.weight;
        std::vector<Share> left;
        double given = 0.0;
        for (Share& share : open) {
            if (rest * share.weight / weights < share.available) {
                left.push_back(share);
                continue;
            }
            share.amount = share.available;
            given += share.amount;
            shares.push_back(share);
        }
        // Nobody ran out in this pass, so the shares computed from rest are final.
        if (left.size() == open.size()) {
            for (Share& share : left)
                share.amount = rest * share.weight / weights;
            // Setting given to rest itself makes the subtraction below exactly 0, with no rounding
            // remainder to start another pass.
            given = rest;
        }
        rest -= given;
        open = std::move(left);
    }
    // Components still open carry the amounts of the final pass, or their initial 0 when there was
    // nothing to give out.
    shares.insert(shares.end(), open.begin(), open.end());
    TakenMoles taken;
    for (const Share& share : shares) {
        taken.composition[share.component] = share.amount;
        taken.moles += share.amount;
    }
    taken.composition = GetNormalizedMaterialSet(std::move(taken.composition));
    return taken;
}

MaterialSet MixThreeMaterialSets(const MaterialSet& a, const MaterialSet& b, const MaterialSet& c, double wa, double wb,
                                 double wc)
{
    MaterialSet mixed;
    for (const auto& [set, weight] : {std::pair{&a, wa}, std::pair{&b, wb}, std::pair{&c, wc}})
        for (const auto& [material, value] : *set)
            mixed[material] += weight * value;
    // The floor comes after all three sets are added, so a negative contribution can still be
    // offset by a later one.
    for (auto& entry : mixed)
        entry.second = std::max(0.0, entry.second);
    return GetNormalizedMaterialSet(std::move(mixed));
}

void UpdateMaterialSet(MaterialSet* target, MaterialSet source)
{
    for (const auto& [material, value] : source)
        (*target)[material] = value;
    std::erase_if(*target, [&source](const auto& entry) { return !source.contains(entry.first); });
}

MaterialSet GetNormalizedMaterialSet(MaterialSet set)
{
    NormalizeMaterialFractions(&set);
    return set;
}

void NormalizePositiveMaterialSet(MaterialSet& set)
{
    // The negated test drops NaN as well as zero and negative values. If nothing is left, the
    // loops below do not run and the sum of 0 divides nothing.
    std::erase_if(set, [](const auto& entry) { return !(entry.second > 0.0); });
    double sum = 0.0;
    for (const auto& entry : set)
        sum += entry.second;
    for (auto& entry : set)
        entry.second /= sum;
}

MaterialSet GetNonZeroMaterialSet(MaterialSet set)
{
    std::erase_if(set, [](const auto& entry) { return entry.second == 0.0; });
    return set;
}
