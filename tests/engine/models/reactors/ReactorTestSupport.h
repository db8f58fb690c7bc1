#pragma once

// Component ledgers for the reactor scenarios: what a reactor's ports
// carried in and out, tick by tick, against what it holds, so a test can
// tell a balance that closes from one that makes or loses material.

#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/SimuReaction.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The engine's dialogs with a scripted reaction dialog: the reactions shown
// are recorded, the answer is the script's, or Cancel without one.
class ScriptedReactionDialogs : public ScriptedEngineDialogs {
public:
    using ReactionRows = std::vector<std::unique_ptr<CSimuReaction>>;

    std::optional<ReactionRows> EditReactions(const std::vector<CSimuReaction*>& reactions) override
    {
        reactionsShown = reactions;
        if (!reactionsScript)
            return std::nullopt;
        return reactionsScript(reactions);
    }

    std::function<std::optional<ReactionRows>(const std::vector<CSimuReaction*>&)> reactionsScript;
    std::vector<CSimuReaction*> reactionsShown;
};

// Moles per component that entered and left.
struct ComponentLedger {
    MaterialSet fed;
    MaterialSet drawn;

    // That flow (mol per tick) of the composition entered (or left).
    static void Add(MaterialSet& to, const MaterialSet& composition, double moles)
    {
        for (const auto& [material, fraction] : composition)
            to[material] += fraction * moles;
    }
    // held now - held at the start - (fed - drawn), per component.
    MaterialSet Imbalance(const MaterialSet& heldAtStart, const MaterialSet& heldNow) const
    {
        MaterialSet imbalance;
        for (const MaterialSet* set : {&heldAtStart, &heldNow, &fed, &drawn})
            for (const auto& [material, value] : *set)
                imbalance[material] = 0.0;
        for (auto& [material, value] : imbalance) {
            // Named again: clang 14 cannot capture a structured binding.
            const auto of = [&key = material](const MaterialSet& set) {
                const auto found = set.find(key);
                return found == set.end() ? 0.0 : found->second;
            };
            value = of(heldNow) - of(heldAtStart) - of(fed) + of(drawn);
        }
        return imbalance;
    }
};

// Moles per component of a composition held in that amount.
inline MaterialSet Held(const MaterialSet& composition, double moles)
{
    MaterialSet held;
    ComponentLedger::Add(held, composition, moles);
    return held;
}

// Every imbalance is the component's coefficient times the extent (0 for
// components no reaction names), within tolerance x the scale of the
// flows.
inline void ExpectImbalances(const MaterialSet& imbalance, const std::map<CSimuMaterial*, double>& coefficients,
                             double extent, double scale)
{
    for (const auto& [material, value] : imbalance) {
        const auto found = coefficients.find(material);
        const double expected = found == coefficients.end() ? 0.0 : found->second * extent;
        EXPECT_NEAR(value, expected, 1e-9 * scale) << "material " << material->GetID();
    }
}
