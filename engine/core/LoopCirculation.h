#pragma once

// What goes round a recycle loop is bounded, before its forks pass, by what
// its lines back carry at the tick's pressures of what they held then; the
// loop's solve may settle on contents those lines carry far less of at the
// same volume flow (steam its condenser no longer condenses all of, coming
// round where condensate went round, or a liquid its devices boil).

#include "engine/core/EquipmentStepOrder.h"
#include "engine/core/RecycleLoop.h"

#include <span>

// Where a line back of a loop among the steps carries more than its volume
// flow holds of the contents the loop's solve settled on, the loop's
// circulation is lowered to what every line back carries of them: the
// loop's forks pass again, in step order, its lines back bounded by that
// (none raised), until they settle. What enters and leaves the loop stays
// as it was; only what goes round changes. True when it was lowered: the
// loop's contents must settle again.
bool LowerCirculationToSettledContents(std::span<const EquipmentStep> loop, std::span<const RecycleLoopEnds> loops);
