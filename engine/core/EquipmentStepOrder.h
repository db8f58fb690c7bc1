#pragma once

// The order in which the devices that step themselves take their steps, so
// that whatever a device writes into the lines it passes material through
// (an exchanger's outlets, a cooler's heating side, a steam generator's
// medium) reaches every device behind it in the same tick: a device steps
// after the forks and pass-through devices before it on each of its inlet
// lines, and a fork, stepping, hands on again what flows into it then. Any
// other device gives its outlet lines their contents before the devices
// step (a holder what they took from it when the tick began, a device that
// drives its lines among the forks' passes), so nothing behind it waits for
// its step, and a recycle through a holder is no loop of the order.
// Otherwise the devices keep the
// order they registered in; those in a loop of forks and pass-through
// devices alone keep it among themselves.

#include "engine/core/StreamLineBuilder.h"

#include <deque>
#include <vector>

class CSimuConnDevice;
class CSimuStreamLine;

struct EquipmentStep {
    CSimuConnDevice* device;
    // The lines that pass through the device: after its step each hands
    // what the device wrote into its outlet stream on to the objects after
    // it.
    std::vector<CSimuStreamLine*> throughLines;
};

// The main equipment (in registration order) in the order it steps over
// those lines.
std::vector<EquipmentStep> OrderEquipmentSteps(const std::deque<CSimuConnDevice*>& mainEquipment,
                                               const StreamLineList& lines);
