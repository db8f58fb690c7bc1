#pragma once

// Outlets that together may carry off no more than a holdup holds: the
// lines they lead into are scaled down by one factor, before the devices
// step, so that everything on a line agrees on the smaller flow.

#include <span>

class CSimuConnPoint;
class CSimuStream;

// The lines of the streams at those points carry at most that many moles
// in dt seconds together.
void LimitOutletLines(std::span<CSimuConnPoint* const> outlets, double moles, double dt);
// The same over streams, leaving out the skipped one.
void LimitOutletStreams(std::span<CSimuStream* const> outlets, double moles, double dt,
                        const CSimuStream* skipped = nullptr);
