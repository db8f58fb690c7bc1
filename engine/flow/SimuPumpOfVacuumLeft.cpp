/*
 * Registers a vacuum pump with mirrored ports; head, properties and archive layout are inherited
 * from CSimuPumpOfVacuum.
 */
#include "engine/flow/SimuPumpOfVacuumLeft.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"

IMPLEMENT_SERIAL(CSimuPumpOfVacuumLeft, CSimuPumpOfVacuum, 0)

namespace {

const CSimuObjectTypeRegistration kPumpOfVacuumLeftRegistration(SIMUOBJECT_PUMP_OF_VACUUM_LEFT, SimuObjectKind::Device,
                                                                &CreateSimuObject<CSimuPumpOfVacuumLeft>);

} // namespace

void CSimuPumpOfVacuumLeft::CreateDefaultComponent()
{
    // Only the x values differ from the parent's; the outlet stays the first point.
    AddPorts(1.0, 0.8, -1, 0.0, 0.3, 1);
}
