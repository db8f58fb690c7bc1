#include "workbench/diagram/shapes/ShapeDialogSupport.h"

#include "engine/core/BaseSimuObject.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FODrawShape.h"

void MarkShapeEdited(CFODrawShape& shape)
{
    if (CFODataModel* model = shape.GetModel())
        model->SetModifiedFlag(TRUE);
    shape.Invalidate();
}

void ConfigureBoundObject(CFODrawShape& shape, CBaseSimuObject& object)
{
    object.DoConfigure();
    MarkShapeEdited(shape);
}
