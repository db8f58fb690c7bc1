#pragma once

// What the shape dialogs share when they write back to their shape.

#include "platform/afx/String.h"

class CFODrawShape;

// Whether a project file can hold the text of the named field; when it
// cannot, the user is told which field to change.
bool AcceptStorableText(const char* fieldName, const CString& text);

// After a dialog changed the shape: the diagram is marked modified (so
// closing asks to save) and the shape is painted again.
void MarkShapeEdited(CFODrawShape& shape);
