#pragma once

// The outlines of the node shapes, computed from the rectangle a shape is
// created in: the block arrow of a feed, the tag of a product, the plain box
// of a tee or a switch lamp, and the lamp inside a switch box. Coordinates
// are whole logical units; the products are truncated the way the stored
// diagrams were drawn (factor first, then the division).

#include "platform/diagramkit/Geometry.h"

#include <vector>

// A block arrow pointing right, closed by repeating its first point; it
// spans about 0.63 of the width and 0.79 of the height.
std::vector<CPoint> SourceOutline(const CRect& rect);
// A tag whose point faces left, closed by repeating its first point.
std::vector<CPoint> SinkOutline(const CRect& rect);
// The four corners: top left, top right, bottom right, bottom left.
std::vector<CPoint> CornerOutline(const CRect& rect);
// The lamp of a switch box: a circle in the lower right corner, at most two
// thirds of the height and one third of the width across.
CRect SwitchLampRect(const CRect& box);
