/*
 * Rebinds a vessel's two composition properties only when a fingerprint of its phases and
 * component counts differs from that of the last binding. Counts cannot tell one component swapped
 * for another, so after a reset the owner has to call Invalidate before the next Publish.
 */
#include "engine/models/HolderCompositionPublisher.h"

#include "engine/core/SimuConnDevice.h"

void CHolderCompositionPublisher::Publish(CSimuConnDevice& device, CSimuProperty* contents, CSimuProperty* gas,
                                          MaterialSet* gasComposition)
{
    const Layout layout = LayoutOf(device, *gasComposition);
    if (m_published && layout == m_layout)
        return;
    device.DoRegisterMixPCompostion(contents);
    device.DoRegisterCompostion(gas, gasComposition);
    m_layout = layout;
    m_published = true;
}

CHolderCompositionPublisher::Layout CHolderCompositionPublisher::LayoutOf(const CSimuConnDevice& device,
                                                                          const MaterialSet& gasComposition)
{
    std::size_t listedPhases = 0;
    // One bit per phase makes the list's order irrelevant: phases numbered 0 and 2 give 1 + 4 = 5.
    for (const PhaseMaterialSet& entry : *device.GetPhaseList())
        listedPhases |= std::size_t{1} << entry.phase;
    return {listedPhases, device.GetPhaseComposition(MATERIAL_PHASE_LIQUID)->size(),
            device.GetPhaseComposition(MATERIAL_PHASE_GAS)->size(),
            device.GetPhaseComposition(MATERIAL_PHASE_SOLID)->size(), gasComposition.size()};
}
