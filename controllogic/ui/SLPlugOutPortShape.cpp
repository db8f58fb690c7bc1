/*
 * Connects the data output block's shape with its module: the label text and the dialog both go
 * through GetPlugOutModule, so a caption stored by the dialog is what GetUpperLabel returns next.
 */
#include "controllogic/ui/SLPlugOutPortShape.h"

#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/ui/SLPlugOutConfgDlg.h"

IMPLEMENT_SERIAL(CSLPlugOutPortShape, CSLEllipseBlockShape, 0)

CSLPlugOutPortShape::CSLPlugOutPortShape() : CSLEllipseBlockShape(kKitType, "控制输出点") {}

std::unique_ptr<CFODrawShape> CSLPlugOutPortShape::Copy() const { return std::make_unique<CSLPlugOutPortShape>(*this); }

CSLPlugOutPortModule& CSLPlugOutPortShape::GetPlugOutModule() const
{
    // Nothing is checked at run time; the attached module must exist and be of this type.
    return static_cast<CSLPlugOutPortModule&>(*GetModule());
}

CString CSLPlugOutPortShape::GetUpperLabel() const { return GetPlugOutModule().GetCaption(); }

bool CSLPlugOutPortShape::ConfigWendrelModuleProperty()
{
    CSLPlugOutConfgDlg dialog(GetPlugOutModule(), GetParentWnd());
    // Blocks until the dialog closes; on OK, accept has already changed the module by then.
    dialog.exec();
    return true;
}
