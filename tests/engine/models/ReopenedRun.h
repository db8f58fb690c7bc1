#pragma once

// A running plant saved and reopened: the reopened run must step on exactly
// as the run that went on.

#include "platform/afx/AfxTypes.h"

#include <functional>
#include <vector>

class CMarvoltSimuEngine;

// Saves the engine as it stands and steps it on that many ticks of 1 s;
// then reopens the save in a fresh engine (published in its turn, so that
// the components are its own) and steps that on as many: every tick must
// end in the bytes of the run that went on, its first one included. The
// engine published before is published again afterwards.
void ExpectReopenedRunStepsOnAsTheRunThatWentOn(CMarvoltSimuEngine& engine, int ticks);

// Loads the save into a fresh engine, initialised, and hands it to the
// check while it is published; the engine published before is published
// again afterwards, so that its run can go on.
void CheckReopened(const std::vector<BYTE>& saved, const std::function<void(CMarvoltSimuEngine& reopened)>& check);
