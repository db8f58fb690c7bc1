/*
 * Specialises the indicator shape for the material indicator: it passes its kit type, engine type
 * and four decimals to the base, which does the drawing, stepping and storing, and narrows the
 * class it binds.
 */
#include "workbench/diagram/shapes/PMDInstrumentIndicatorOfMaterialShape.h"

#include "engine/core/SimuIndicatorOfMaterial.h"

IMPLEMENT_SERIAL(CPMDInstrumentIndicatorOfMaterialShape, CPMDInstrumentIndicatorShape, VERSIONABLE_SCHEMA | 0)

CPMDInstrumentIndicatorOfMaterialShape::CPMDInstrumentIndicatorOfMaterialShape()
    : CPMDInstrumentIndicatorShape(kKitType, SIMUOBJECT_INDICATOR_OF_MATERIAL, 4)
{
}

std::unique_ptr<CFODrawShape> CPMDInstrumentIndicatorOfMaterialShape::Copy() const
{
    return std::make_unique<CPMDInstrumentIndicatorOfMaterialShape>(*this);
}

bool CPMDInstrumentIndicatorOfMaterialShape::IsExpectedObject(CBaseSimuObject* object) const
{
    return object->IsKindOf(RUNTIME_CLASS(CSimuIndicatorOfMaterial));
}
