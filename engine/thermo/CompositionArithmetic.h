#pragma once

// Arithmetic on compositions, all by value.

#include "engine/thermo/MaterialSet.h"

// amountA x a + amountB x b entry by entry, each partial result floored at
// 0, then normalised exactly. A negative amount takes a composition out.
MaterialSet MixMaterialSet(MaterialSet a, MaterialSet b, double amountA, double amountB);

// The copy divided by its sum unless the sum is exactly 1 or exactly 0.
MaterialSet GetNormalizedMaterialSet(MaterialSet set);

// The entries whose value is not exactly 0.
MaterialSet GetNonZeroMaterialSet(MaterialSet set);
