#pragma once

#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <utility>
#include <vector>

// What a holder contains, comparable as a whole: its phases with their
// fractions, then each phase composition's materials (100 x phase + ID)
// with their values.
inline std::vector<std::pair<double, double>> HolderContents(CSimuMixPhaseMaterialHolder& holder)
{
    std::vector<std::pair<double, double>> contents;
    for (const PhaseMaterialSet& entry : *holder.GetPhaseList())
        contents.emplace_back(entry.phase, entry.fraction);
    for (int phase = MATERIAL_PHASE_LIQUID; phase <= MATERIAL_PHASE_SOLID; ++phase) {
        for (const auto& [material, value] : *holder.GetPhaseComposition(phase))
            contents.emplace_back(100 * phase + material->GetID(), value);
    }
    return contents;
}
