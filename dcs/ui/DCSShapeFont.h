#pragma once

// The font the picture shapes of a DCS page measure and draw their texts
// in: "Arial" at a size in tenths of a point, so the texts grow with the
// shape's box.

#include "platform/diagramkit/DC.h"

// The pixel height of a font of so many tenths of a point on the page (at
// least 1).
int HeightOfTenthsOfPoint(int tenths);
CFont DCSShapeFont(int tenthsOfPoint, int weight);
