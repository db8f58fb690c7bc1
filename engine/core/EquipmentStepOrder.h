#pragma once

// The order in which the devices that step themselves take their steps, so
// that whatever a device writes into the lines it passes material through
// (an exchanger's outlets, a cooler's heating side, a steam generator's
// medium) reaches every device behind it in the same tick: a device steps
// after the forks and pass-through devices before it on each of its inlet
// lines, and a fork, stepping, hands on again what flows into it then, as
// does a device that drives lines of its own into them. Any other device
// gives its outlet lines their contents before the devices step (a holder
// what they took from it when the tick began), so nothing behind it waits
// for its step, and a recycle through a holder is no loop of the order.
// A loop of forks and pass-through devices alone (a recycle without holdup)
// steps as one: after every device and loop before it, before every device
// behind it, its devices in the order the flow enters and goes round it,
// whatever order they were added in: where the flow enters it at several
// devices, from the first behind its way out. Devices that do not feed one another
// keep the order they registered in.

#include "engine/core/StreamLineBuilder.h"

#include <cstddef>
#include <deque>
#include <vector>

class CSimuConnDevice;
class CSimuLineDriver;
class CSimuStreamLine;

struct EquipmentStep {
    CSimuConnDevice* device;
    // The lines that pass through the device: after its step each hands
    // what the device wrote into its outlet stream on to the objects after
    // it.
    std::vector<CSimuStreamLine*> throughLines;
    // The device as one that drives lines of its own, else null: it hands
    // them on again before its step.
    CSimuLineDriver* driver = nullptr;
    // On the first step of a loop of forks and pass-through devices: how
    // many steps, from this one on, the loop's devices take (0 elsewhere).
    std::size_t loopSteps = 0;
};

// A driver's lines handed on again, the device's step, then every line
// through it hands on what the device
// wrote into its outlet stream: the valves, pumps and pipes after the
// device on its line would otherwise keep what the line handed them when
// the tick's flows were computed (a source hands its line on again in its
// own step, but it may step before the device; a fork always does).
void TakeEquipmentStep(const EquipmentStep& step, double dt);

// The main equipment (in registration order) in the order it steps over
// those lines.
std::vector<EquipmentStep> OrderEquipmentSteps(const std::deque<CSimuConnDevice*>& mainEquipment,
                                               const StreamLineList& lines);
