#pragma once

// The alarm and warning lamps of the instrument shapes on a DCS page: a
// box without border with its letter centred in the selected font ("A"
// white on red for the alarm, "W" black on yellow for the warning). Phases
// 1 and 3 are lit, phase 2 dark; phase 0 (or any other) draws nothing.

#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/Geometry.h"

// kind: kDCSAlarmKind or kDCSWarningKind.
void DrawAlarmLamp(CDC& dc, const CRect& box, int phase, int kind);
