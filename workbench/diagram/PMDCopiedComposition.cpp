/*
 * Carries phase contents between component banks by replacing material pointers with captions on
 * the way out and looking those captions up in the target bank on the way in.
 */
#include "workbench/diagram/PMDCopiedComposition.h"

#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

void CPMDCopiedComposition::TakeFrom(CSimuMixPhaseMaterialHolder& holder)
{
    m_phases.clear();
    for (const PhaseMaterialSet& entry : *holder.GetPhaseList()) {
        if (entry.composition == nullptr)
            continue;
        Phase phase{entry.phase, entry.fraction, {}};
        for (const auto& [material, value] : *entry.composition)
            phase.components.emplace_back(material->GetCaption(), value);
        m_phases.push_back(std::move(phase));
    }
    holder.ClearMixPMaterialSet();
}

void CPMDCopiedComposition::PutInto(CSimuMixPhaseMaterialHolder& holder, const CSimuMaterialBank* bank,
                                    const MixPMaterialSet* own) const
{
    holder.ClearMixPMaterialSet();
    for (const Phase& phase : m_phases) {
        MaterialSet found;
        for (const auto& [name, value] : phase.components) {
            // Two names that resolve to one material share an entry, so the later value replaces
            // the earlier one.
            if (CSimuMaterial* material = bank != nullptr ? bank->GetMaterialByName(name) : nullptr)
                found[material] = value;
        }
        if (!found.empty())
            holder.SetPhaseMaterialSet(&found, phase.fraction, static_cast<MaterialPhaseState>(phase.phase));
    }
    // Also reached when nothing was copied or when bank is null, since no lookup can succeed then.
    if (holder.GetPhaseList()->empty() && own != nullptr)
        holder.SetMixPMaterialSet(own);
}
