/*
 * Gives the kit's round button its own type number, copying and serial record, leaving drawing and
 * clicks to the base class.
 */
#include "workbench/diagram/shapes/boiler/PDSwitchShape.h"

#include "platform/afx/Archive.h"

IMPLEMENT_SERIAL(CPDSwitchShape, CFORoundButtonShape, VERSIONABLE_SCHEMA | 0)

CPDSwitchShape::CPDSwitchShape()
{
    SetType(605);
    SetPolyObject(TRUE);
}

std::unique_ptr<CFODrawShape> CPDSwitchShape::Copy() const { return std::make_unique<CPDSwitchShape>(*this); }

void CPDSwitchShape::Serialize(CArchive& ar)
{
    CFORoundButtonShape::Serialize(ar);
    if (!ar.IsStoring()) ar.GetObjectSchema();
}
