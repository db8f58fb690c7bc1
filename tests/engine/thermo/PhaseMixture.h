#pragma once

// A mixture of phases of built-in components, for the tests of the enthalpy
// law and of the temperature it gives back.

#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/SimuMaterialBank.h"

#include <utility>
#include <vector>

constexpr auto kLiquid = MATERIAL_PHASE_LIQUID;
constexpr auto kGas = MATERIAL_PHASE_GAS;
constexpr auto kSolid = MATERIAL_PHASE_SOLID;

// One phase of a mixture: its phase, its components by ID and its share.
struct MixturePhase {
    MaterialPhaseState phase;
    std::vector<std::pair<UINT, double>> components;
    double share;
};

// The phases' compositions and the phase list over them.
class PhaseMixture {
public:
    PhaseMixture(CSimuMaterialBank* bank, const std::vector<MixturePhase>& parts)
    {
        m_sets.reserve(parts.size());
        for (const MixturePhase& part : parts) {
            MaterialSet set;
            for (const auto& [id, x] : part.components)
                set[bank->GetMaterialByID(id)] = x;
            m_sets.push_back(std::move(set));
            m_list.push_back({part.phase, &m_sets.back(), part.share});
        }
    }
    PhaseMixture(const PhaseMixture&) = delete;
    PhaseMixture& operator=(const PhaseMixture&) = delete;

    MixPMaterialSet* List() { return &m_list; }
    const MixPMaterialSet& Phases() const { return m_list; }
    MaterialSet* Composition(std::size_t phase) { return &m_sets[phase]; }

private:
    std::vector<MaterialSet> m_sets;
    MixPMaterialSet m_list;
};
