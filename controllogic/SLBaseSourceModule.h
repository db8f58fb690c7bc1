#pragma once

// CSLBaseSourceModule: the base of the blocks that start a diagram's
// signals (data source, random signal, time function): the solver computes
// them first in every tick.

#include "controllogic/SLBaseModule.h"

class CSLBaseSourceModule : public CSLBaseModule {
public:
    CSLBaseSourceModule() : CSLBaseModule(SL_KIND_SOURCE) {}
};
