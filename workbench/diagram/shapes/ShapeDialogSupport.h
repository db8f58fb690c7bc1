#pragma once

// What the shape dialogs share when they write back to their shape.

class CFODrawShape;

// After a dialog changed the shape: the diagram is marked modified (so
// closing asks to save) and the shape is painted again.
void MarkShapeEdited(CFODrawShape& shape);
