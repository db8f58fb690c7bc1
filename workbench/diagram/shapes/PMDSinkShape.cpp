/*
 * Gives the common node shape a sink's kit type, engine object type and outline, and ends its
 * creation with UpdateComp.
 */
#include "workbench/diagram/shapes/PMDSinkShape.h"

#include "workbench/diagram/shapes/NodeOutlines.h"

IMPLEMENT_SERIAL(CPMDSinkShape, CPMDNodeShape, VERSIONABLE_SCHEMA | 0)

CPMDSinkShape::CPMDSinkShape() : CPMDNodeShape(kKitType, SIMUOBJECT_SINK) {}

BOOL CPMDSinkShape::Create(CRect& rect, const CString& caption)
{
    // The result is only passed on; UpdateComp runs whether or not creation succeeded.
    const BOOL created = CPMDNodeShape::Create(rect, caption);
    UpdateComp();
    return created;
}

std::unique_ptr<CFODrawShape> CPMDSinkShape::Copy() const { return std::make_unique<CPMDSinkShape>(*this); }

std::vector<CPoint> CPMDSinkShape::MakeOutline(const CRect& rect) const { return SinkOutline(rect); }
