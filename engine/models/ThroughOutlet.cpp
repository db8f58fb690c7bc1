#include "engine/models/ThroughOutlet.h"

#include "engine/core/SimuStream.h"

namespace equipment {

void PassContentsOn(CSimuStream& inlet, CSimuStream& outlet)
{
    outlet.SetPhaseState(inlet.PhaseState());
    outlet.SetMixPhaseMaterialSet(*inlet.MixPhaseMaterialSet());
}

} // namespace equipment
