/*
 * Registers the scrubber as a device type and gives it its own port places, leaving all other
 * behaviour to CSimuTriplet.
 */
#include "engine/flow/SimuVenturiScrubber.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/flow/FlowDeviceSupport.h"

IMPLEMENT_SERIAL(CSimuVenturiScrubber, CSimuTriplet, 0)

namespace {

const CSimuObjectTypeRegistration kVenturiScrubberRegistration(SIMUOBJECT_VENTURI_SCRUBBER, SimuObjectKind::Device,
                                                               &CreateSimuObject<CSimuVenturiScrubber>);

} // namespace

CSimuVenturiScrubber::CSimuVenturiScrubber() : CSimuTriplet("文丘里洗涤器") {}

CSimuVenturiScrubber::CSimuVenturiScrubber(DWORD id) : CSimuTriplet(id, "文丘里洗涤器") {}

void CSimuVenturiScrubber::CreateDefaultComponent()
{
    // The last argument is the direction, 1 for an inlet and -1 for the outlet; the first inlet
    // sits just outside the left edge.
    flow::AddDefaultPort(*this, -0.01, 0.86, 1);
    flow::AddDefaultPort(*this, 0.8, 0.92, 1);
    flow::AddDefaultPort(*this, 0.8, 0.0, -1);
}
