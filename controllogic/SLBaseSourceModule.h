#pragma once

// CSLBaseSourceModule: the base of the blocks that start a diagram's
// signals (data source, random signal, time function): the solver computes
// them first in every tick.

#include "controllogic/SLBaseModule.h"

class CSLBaseSourceModule : public CSLBaseModule {
public:
    CSLBaseSourceModule() : CSLBaseModule(SL_KIND_SOURCE) {}

protected:
    // Every link on the block's output ports is an output. Throws for a
    // link on a port of another direction: a source has no inputs.
    void CollectSourceOutputs();
};
