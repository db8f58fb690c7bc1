#pragma once

// The cooling or heating side of the condensers and the ammonia cooler: a
// stream passing from its inlet to its outlet exchanges heat with the
// device's contents with the effectiveness of a surface against a
// boiling or condensing (constant-temperature) side, e = 1 - exp(-NTU).

class CSimuStream;

namespace equipment {

// (1 - exp(-UA / C)) x C x (hot - the inlet's temperature), C the inlet's
// capacity rate between its temperature and hot (CapacityRateBetween), NTU
// 0 when C is 0; may be negative (a coolant hotter than the contents).
double CoolantDuty(double ua, CSimuStream& inlet, double hotTemperature);

// The pressure the device at the stream's from point answers there; the
// standard pressure without one.
double UpstreamPressure(CSimuStream& stream);

// The outlet takes the duty (W) into its enthalpy (TemperatureAfterHeat);
// it leaves as it came otherwise (PassContentsOn).
void HeatCoolantOutlet(CSimuStream& inlet, CSimuStream& outlet, double duty);

} // namespace equipment
