/*
 * Sets up a flat, multi-line, left-aligned text box and leaves drawing and storing to its base
 * class.
 */
#include "platform/diagramkit/FOStaticShape.h"

IMPLEMENT_SERIAL(CFOStaticShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)

CFOStaticShape::CFOStaticShape()
{
    SetMultiLine(TRUE);
    SetFlat(TRUE);
    SetTextHorzAlignment(FO_TEXT_LEFT);
}

std::unique_ptr<CFODrawShape> CFOStaticShape::Copy() const { return std::make_unique<CFOStaticShape>(*this); }
