/*
 * Keeps the running account of discarded moles per component, with all counting paths adding to
 * the one tally m_droppedMoles.
 */
#include "engine/core/SimuMaterialHoldup.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/MoleTally.h"

void CSimuMaterialHoldup::LimitOutflows(double) {}

void CSimuMaterialHoldup::CountDropped(const MaterialSet& composition, double moles)
{
    TallyMoles(m_droppedMoles, composition, moles);
}

void CSimuMaterialHoldup::CountDropped(const MixPMaterialSet& phases, double moles)
{
    TallyMoles(m_droppedMoles, phases, moles);
}

void CSimuMaterialHoldup::CountedReset(const std::function<void()>& reset)
{
    MaterialSet before;
    AddHeldMoles(before);
    reset();
    // The held tally is already in moles, hence the factor 1.0. With 5 mol before and 2 after, +5
    // and -2 leave 3 dropped.
    CountDropped(before, 1.0);
    MaterialSet after;
    AddHeldMoles(after);
    CountDropped(after, -1.0);
}

void CSimuMaterialHoldup::CountCarriedDropped(CSimuConnDevice& device, double dt)
{
    // The direction's sign makes inflow add and outflow subtract; points without a stream are
    // skipped.
    for (CSimuConnPoint* point : device.GetConnPointList())
        if (const CSimuStream* stream = point->GetLinkStream())
            TallyMoles(m_droppedMoles, *stream->GetPhaseList(), point->GetStreamDirection() * stream->MoleFlow() * dt);
}

void CSimuMaterialHoldup::CountedResetStep(CSimuConnDevice& device, double dt, const std::function<void()>& reset)
{
    // Counted first, while the streams are still as the step found them.
    CountCarriedDropped(device, dt);
    CountedReset(reset);
}
