/*
 * Rates a stream against a constant-temperature side, finds the pressure upstream of it and passes
 * the resulting heat on to the outlet.
 */
#include "engine/models/heattransfer/CoolantSide.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/ThroughOutlet.h"

#include <cmath>

namespace equipment {

double CoolantDuty(double ua, CSimuStream& inlet, double hotTemperature)
{
    const double c = CapacityRateBetween(inlet, inlet.Temperature(), hotTemperature);
    // Without capacity rate the division is skipped, and the factor c below makes the duty zero.
    // With ua 1000 and c 500, NTU is 2 and about 86% of the largest duty passes.
    const double ntu = c == 0.0 ? 0.0 : ua / c;
    return (1.0 - std::exp(-ntu)) * c * (hotTemperature - inlet.Temperature());
}

double UpstreamPressure(CSimuStream& stream)
{
    CSimuConnPoint* from = stream.GetFromConnPoint();
    CSimuConnDevice* device = from ? from->GetOwner() : nullptr;
    return device ? device->Pressure(from) : kDefaultPressure;
}

void HeatCoolantOutlet(CSimuStream& inlet, CSimuStream& outlet, double duty)
{
    outlet.SetTemperature(TemperatureAfterHeat(inlet, duty));
    PassContentsOn(inlet, outlet);
}

} // namespace equipment
