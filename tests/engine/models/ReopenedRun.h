#pragma once

// A running plant saved and reopened: the reopened run must step on exactly
// as the run that went on.

#include "platform/afx/AfxTypes.h"

#include <functional>
#include <string>
#include <vector>

class CMarvoltSimuEngine;
class CSoakControls;

// Saves the engine as it stands and steps it on that many ticks of 1 s;
// then reopens the save in a fresh engine (published in its turn, so that
// the components are its own) and steps that on as many: every tick must
// end in the bytes of the run that went on, its first one included. The
// engine published before is published again afterwards.
void ExpectReopenedRunStepsOnAsTheRunThatWentOn(CMarvoltSimuEngine& engine, int ticks);
// The same for a plant with its control loops, saved and reopened with it
// and stepped after it: the loops too must step on as those that went on.
void ExpectReopenedRunStepsOnAsTheRunThatWentOn(CMarvoltSimuEngine& engine, CSoakControls& controls, int ticks);

// The plant's bytes as saved: the engine's and its control loops'.
struct SavedPlant {
    std::vector<BYTE> engine;
    std::vector<BYTE> controls;

    bool operator==(const SavedPlant&) const = default;
};
SavedPlant Saved(CMarvoltSimuEngine& engine, CSoakControls& controls);
// Where two saved plants first differ: FirstDifferingRecord of their
// engines, or the control loops' records; empty when they are equal.
std::string FirstDifference(const SavedPlant& expected, const SavedPlant& actual);

// Loads the save into a fresh engine, initialised, and hands it to the
// check while it is published; the engine published before is published
// again afterwards, so that its run can go on.
void CheckReopened(const std::vector<BYTE>& saved, const std::function<void(CMarvoltSimuEngine& reopened)>& check);
// The same for a plant with its control loops, loaded beside the engine.
void CheckReopened(const SavedPlant& saved,
                   const std::function<void(CMarvoltSimuEngine& reopened, CSoakControls& controls)>& check);

// Where two saved engines first differ: the first device, stream or line
// (in the order the record keeps them) whose record differs, by caption
// and ID, the byte at which it does and the two records' lengths; empty
// when the saves are equal.
std::string FirstDifferingRecord(const std::vector<BYTE>& expected, const std::vector<BYTE>& actual);
