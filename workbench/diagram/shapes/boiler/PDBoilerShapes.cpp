#include "workbench/diagram/shapes/boiler/PDBoilerShapes.h"

// The three plain classes accept only schema 0; the others read any stored
// schema.

IMPLEMENT_SERIAL(CPDAutoValveShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CPDPumpShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CPDAirBlowerShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CPDEvaporatorShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CPDFurnaceShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CPDAttemperatorShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CPDChimneyShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CPDDeaeratorShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CPDBoilerEconomizerShape, CFODrawPortsShape, 0)
IMPLEMENT_SERIAL(CPDWaterCoolWallShape, CFODrawPortsShape, 0)
IMPLEMENT_SERIAL(CPDSuperHeaterShape, CFODrawPortsShape, 0)
