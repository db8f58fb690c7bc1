/*
 * Gives the common node shape a source's kit type, engine object type and outline; creation is
 * inherited from CPMDNodeShape unchanged.
 */
#include "workbench/diagram/shapes/PMDSourceShape.h"

#include "workbench/diagram/shapes/NodeOutlines.h"

IMPLEMENT_SERIAL(CPMDSourceShape, CPMDNodeShape, VERSIONABLE_SCHEMA | 0)

CPMDSourceShape::CPMDSourceShape() : CPMDNodeShape(kKitType, SIMUOBJECT_SOURCE) {}

std::unique_ptr<CFODrawShape> CPMDSourceShape::Copy() const { return std::make_unique<CPMDSourceShape>(*this); }

std::vector<CPoint> CPMDSourceShape::MakeOutline(const CRect& rect) const { return SourceOutline(rect); }
