#pragma once

// The cooling surfaces of the reactors: a coolant of capacity rate C (W/C)
// takes the share e = r / (1 + r), r = U A / C, kept within [0, 1], of the
// most it could take.

namespace reactor_cooling {

// 0 for a capacity rate within 1e-10 of 0 or not finite, and for a share
// that is not a number.
double Effectiveness(double ua, double capacityRate);

} // namespace reactor_cooling
