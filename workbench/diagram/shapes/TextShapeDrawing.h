#pragma once

// The 3-D painting shared by the diagram's text shapes, over the kit's
// body: the outline filled again with the shape's brush, then the text laid
// out with the shape's text format in the box from the outline's first
// point (left, top) to its third (right, bottom). The fill hides the kit's
// raised edge and caption, but not the outline's antialiased edge, which,
// stroked twice, is as dark as the diagram has always shown it.

#include "platform/afx/String.h"

class CDC;
class CFODrawShape;

void DrawTextOverOutline(CFODrawShape& shape, CDC* dc, const CString& text);
