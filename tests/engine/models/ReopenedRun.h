#pragma once

// A running plant saved and reopened: the reopened run must step on exactly
// as the run that went on.

class CMarvoltSimuEngine;

// Saves the engine as it stands and steps it on that many ticks of 1 s;
// then reopens the save in a fresh engine (published in its turn, so that
// the components are its own) and steps that on as many: every tick must
// end in the bytes of the run that went on, its first one included. The
// engine published before is published again afterwards.
void ExpectReopenedRunStepsOnAsTheRunThatWentOn(CMarvoltSimuEngine& engine, int ticks);
