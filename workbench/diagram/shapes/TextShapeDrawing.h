#pragma once

// The 3-D painting shared by the diagram's text shapes, their body drawn
// once: the outline filled with the shape's brush, then the text laid out
// with the shape's text format in the box from the outline's first point
// (left, top) to its third (right, bottom). (The kit's raised body and
// caption are not drawn: the fill hid them.)

#include "platform/afx/String.h"

class CDC;
class CFODrawShape;

void DrawTextOverOutline(CFODrawShape& shape, CDC* dc, const CString& text);
