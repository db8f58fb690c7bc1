#pragma once

// Arithmetic on compositions, all by value.

#include "engine/thermo/MaterialSet.h"

// amountA x a + amountB x b entry by entry, amountA x a first and then
// amountB x b added, each partial result floored at 0; not normalised (the
// amounts themselves, when the inputs are fractions and the weights moles).
// A negative amount takes a composition out.
MaterialSet AddMaterialSetAmounts(const MaterialSet& a, const MaterialSet& b, double amountA, double amountB);
// The same sum, normalised exactly.
MaterialSet MixMaterialSet(MaterialSet a, MaterialSet b, double amountA, double amountB);
// The column models' name for the same mix: amountA x a first, then
// amountB x b added, each partial result floored at 0, then normalised
// exactly; its results are MixMaterialSet's for every input.
MaterialSet MixMaterialSetUnclamped(MaterialSet a, MaterialSet b, double amountA, double amountB);

// What `moles` of the composition `wanted` take from `held` moles of
// `composition`: each component no more than is held of it, so less is
// taken once one runs out. The composition taken (normalised exactly) and
// its moles.
struct TakenMoles {
    MaterialSet composition;
    double moles = 0.0;
};
TakenMoles TakeAtMostHeld(const MaterialSet& composition, double held, const MaterialSet& wanted, double moles);
// The same, but a component that runs out is made up by the others of
// `wanted` that are left, in proportion to what is wanted of them, so that
// the moles are taken in full up to what is held of wanted's components.
TakenMoles TakeSpreadOverHeld(const MaterialSet& composition, double held, const MaterialSet& wanted, double moles);

// wa x a + wb x b + wc x c entry by entry, each result floored at 0, then
// divided by the sum of the values unless it is exactly 1 or exactly 0.
MaterialSet MixThreeMaterialSets(const MaterialSet& a, const MaterialSet& b, const MaterialSet& c, double wa, double wb,
                                 double wc);

// Makes the target equal to the source in place: every source value is
// written into the target (entries added when missing) and target entries of
// components the source lacks are erased, so the entries that stay keep
// their addresses and the properties bound to them stay valid.
void UpdateMaterialSet(MaterialSet* target, MaterialSet source);

// The copy divided by its sum unless the sum is exactly 1 or exactly 0.
MaterialSet GetNormalizedMaterialSet(MaterialSet set);

// Negative values become 0, entries of 0 are dropped and the rest divided by
// their sum; with nothing positive left the set is emptied.
void NormalizePositiveMaterialSet(MaterialSet& set);

// The entries whose value is not exactly 0.
MaterialSet GetNonZeroMaterialSet(MaterialSet set);
