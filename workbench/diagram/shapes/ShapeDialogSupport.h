#pragma once

// What the shape dialogs share when they write back to their shape.

class CBaseSimuObject;
class CFODrawShape;

// After a dialog changed the shape: the diagram is marked modified (so
// closing asks to save) and the shape is painted again.
void MarkShapeEdited(CFODrawShape& shape);

// Opens the settings of the shape's engine object (its DoConfigure). The
// engine's dialogs write into the model as they go, so the shape counts as
// edited once they were open.
void ConfigureBoundObject(CFODrawShape& shape, CBaseSimuObject& object);
