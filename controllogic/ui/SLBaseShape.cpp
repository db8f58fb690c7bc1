/*
 * Gives blocks a white body and marks their state through the pen left selected after drawing.
 */
#include "controllogic/ui/SLBaseShape.h"

#include "controllogic/SLBaseModule.h"

IMPLEMENT_DYNAMIC(CSLBaseShape, CFODrawPortsShape)

CSLBaseShape::CSLBaseShape(UINT type) : CSLBlockShape<CFODrawPortsShape>(type) { SetBkColor(RGB(255, 255, 255)); }

void CSLBaseShape::OnDraw3d(CDC* dc)
{
    // Drawn first, so the kit's own drawing does not take the state pen.
    CSLBlockShape<CFODrawPortsShape>::OnDraw3d(dc);
    SelectStatePen(dc, *GetModule());
}

void CSLBaseShape::SelectStatePen(CDC* dc, const CSLBaseModule& module)
{
    if (!module.IsEnabled()) dc->SelectPen(RGB(255, 0, 0), 3);
    else if (!module.IsOutputValid()) dc->SelectPen(RGB(255, 255, 0), 3);
}
