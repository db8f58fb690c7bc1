#pragma once

// A stream line a tower drives itself: switched off, so that the engine's
// own flow calculation leaves it alone, and given each step the moles the
// tower sends through it (none while a valve on it is shut), which its
// streams take over at once.

#include "engine/thermo/MaterialSet.h"

class CSimuStreamLine;

// liquid and gas moles of those compositions at the temperature, listed as
// liquid and gas (phase state 3); the mass flow from their molecular weights.
void DriveLine(CSimuStreamLine& line, double temperature, const MaterialSet& liquid, double liquidMoles,
               const MaterialSet& gas, double gasMoles);
// moles of gas of that composition at the temperature, listed as gas alone
// (phase state 1); nothing flows when moles is 0.
void DriveGasLine(CSimuStreamLine& line, double temperature, const MaterialSet& gas, double moles);
// Nothing flows; the line stays switched off.
void DriveLineEmpty(CSimuStreamLine& line, double temperature);
