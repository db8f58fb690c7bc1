#pragma once

// What a device passes through from an inlet to its partner outlet (an
// exchanger's sides, a cooler's heating stream, a steam generator's medium,
// a reactor's or gasifier's coolant) leaves as it came, but for the
// temperature the device's law gives it.

class CSimuStream;

namespace equipment {

// The outlet takes the inlet's phase state and composition. A device writes
// them in every step it passes anything: the line after it hands on what
// its outlet holds, which would otherwise keep what it held first.
void PassContentsOn(CSimuStream& inlet, CSimuStream& outlet);

// The temperature (C) at which what passes from the inlet leaves having
// taken `heat` (W; given up where negative): the one at which its molar
// enthalpy, in the phases it carries, is heat / flow above the inlet's, so
// that the side takes exactly the heat its law moves. The inlet's
// temperature without flow; where no temperature holds that enthalpy, the
// heat's step along the inlet's heat capacity (which is its enthalpy's
// slope), none without one.
double TemperatureAfterHeat(const CSimuStream& inlet, double heat);

// The heat-capacity rate (W/K) of what passes from the inlet over the span
// of temperatures from `from` to `to` (C): its flow x its enthalpy's rise
// over the span / the span, so that a law rating a duty by it over that
// span never moves the side's enthalpy past the span's end; its flow x its
// heat capacity at `from` where the span is below a thousandth of a kelvin.
double CapacityRateBetween(const CSimuStream& inlet, double from, double to);

} // namespace equipment
