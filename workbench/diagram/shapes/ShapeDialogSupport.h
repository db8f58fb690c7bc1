#pragma once

// What the shape dialogs share when they write back to their shape.

#include <functional>

class CBaseSimuObject;
class CFODrawShape;

// After a dialog changed the shape: the diagram is marked modified (so
// closing asks to save) and the shape is painted again.
void MarkShapeEdited(CFODrawShape& shape);

// Runs edit, dialogs over the shape's engine object (they write into the
// engine as they go, on 应用 as on 确定); the diagram is marked modified as
// soon as the object differs from what it was before (after 应用, the dialog
// still open), or once the dialogs have ended when anything else in the
// engine does, so a dialog cancelled or closed without a change leaves the
// mark as it was. The shape is painted again.
void EditEngineObjects(CFODrawShape& shape, CBaseSimuObject& object, const std::function<void()>& edit);

// The settings of the shape's engine object (its DoConfigure), as above.
void ConfigureBoundObject(CFODrawShape& shape, CBaseSimuObject& object);
