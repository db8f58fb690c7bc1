#pragma once

// A device that keeps, from tick to tick, a record of what reaches it (a
// limit that a hotter feed raises). Within a tick it meets many trial
// inflows (the forks' passes, a recycle loop's rounds and the jumps to
// where they lead), of which the tick keeps only the last, so its record
// follows the inflow the tick ends with, from where the record stood as the
// tick began: the engine tells it when a tick begins.
class CSimuTickRecord {
public:
    virtual ~CSimuTickRecord() = default;

    virtual void BeginTick() = 0;
};
