/*
 * Sends a double-click on a tee to one of three editors, chosen by the bound device and the held
 * keys; the node base and CornerOutline supply the rest.
 */
#include "workbench/diagram/shapes/PMDTripletShape.h"

#include "engine/core/SimuConnDevice.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "workbench/diagram/shapes/ConnPointEditing.h"
#include "workbench/diagram/shapes/NodeOutlines.h"

IMPLEMENT_SERIAL(CPMDTripletShape, CPMDNodeShape, VERSIONABLE_SCHEMA | 0)

CPMDTripletShape::CPMDTripletShape() : CPMDNodeShape(kKitType, SIMUOBJECT_TRIPLET) {}

std::unique_ptr<CFODrawShape> CPMDTripletShape::Copy() const { return std::make_unique<CPMDTripletShape>(*this); }

void CPMDTripletShape::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    CSimuConnDevice* device = GetDevice();
    const bool control = (flags & MK_CONTROL) != 0;
    const bool shift = (flags & MK_SHIFT) != 0;
    // Tested before the Shift branch, so a tee without a device takes the base handler even with
    // Ctrl held, and device is non-null below.
    if (device == nullptr || !control) {
        CPMDNodeShape::OnLButtonDblClk(flags, point);
    } else if (shift) {
        device->DoTestingConfigure();
    } else {
        EditConnPoints(*this, *this, TRUE);
    }
}

std::vector<CPoint> CPMDTripletShape::MakeOutline(const CRect& rect) const { return CornerOutline(rect); }
