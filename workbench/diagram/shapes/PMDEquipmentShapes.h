/*
 * Pairs a constant row of traits with a small class for each equipment kit type. The row goes into
 * the template base as a compile-time reference, and the shared code of CPMDEquipmentShape reads
 * it through GetTraits: the engine type decides which device is made, the scheme what a
 * double-click opens. The classes add only their serialisation declaration, so the differences
 * between two kinds of equipment lie in the rows. A new kind needs a row here and a class over it,
 * and a row in the shape table if the diagram's factory is to make it.
 */
#pragma once

// The equipment picture classes, one per kit type. Each is the picture design
// with the constants of its row; the class names and serial schemas are how
// project files name the stored shapes. CPMDQuickCutValveShape and
// CPMDSwitchValveShape bind to no device; CPMDValveShape, and those two, are
// only read from stored diagrams (the shape factory makes none of them).

#include "workbench/diagram/shapes/PMDEquipmentShape.h"
#include "workbench/diagram/shapes/PMDPictureShape.h"

namespace pmd_equipment {

using enum PMDDblClickScheme;
using enum PMDOutline;

// The inline keyword gives each row one address in the whole program. The rows are reference
// template arguments, so with internal linkage the base of one class would be a different type in
// each source file. Scheme A opens the configuration whatever keys are held.
inline constexpr PMDPictureTraits kValve{.kitType = 1301, .engineType = SIMUOBJECT_VALVE, .scheme = A};
// Same engine type as kValve, but scheme D: Ctrl opens the connection points with adding and
// deleting allowed, Ctrl+Shift the testing dialog.
inline constexpr PMDPictureTraits kHandValve{.kitType = 1302, .engineType = SIMUOBJECT_VALVE, .scheme = D};
// No engine type is named, and scheme G answers Nothing for all four key combinations.
inline constexpr PMDPictureTraits kQuickCutValve{.kitType = 1303, .scheme = G};
inline constexpr PMDPictureTraits kPumpRight{.kitType = 1304, .engineType = SIMUOBJECT_PUMP, .scheme = A};
// The left pump has an engine type of its own, so the engine can tell it from kPumpRight too; the
// valves that share SIMUOBJECT_VALVE differ only on the diagram's side.
inline constexpr PMDPictureTraits kPumpLeft{.kitType = 1305, .engineType = SIMUOBJECT_PUMP_LEFT, .scheme = A};
// Scheme F: Shift opens the connection points without adding or deleting, Ctrl the parameters,
// Ctrl+Shift the testing dialog.
inline constexpr PMDPictureTraits kReboiler{.kitType = 1308, .engineType = SIMUOBJECT_REBOILER, .scheme = F};
inline constexpr PMDPictureTraits kSwitchValve{.kitType = 1311, .scheme = G};
// Scheme B has no way to the connection points: Shift alone still opens the configuration, Ctrl
// the parameters and Ctrl+Shift the testing dialog.
inline constexpr PMDPictureTraits kReactor{.kitType = 1312, .engineType = SIMUOBJECT_REACTOR, .scheme = B};
inline constexpr PMDPictureTraits kReboilerWithWater{.kitType = 1314, .engineType = SIMUOBJECT_REBOILER_WITH_WATER, .scheme = F};
inline constexpr PMDPictureTraits kHeatExchangerV{.kitType = 1315, .engineType = SIMUOBJECT_HEAT_EXCHANGER, .scheme = F};
// Scheme E has the keys of F, but its Shift dialog is opened with adding and deleting enabled.
inline constexpr PMDPictureTraits kVerticalTank{.kitType = 1316, .engineType = SIMUOBJECT_TANK_VERTICAL, .scheme = E};
// Scheme C differs from D only in Ctrl+Shift, which opens the configuration here instead of the
// testing dialog.
inline constexpr PMDPictureTraits kAutoValveGroup{.kitType = 1318, .engineType = SIMUOBJECT_AUTO_VALVE_GROUP, .scheme = C};
inline constexpr PMDPictureTraits kDoublePumpGroup{.kitType = 1319, .engineType = SIMUOBJECT_DOUBLE_PUMP_GROUP, .scheme = A};
// The third row with SIMUOBJECT_VALVE, after 1301 and 1302. An engine type therefore does not
// identify a kit type, and code that needs the picture's kind must go by kitType.
inline constexpr PMDPictureTraits kAutoValve{.kitType = 1321, .engineType = SIMUOBJECT_VALVE, .scheme = C};
inline constexpr PMDPictureTraits kCondenserwithLevel{.kitType = 1322, .engineType = SIMUOBJECT_CONDENSER_WITH_LEVEL, .scheme = E};
// The numbering jumps over 1324 and 1325, which are the instrument types that IsRefreshedEachTick
// accepts.
inline constexpr PMDPictureTraits kDISC001{.kitType = 1326, .engineType = SIMUOBJECT_DISC001, .scheme = E};
inline constexpr PMDPictureTraits kEvaporTank{.kitType = 1327, .engineType = SIMUOBJECT_EVAPOR_TANK, .scheme = E};
inline constexpr PMDPictureTraits kAbsorptionTower{.kitType = 1328, .engineType = SIMUOBJECT_ABSORPTION_TOWER, .scheme = E};
inline constexpr PMDPictureTraits kAmmoniaCooler{.kitType = 1329, .engineType = SIMUOBJECT_AMMONIA_COOLER, .scheme = F};
inline constexpr PMDPictureTraits kFlashTankHorizontal{.kitType = 1330, .engineType = SIMUOBJECT_FLASH_TANK_HORIZONTAL, .scheme = E};
// The one row that turns the white background off; it also names its own outline. Rows that leave
// these members out take the defaults of PMDPictureTraits.
inline constexpr PMDPictureTraits kGasifier{.kitType = 1331, .engineType = SIMUOBJECT_GASIFIER, .scheme = B, .outline = Gasifier, .whiteBackground = false};
inline constexpr PMDPictureTraits kReactorOfMeOH{.kitType = 1332, .engineType = SIMUOBJECT_REACTOR_OF_MEOH, .scheme = B};
inline constexpr PMDPictureTraits kHeatExchangerC{.kitType = 1333, .engineType = SIMUOBJECT_HEAT_EXCHANGER_C, .scheme = F};
// Same keys as kHandValve, but with its own engine type, so the engine makes a different device
// for it.
inline constexpr PMDPictureTraits kValveShutOff{.kitType = 1334, .engineType = SIMUOBJECT_VALVE_SHUTOFF, .scheme = D};
inline constexpr PMDPictureTraits kCompressor{.kitType = 1335, .engineType = SIMUOBJECT_COMPRESSOR, .scheme = F};
inline constexpr PMDPictureTraits kFlashTower{.kitType = 1336, .engineType = SIMUOBJECT_FLASH_TOWER, .scheme = F};
inline constexpr PMDPictureTraits kShiftConverter{.kitType = 1337, .engineType = SIMUOBJECT_SHIFT_CONVERTER, .scheme = B};
inline constexpr PMDPictureTraits kStreamDrum{.kitType = 1338, .engineType = SIMUOBJECT_STREAM_DRUM, .scheme = B};
inline constexpr PMDPictureTraits kSeparator{.kitType = 1339, .engineType = SIMUOBJECT_SEPARATOR, .scheme = E};
// Names an outline of its own but keeps the default background, unlike kGasifier.
inline constexpr PMDPictureTraits kStreamConverter{.kitType = 1340, .engineType = SIMUOBJECT_STREAM_CONVERTER, .scheme = B, .outline = StreamConverter};
inline constexpr PMDPictureTraits kThermalRegenerateTower{.kitType = 1341, .engineType = SIMUOBJECT_THERMAL_REGENERATE_TOWER, .scheme = F};
inline constexpr PMDPictureTraits kWashingTower{.kitType = 1342, .engineType = SIMUOBJECT_WASHING_TOWER, .scheme = F};
// An outline of its own together with scheme A, so no double-click leads to its connection points.
inline constexpr PMDPictureTraits kVenturiScrubber{.kitType = 1343, .engineType = SIMUOBJECT_VENTURI_SCRUBBER, .scheme = A, .outline = VenturiScrubber};
inline constexpr PMDPictureTraits kLLSeparatorTank{.kitType = 1344, .engineType = SIMUOBJECT_LL_SEPARATOR_TANK, .scheme = E};
inline constexpr PMDPictureTraits kHorizontalTank{.kitType = 1345, .engineType = SIMUOBJECT_TANK_HORIZONTAL, .scheme = E};
inline constexpr PMDPictureTraits kCondenserB{.kitType = 1346, .engineType = SIMUOBJECT_CONDENSER_B, .scheme = E};
inline constexpr PMDPictureTraits kPumpOfVacuum{.kitType = 1347, .engineType = SIMUOBJECT_PUMP_OF_VACUUM, .scheme = A};
inline constexpr PMDPictureTraits kExtractionColumnB{.kitType = 1349, .engineType = SIMUOBJECT_EXTRACT_COLUMN_B, .scheme = F};
inline constexpr PMDPictureTraits kHeatExchangerD{.kitType = 1350, .engineType = SIMUOBJECT_HEAT_EXCHANGER_D, .scheme = F};
inline constexpr PMDPictureTraits kAnalyticalTower{.kitType = 1352, .engineType = SIMUOBJECT_ANALYTICAL_TOWER, .scheme = F};
// Scheme B, while the other tower rows have E or F: the connection points of this one cannot be
// opened by a double-click.
inline constexpr PMDPictureTraits kMethanolRecoveryTower{.kitType = 1354, .engineType = SIMUOBJECT_METHANOL_RECOVERY_TOWER, .scheme = B};
inline constexpr PMDPictureTraits kFlashTank{.kitType = 1355, .engineType = SIMUOBJECT_FLASH_TANK, .scheme = E};
inline constexpr PMDPictureTraits kMixTank{.kitType = 1356, .engineType = SIMUOBJECT_MIX_TANK, .scheme = E};
inline constexpr PMDPictureTraits kPumpOfVacuumLeft{.kitType = 1360, .engineType = SIMUOBJECT_PUMP_OF_VACUUM_LEFT, .scheme = A};
inline constexpr PMDPictureTraits kHeatExchangerE{.kitType = 1361, .engineType = SIMUOBJECT_HEAT_EXCHANGER_E, .scheme = F};
inline constexpr PMDPictureTraits kMixTower{.kitType = 1362, .engineType = SIMUOBJECT_MIX_TOWER, .scheme = E};
// The next number, 1365, is already taken by the switch lamp (PMDTickRefresh.cpp).
inline constexpr PMDPictureTraits kCompressorOfMultistage{.kitType = 1364, .engineType = SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE, .scheme = F};

} // namespace pmd_equipment

// The class hands itself and its row to the alias, which puts CPMDEquipmentShape beneath the
// picture template. Constructing one asks the current engine for a SIMUOBJECT_VALVE device;
// without an engine the shape exists with no device.
class CPMDValveShape final : public TPMDEquipmentClass<CPMDValveShape, pmd_equipment::kValve> {
    DECLARE_SERIAL(CPMDValveShape)
};
// A class apart from CPMDValveShape although the engine type is the same: traits are fixed per
// class, so another scheme needs another class.
class CPMDHandValveShape final : public TPMDEquipmentClass<CPMDHandValveShape, pmd_equipment::kHandValve> {
    DECLARE_SERIAL(CPMDHandValveShape)
};
// Built on the picture template directly, so the device steps of CPMDEquipmentShape do not run for
// it. Moving it to TPMDEquipmentClass would make Serialize expect a device binding after the kit's
// record and so change the stored layout.
class CPMDQuickCutValveShape final : public TPMDPictureClass<CPMDQuickCutValveShape, pmd_equipment::kQuickCutValve> {
    DECLARE_SERIAL(CPMDQuickCutValveShape)
};
class CPMDPumpRightShape final : public TPMDEquipmentClass<CPMDPumpRightShape, pmd_equipment::kPumpRight> {
    DECLARE_SERIAL(CPMDPumpRightShape)
};
class CPMDPumpLeftShape final : public TPMDEquipmentClass<CPMDPumpLeftShape, pmd_equipment::kPumpLeft> {
    DECLARE_SERIAL(CPMDPumpLeftShape)
};
// A double-click with Shift gives index 1 in scheme F, ConnPointsFixed, and so calls
// EditConnPoints with FALSE.
class CPMDReboilerShape final : public TPMDEquipmentClass<CPMDReboilerShape, pmd_equipment::kReboiler> {
    DECLARE_SERIAL(CPMDReboilerShape)
};
// Like CPMDQuickCutValveShape a plain picture, and bound to the same stored layout for the same
// reason.
class CPMDSwitchValveShape final : public TPMDPictureClass<CPMDSwitchValveShape, pmd_equipment::kSwitchValve> {
    DECLARE_SERIAL(CPMDSwitchValveShape)
};
// Ctrl gives index 2 in scheme B, Parameters, which runs the device's DoParameterConfigure.
class CPMDReactorShape final : public TPMDEquipmentClass<CPMDReactorShape, pmd_equipment::kReactor> {
    DECLARE_SERIAL(CPMDReactorShape)
};
class CPMDReboilerWithWaterShape final : public TPMDEquipmentClass<CPMDReboilerWithWaterShape, pmd_equipment::kReboilerWithWater> {
    DECLARE_SERIAL(CPMDReboilerWithWaterShape)
};
class CPMDHeatExchangerVShape final : public TPMDEquipmentClass<CPMDHeatExchangerVShape, pmd_equipment::kHeatExchangerV> {
    DECLARE_SERIAL(CPMDHeatExchangerVShape)
};
// Shift gives index 1 in scheme E, ConnPoints, and calls EditConnPoints with TRUE; the dialog
// still stays closed while a pipe is attached to the tank.
class CPMDVerticalTankShape final : public TPMDEquipmentClass<CPMDVerticalTankShape, pmd_equipment::kVerticalTank> {
    DECLARE_SERIAL(CPMDVerticalTankShape)
};
class CPMDAutoValveGroupShape final : public TPMDEquipmentClass<CPMDAutoValveGroupShape, pmd_equipment::kAutoValveGroup> {
    DECLARE_SERIAL(CPMDAutoValveGroupShape)
};
class CPMDDoublePumpGroupShape final : public TPMDEquipmentClass<CPMDDoublePumpGroupShape, pmd_equipment::kDoublePumpGroup> {
    DECLARE_SERIAL(CPMDDoublePumpGroupShape)
};
// A copy gets a new device of type SIMUOBJECT_VALVE; the source's kit type is passed along with
// the engine type when the settings are kept.
class CPMDAutoValveShape final : public TPMDEquipmentClass<CPMDAutoValveShape, pmd_equipment::kAutoValve> {
    DECLARE_SERIAL(CPMDAutoValveShape)
};
class CPMDCondenserwithLevelShape final : public TPMDEquipmentClass<CPMDCondenserwithLevelShape, pmd_equipment::kCondenserwithLevel> {
    DECLARE_SERIAL(CPMDCondenserwithLevelShape)
};
class CPMDDISC001Shape final : public TPMDEquipmentClass<CPMDDISC001Shape, pmd_equipment::kDISC001> {
    DECLARE_SERIAL(CPMDDISC001Shape)
};
class CPMDEvaporTankShape final : public TPMDEquipmentClass<CPMDEvaporTankShape, pmd_equipment::kEvaporTank> {
    DECLARE_SERIAL(CPMDEvaporTankShape)
};
class CPMDAbsorptionTowerShape final : public TPMDEquipmentClass<CPMDAbsorptionTowerShape, pmd_equipment::kAbsorptionTower> {
    DECLARE_SERIAL(CPMDAbsorptionTowerShape)
};
class CPMDAmmoniaCoolerShape final : public TPMDEquipmentClass<CPMDAmmoniaCoolerShape, pmd_equipment::kAmmoniaCooler> {
    DECLARE_SERIAL(CPMDAmmoniaCoolerShape)
};
class CPMDFlashTankHorizontalShape final : public TPMDEquipmentClass<CPMDFlashTankHorizontalShape, pmd_equipment::kFlashTankHorizontal> {
    DECLARE_SERIAL(CPMDFlashTankHorizontalShape)
};
// The outline and background settings reach the drawing only through the row; the class itself
// overrides nothing.
class CPMDGasifierShape final : public TPMDEquipmentClass<CPMDGasifierShape, pmd_equipment::kGasifier> {
    DECLARE_SERIAL(CPMDGasifierShape)
};
class CPMDReactorOfMeOHShape final : public TPMDEquipmentClass<CPMDReactorOfMeOHShape, pmd_equipment::kReactorOfMeOH> {
    DECLARE_SERIAL(CPMDReactorOfMeOHShape)
};
class CPMDHeatExchangerCShape final : public TPMDEquipmentClass<CPMDHeatExchangerCShape, pmd_equipment::kHeatExchangerC> {
    DECLARE_SERIAL(CPMDHeatExchangerCShape)
};
// Not interchangeable with CPMDHandValveShape in stored diagrams: the class name, kit type and
// engine type all differ, though the keys agree.
class CPMDValveShutOffShape final : public TPMDEquipmentClass<CPMDValveShutOffShape, pmd_equipment::kValveShutOff> {
    DECLARE_SERIAL(CPMDValveShutOffShape)
};
class CPMDCompressorShape final : public TPMDEquipmentClass<CPMDCompressorShape, pmd_equipment::kCompressor> {
    DECLARE_SERIAL(CPMDCompressorShape)
};
class CPMDFlashTowerShape final : public TPMDEquipmentClass<CPMDFlashTowerShape, pmd_equipment::kFlashTower> {
    DECLARE_SERIAL(CPMDFlashTowerShape)
};
class CPMDShiftConverterShape final : public TPMDEquipmentClass<CPMDShiftConverterShape, pmd_equipment::kShiftConverter> {
    DECLARE_SERIAL(CPMDShiftConverterShape)
};
class CPMDStreamDrumShape final : public TPMDEquipmentClass<CPMDStreamDrumShape, pmd_equipment::kStreamDrum> {
    DECLARE_SERIAL(CPMDStreamDrumShape)
};
class CPMDSeparatorShape final : public TPMDEquipmentClass<CPMDSeparatorShape, pmd_equipment::kSeparator> {
    DECLARE_SERIAL(CPMDSeparatorShape)
};
class CPMDStreamConverterShape final : public TPMDEquipmentClass<CPMDStreamConverterShape, pmd_equipment::kStreamConverter> {
    DECLARE_SERIAL(CPMDStreamConverterShape)
};
class CPMDThermalRegenerateTowerShape final : public TPMDEquipmentClass<CPMDThermalRegenerateTowerShape, pmd_equipment::kThermalRegenerateTower> {
    DECLARE_SERIAL(CPMDThermalRegenerateTowerShape)
};
class CPMDWashingTowerShape final : public TPMDEquipmentClass<CPMDWashingTowerShape, pmd_equipment::kWashingTower> {
    DECLARE_SERIAL(CPMDWashingTowerShape)
};
// With scheme A all four entries are Configure, so holding Shift or Ctrl makes no difference here.
class CPMDVenturiScrubberShape final : public TPMDEquipmentClass<CPMDVenturiScrubberShape, pmd_equipment::kVenturiScrubber> {
    DECLARE_SERIAL(CPMDVenturiScrubberShape)
};
class CPMDLLSeparatorTankShape final : public TPMDEquipmentClass<CPMDLLSeparatorTankShape, pmd_equipment::kLLSeparatorTank> {
    DECLARE_SERIAL(CPMDLLSeparatorTankShape)
};
class CPMDHorizontalTankShape final : public TPMDEquipmentClass<CPMDHorizontalTankShape, pmd_equipment::kHorizontalTank> {
    DECLARE_SERIAL(CPMDHorizontalTankShape)
};
class CPMDCondenserBShape final : public TPMDEquipmentClass<CPMDCondenserBShape, pmd_equipment::kCondenserB> {
    DECLARE_SERIAL(CPMDCondenserBShape)
};
class CPMDPumpOfVacuumShape final : public TPMDEquipmentClass<CPMDPumpOfVacuumShape, pmd_equipment::kPumpOfVacuum> {
    DECLARE_SERIAL(CPMDPumpOfVacuumShape)
};
class CPMDExtractionColumnBShape final : public TPMDEquipmentClass<CPMDExtractionColumnBShape, pmd_equipment::kExtractionColumnB> {
    DECLARE_SERIAL(CPMDExtractionColumnBShape)
};
class CPMDHeatExchangerDShape final : public TPMDEquipmentClass<CPMDHeatExchangerDShape, pmd_equipment::kHeatExchangerD> {
    DECLARE_SERIAL(CPMDHeatExchangerDShape)
};
class CPMDAnalyticalTowerShape final : public TPMDEquipmentClass<CPMDAnalyticalTowerShape, pmd_equipment::kAnalyticalTower> {
    DECLARE_SERIAL(CPMDAnalyticalTowerShape)
};
// Holding Shift alone opens the configuration here, where the other tower classes open the
// connection points.
class CPMDMethanolRecoveryTowerShape final : public TPMDEquipmentClass<CPMDMethanolRecoveryTowerShape, pmd_equipment::kMethanolRecoveryTower> {
    DECLARE_SERIAL(CPMDMethanolRecoveryTowerShape)
};
class CPMDFlashTankShape final : public TPMDEquipmentClass<CPMDFlashTankShape, pmd_equipment::kFlashTank> {
    DECLARE_SERIAL(CPMDFlashTankShape)
};
class CPMDMixTankShape final : public TPMDEquipmentClass<CPMDMixTankShape, pmd_equipment::kMixTank> {
    DECLARE_SERIAL(CPMDMixTankShape)
};
// Separate from CPMDPumpOfVacuumShape in both kit type and engine type, as the left and right
// pumps are.
class CPMDPumpOfVacuumLeftShape final : public TPMDEquipmentClass<CPMDPumpOfVacuumLeftShape, pmd_equipment::kPumpOfVacuumLeft> {
    DECLARE_SERIAL(CPMDPumpOfVacuumLeftShape)
};
class CPMDHeatExchangerEShape final : public TPMDEquipmentClass<CPMDHeatExchangerEShape, pmd_equipment::kHeatExchangerE> {
    DECLARE_SERIAL(CPMDHeatExchangerEShape)
};
class CPMDMixTowerShape final : public TPMDEquipmentClass<CPMDMixTowerShape, pmd_equipment::kMixTower> {
    DECLARE_SERIAL(CPMDMixTowerShape)
};
// Uses the same keys as CPMDCompressorShape but a different engine type, so the two are told apart
// by the engine as well as by the diagram.
class CPMDCompressorOfMultistageShape final : public TPMDEquipmentClass<CPMDCompressorOfMultistageShape, pmd_equipment::kCompressorOfMultistage> {
    DECLARE_SERIAL(CPMDCompressorOfMultistageShape)
};
