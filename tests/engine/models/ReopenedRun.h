#pragma once

// A running plant saved and reopened: the reopened run must step on exactly
// as the run that went on.

#include "platform/afx/AfxTypes.h"

#include <functional>
#include <string>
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

// Where two saved engines first differ: the first device, stream or line
// (in the order the record keeps them) whose record differs, by caption
// and ID, the byte at which it does and the two records' lengths; empty
// when the saves are equal.
std::string FirstDifferingRecord(const std::vector<BYTE>& expected, const std::vector<BYTE>& actual);
