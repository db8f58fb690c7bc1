#pragma once

// The phase list of a holdup's contents from the moles of each phase: a
// phase it no longer holds leaves the list.

class CSimuMixPhaseMaterialHolder;

// Lists liquid, gas and solid (those above 0) with their shares of the
// total, then normalises the holder. The shares are written already divided
// by the total, so amounts carried on from them add up to what was held to
// the last bit.
void ListPhaseAmounts(CSimuMixPhaseMaterialHolder& holder, double liquid, double gas, double solid);
