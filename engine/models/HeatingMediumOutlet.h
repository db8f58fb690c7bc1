#pragma once

// What a heating medium's outlet (a tank's coil, a reboiler's steam side)
// reads of the device it leads to, and the phase state it gives: the law
// takes the medium to that device's phase, but the outlet states the phases
// the medium leaves in (steam that passes as it came is gas, steam that
// condenses in part liquid and gas).

#include "engine/thermo/MaterialSet.h"

class CSimuConnDevice;
class CSimuConnPoint;

namespace equipment {

// The phase the device at the outlet's far end answers at that point (null:
// the device's own); liquid without a device. A sink that takes on the
// phase of what arrives has none of its own and counts as no device: it
// would hand back the phase the outlet stated last, and a stated gas would
// have the law pass the steam on as gas for good.
int PhaseBeyondOutlet(CSimuConnDevice* device, CSimuConnPoint* point);

// The phase state of an outlet carrying those phases: theirs, or the law's
// phase when it carries nothing.
int StatedOutletPhase(const MixPMaterialSet& carried, int lawPhase);

} // namespace equipment
