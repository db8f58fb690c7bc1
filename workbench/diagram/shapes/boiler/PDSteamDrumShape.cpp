/*
 * Adds two ports, a type number and a schema read to the kit's ellipse, which does the rest.
 */
#include "workbench/diagram/shapes/boiler/PDSteamDrumShape.h"

#include "platform/afx/Archive.h"
#include "workbench/diagram/shapes/boiler/PDOutlineShape.h"

IMPLEMENT_SERIAL(CPDSteamDrumShape, CFOEllipseShape, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr BoilerPort kSteamDrumPorts[] = {{0, 0.5}, {0.5, 1.0}};

} // namespace

CPDSteamDrumShape::CPDSteamDrumShape()
{
    SetType(614);
    SetPolyObject(TRUE);
}

std::unique_ptr<CFODrawShape> CPDSteamDrumShape::Copy() const { return std::make_unique<CPDSteamDrumShape>(*this); }

BOOL CPDSteamDrumShape::Create(CRect& rect, const CString& caption)
{
    // The ellipse is created before the ports, since they are placed at fractions of its
    // rectangle.
    CFOEllipseShape::Create(rect, caption);
    CreateBoilerPorts(*this, kSteamDrumPorts);
    UpdateComp();
    return TRUE;
}

void CPDSteamDrumShape::Serialize(CArchive& ar)
{
    CFOEllipseShape::Serialize(ar);
    // Storing has no counterpart here, and the value read selects no other layout.
    if (!ar.IsStoring()) ar.GetObjectSchema();
}
