/*
 * Ties the data source block's shape to its module: the caption above the block is fetched from
 * the module at each call and the dialog edits that same module, so the shape keeps no copy to
 * update.
 */
#include "controllogic/ui/SLPlugInPortShape.h"

#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/ui/SLPlugInConfgDlg.h"

IMPLEMENT_SERIAL(CSLPlugInPortShape, CSLEllipseBlockShape, 0)

CSLPlugInPortShape::CSLPlugInPortShape() : CSLEllipseBlockShape(kKitType, "数据源") {}

std::unique_ptr<CFODrawShape> CSLPlugInPortShape::Copy() const { return std::make_unique<CSLPlugInPortShape>(*this); }

// The cast is unchecked: a CSLPlugInPortModule must be attached before this is called.
CSLPlugInPortModule& CSLPlugInPortShape::GetPlugInModule() const { return static_cast<CSLPlugInPortModule&>(*GetModule()); }

CString CSLPlugInPortShape::GetUpperLabel() const { return GetPlugInModule().GetCaption(); }

bool CSLPlugInPortShape::ConfigWendrelModuleProperty()
{
    CSLPlugInConfgDlg dialog(GetPlugInModule(), GetParentWnd());
    dialog.exec();
    return true;
}
