#pragma once

// A device that writes some of its lines itself from what reaches it in the
// tick (a condenser's draw-offs, a tank's steam coil, a flash section's
// separated gas): the lines are switched off, so that their own flow
// calculation leaves them alone. The engine has it write them among the
// forks' passes, before any device steps, so that every fork and every
// device reads in a tick what the device sends in it, whatever the order
// they were made in. What reaches the device through another device that
// writes its outlet in its own step (an exchanger's side, a coolant) is
// only known once that device stepped: the passes saw its outlet of the
// last tick. So the device steps after it, hands its driven lines on again
// from what reaches it then, at the flows the passes settled, and
// everything behind those lines steps after it; the device's step then
// takes what those lines carry.

#include "engine/core/SimuStreamFork.h"

class CSimuConnPoint;

class CSimuLineDriver {
public:
    virtual ~CSimuLineDriver() = default;

    // Whether the device hands the line that starts at that point on again
    // before its step (HandOnDrivenLines): a line it drives from what
    // reaches it, so that whatever that line leads to steps after it. None
    // by default: a device that drives its lines from its own state alone
    // steps as a holder does, where its other lines place it.
    virtual bool HandsOnAgainFrom(CSimuConnPoint* point);

    // Once per tick (dt seconds), after the lines computed their flows and
    // before any fork passes them on: what the driven lines need first (a
    // pending reset, a line the device computes against a state of its
    // own). Nothing by default.
    virtual void PrepareDrivenLines(double dt);
    // In every pass of the forks, before they pass on: the driven lines
    // from what the device's other lines carry now. While outflow follows
    // the inflow they carry what the device sends; once limited, a driven
    // line is never raised again, and one carrying less than the device
    // sends keeps it (what it refuses stays where it came from). True when
    // a flow changed.
    virtual bool DriveLines(ForkOutflow outflow, double dt) = 0;
    // Just before the device's step (and again in every round of a loop it
    // stands in): the driven lines carry, at the flows they carry, what the
    // device sends from what reaches it now. Nothing by default: lines
    // driven from the device's own state alone carry it already.
    virtual void HandOnDrivenLines(double dt);
};
