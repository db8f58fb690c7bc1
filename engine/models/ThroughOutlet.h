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

} // namespace equipment
