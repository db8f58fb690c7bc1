#pragma once

// The 3-D painting shared by the diagram's text shapes: the kit's body,
// the outline filled with the shape's brush, then the text laid out with
// the shape's text format in the box from the outline's first point (left,
// top) to its third (right, bottom).

#include "platform/afx/String.h"

class CDC;
class CFODrawShape;

void DrawTextOverOutline(CFODrawShape& shape, CDC* dc, const CString& text);
