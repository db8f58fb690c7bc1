/*
 * Finds the phase a heating medium's law should aim for from the device downstream, and the phase
 * state its outlet reports from what it carries.
 */
#include "engine/models/HeatingMediumOutlet.h"

#include "engine/core/SimuSink.h"

namespace equipment {

int PhaseBeyondOutlet(CSimuConnDevice* device, CSimuConnPoint* point)
{
    if (!device)
        return MATERIAL_PHASE_LIQUID;
    if (const auto* sink = dynamic_cast<const CSimuSink*>(device); sink && sink->FollowsArrivingPhase())
        return MATERIAL_PHASE_LIQUID;
    return device->PhaseState(point);
}

int StatedOutletPhase(const MixPMaterialSet& carried, int lawPhase)
{
    return carried.empty() ? lawPhase : GetMixPMaterialPhaseState(&carried);
}

} // namespace equipment
