#include "workbench/diagram/shapes/ShapeDialogSupport.h"

#include "platform/afx/Cp936.h"
#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FODrawShape.h"

bool AcceptStorableText(const char* fieldName, const CString& text)
{
    if (cp936::CanEncode(text.str()))
        return true;
    CString message;
    message.Format("“%s”中有项目文件无法保存的字符，请修改！", fieldName);
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    return false;
}

void MarkShapeEdited(CFODrawShape& shape)
{
    if (CFODataModel* model = shape.GetModel())
        model->SetModifiedFlag(TRUE);
    shape.Invalidate();
}
