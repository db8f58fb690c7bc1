#include "engine/core/CompositionFollower.h"

#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

CCompositionFollower::Layout CCompositionFollower::LayoutOf(CSimuMixPhaseMaterialHolder& holder)
{
    Layout layout;
    const MixPMaterialSet& phases = *holder.GetPhaseList();
    layout.phaseCount = phases.size();
    for (std::size_t n = 0; n < phases.size() && n < layout.phases.size(); ++n)
        layout.phases[n] = phases[n].phase;
    for (int phase = MATERIAL_PHASE_LIQUID; phase <= MATERIAL_PHASE_SOLID; ++phase)
        layout.entries[static_cast<std::size_t>(phase)] = holder.GetPhaseComposition(phase)->size();
    return layout;
}

void CCompositionFollower::Follow(CSimuMixPhaseMaterialHolder& holder, const MixPMaterialSet* source,
                                  CSimuProperty* composition)
{
    if (m_inStep && holder.UpdateMixPMaterialSetValues(source))
        return;
    const Layout before = LayoutOf(holder);
    holder.UpdateMixPMaterialSet(source);
    if (m_inStep && LayoutOf(holder) == before)
        return;
    holder.DoRegisterMixPCompostion(composition);
    m_inStep = true;
}
