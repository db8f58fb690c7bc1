/*
 * Binds each boiler shape class to its constants at compile time. A traits row points at an
 * outline design and, except for the control valve, a port table. The row goes to TPDOutlineClass
 * as a template argument beside the class itself, so the class bodies hold only the serial
 * declaration. A row's versionable flag matches the schema given to IMPLEMENT_SERIAL in
 * PDBoilerShapes.cpp, and the two have to change together.
 */
#pragma once

// The boiler-plant outline classes, one per kit type. Each is the outline
// design with the constants of its row; the class names and serial schemas
// are how project files name the stored shapes. The diagram's factory makes
// the control valve, pump, air blower and evaporator (and the switch); the
// others arise only from stored diagrams.

#include "workbench/diagram/shapes/boiler/PDOutlineShape.h"

namespace boiler_shape {

using enum BoilerShadow;

// Port pairs run from 0 to 1, unlike the outline tables, which count in grid units or percent.
// Nothing links a port to a design point, so a reshaped outline needs its ports checked by hand.
inline constexpr BoilerPort kPumpPorts[] = {{0, 0.5}, {0.8, 0}};
inline constexpr BoilerPort kAirBlowerPorts[] = {{1.0, 0.2}, {0.15, 0.5}};
inline constexpr BoilerPort kEvaporatorPorts[] = {{0.5, 0.02},   {0.7, 0.029}, {0.07, 0.3},   {0.07, 0.6},
                                                  {0.07, 0.7},   {0.947, 0.5}, {0.947, 0.7},  {0.5, 0.985}};
inline constexpr BoilerPort kFurnacePorts[] = {{0.073, 0.1}, {0.542, 0.1}, {0.89, 0.185}, {0.89, 0.91}};
inline constexpr BoilerPort kAttemperatorPorts[] = {{0, 0.5}, {1.0, 0.5}, {0.5, 1.0}, {0.5, 0}};
inline constexpr BoilerPort kChimneyPorts[] = {{0.06, 0.9}};
inline constexpr BoilerPort kDeaeratorPorts[] = {{0.5, 0.035}, {0.383, 0.2}, {0.625, 0.3}, {0.934, 0.8},
                                                 {0.5, 0.925}};
inline constexpr BoilerPort kBoilerEconomizerPorts[] = {{0.5, 0}, {0.5, 1.0}};
inline constexpr BoilerPort kWaterCoolWallPorts[] = {{0.9, 0}, {0.7, 0}};
inline constexpr BoilerPort kSuperHeaterPorts[] = {{0, 0}, {1.0, 0}};

// Designated initialisers must follow the member order of BoilerShapeTraits. A member left out
// takes the default declared there, so omitting extraData equals writing 0 only if that default is
// 0. The outline is stored as an address, which is a constant expression even though the design is
// defined in another source file.
inline constexpr BoilerShapeTraits kAutoValve{.kitType = 601, .outline = &boiler_outline::kAutoValve, .ports = {},
                                              .shadow = KitFills, .versionable = true, .extraData = 0,
                                              .bezierBrushRule = true};
// The pump and the switch draw their shadow like the others.
inline constexpr BoilerShapeTraits kPump{.kitType = 603, .outline = &boiler_outline::kPump, .ports = kPumpPorts,
                                         .shadow = KitFills, .versionable = true, .bezierBrushRule = true};
// The type numbers have gaps: 604 is the kShapeType of CPMDTextIndicatorShape.
inline constexpr BoilerShapeTraits kAirBlower{.kitType = 608, .outline = &boiler_outline::kAirBlower,
                                              .ports = kAirBlowerPorts, .shadow = KitFills, .versionable = true,
                                              .extraData = 0};
inline constexpr BoilerShapeTraits kEvaporator{.kitType = 609, .outline = &boiler_outline::kEvaporator,
                                               .ports = kEvaporatorPorts, .shadow = KitFills, .versionable = true};
// The shadow rule is independent of the schema: this row uses OwnColours and is still versionable,
// while the three plain rows combine OwnColours with a fixed schema.
inline constexpr BoilerShapeTraits kFurnace{.kitType = 610, .outline = &boiler_outline::kFurnace,
                                            .ports = kFurnacePorts, .shadow = OwnColours, .versionable = true};
inline constexpr BoilerShapeTraits kAttemperator{.kitType = 611, .outline = &boiler_outline::kAttemperator,
                                                 .ports = kAttemperatorPorts, .shadow = KitFills,
                                                 .versionable = true};
// The one row here that gives extraData a value other than 0.
inline constexpr BoilerShapeTraits kChimney{.kitType = 612, .outline = &boiler_outline::kChimney,
                                            .ports = kChimneyPorts, .shadow = KitFills, .versionable = true,
                                            .extraData = 5};
inline constexpr BoilerShapeTraits kDeaerator{.kitType = 613, .outline = &boiler_outline::kDeaerator,
                                              .ports = kDeaeratorPorts, .shadow = KitFills, .versionable = true};
// The first of three rows with versionable off; their classes are registered with the bare schema
// 0, without VERSIONABLE_SCHEMA.
inline constexpr BoilerShapeTraits kBoilerEconomizer{.kitType = 617, .outline = &boiler_outline::kBoilerEconomizer,
                                                     .ports = kBoilerEconomizerPorts, .shadow = OwnColours,
                                                     .versionable = false};
inline constexpr BoilerShapeTraits kWaterCoolWall{.kitType = 618, .outline = &boiler_outline::kWaterCoolWall,
                                                  .ports = kWaterCoolWallPorts, .shadow = OwnColours,
                                                  .versionable = false};
inline constexpr BoilerShapeTraits kSuperHeater{.kitType = 619, .outline = &boiler_outline::kSuperHeater,
                                                .ports = kSuperHeaterPorts, .shadow = OwnColours,
                                                .versionable = false};

} // namespace boiler_shape

// The class names itself as the first template argument so that the shared base can know the
// concrete type. boiler_shape:: is needed because boiler_outline holds designs with the same
// names.
class CPDAutoValveShape final : public TPDOutlineClass<CPDAutoValveShape, boiler_shape::kAutoValve> {
    DECLARE_SERIAL(CPDAutoValveShape)
};
class CPDPumpShape final : public TPDOutlineClass<CPDPumpShape, boiler_shape::kPump> {
    // The serial declaration is repeated per class because it registers the class under its own
    // name, which a shared template could not supply.
    DECLARE_SERIAL(CPDPumpShape)
};
class CPDAirBlowerShape final : public TPDOutlineClass<CPDAirBlowerShape, boiler_shape::kAirBlower> {
    DECLARE_SERIAL(CPDAirBlowerShape)
};
class CPDEvaporatorShape final : public TPDOutlineClass<CPDEvaporatorShape, boiler_shape::kEvaporator> {
    DECLARE_SERIAL(CPDEvaporatorShape)
};
class CPDFurnaceShape final : public TPDOutlineClass<CPDFurnaceShape, boiler_shape::kFurnace> {
    DECLARE_SERIAL(CPDFurnaceShape)
};
class CPDAttemperatorShape final : public TPDOutlineClass<CPDAttemperatorShape, boiler_shape::kAttemperator> {
    DECLARE_SERIAL(CPDAttemperatorShape)
};
class CPDChimneyShape final : public TPDOutlineClass<CPDChimneyShape, boiler_shape::kChimney> {
    DECLARE_SERIAL(CPDChimneyShape)
};
class CPDDeaeratorShape final : public TPDOutlineClass<CPDDeaeratorShape, boiler_shape::kDeaerator> {
    DECLARE_SERIAL(CPDDeaeratorShape)
};
// IMPLEMENT_SERIAL names CFODrawPortsShape as the base here and for the other classes, so the
// template in between does not appear in the runtime class chain.
class CPDBoilerEconomizerShape final
    : public TPDOutlineClass<CPDBoilerEconomizerShape, boiler_shape::kBoilerEconomizer> {
    DECLARE_SERIAL(CPDBoilerEconomizerShape)
};
class CPDWaterCoolWallShape final : public TPDOutlineClass<CPDWaterCoolWallShape, boiler_shape::kWaterCoolWall> {
    DECLARE_SERIAL(CPDWaterCoolWallShape)
};
// A further shape needs a design, a traits row, a class like this one and its IMPLEMENT_SERIAL
// line.
class CPDSuperHeaterShape final : public TPDOutlineClass<CPDSuperHeaterShape, boiler_shape::kSuperHeater> {
    DECLARE_SERIAL(CPDSuperHeaterShape)
};
