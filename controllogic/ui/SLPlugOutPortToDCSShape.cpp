/*
 * Shows and configures the output-to-DCS block through its module. The text above the block is
 * stored in the module and not composed here; the dialog rebuilds it on OK, so it changes together
 * with the tag.
 */
#include "controllogic/ui/SLPlugOutPortToDCSShape.h"

#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/ui/SLPlugOutToDCSConfgDlg.h"

IMPLEMENT_SERIAL(CSLPlugOutPortToDCSShape, CSLEllipseBlockShape, 0)

CSLPlugOutPortToDCSShape::CSLPlugOutPortToDCSShape() : CSLEllipseBlockShape(kKitType, "PID控制输出点") {}

std::unique_ptr<CFODrawShape> CSLPlugOutPortToDCSShape::Copy() const
{
    return std::make_unique<CSLPlugOutPortToDCSShape>(*this);
}

CSLPlugOutPortToDCSModule& CSLPlugOutPortToDCSShape::GetDCSModule() const
{
    // Needs an attached module of this type, since the cast tests neither its presence nor its
    // kind.
    return static_cast<CSLPlugOutPortToDCSModule&>(*GetModule());
}

CString CSLPlugOutPortToDCSShape::GetUpperLabel() const { return GetDCSModule().GetLabel(); }

bool CSLPlugOutPortToDCSShape::ConfigWendrelModuleProperty()
{
    CSLPlugOutToDCSConfgDlg dialog(GetDCSModule(), GetParentWnd());
    dialog.exec();
    return true;
}
