#pragma once

// The signal of one link of the operation network: true once the step or
// gate at its start says so. The rule diagram's link shape owns it.

#include "platform/afx/Object.h"

class COpeartionLink : public CObject {
public:
    // Sets the signal to false; returns true.
    bool ResetSignal();

    bool signal = false;
};
