/*
 * Maps a kit type number to the row that describes its shape: a maker function, a text, a width
 * and height, a picture file name and two flags. Everything rests on one constant list, which
 * FindPMDShapeRow searches and whose rows it hands out by pointer. PMDShapeBox stands apart from
 * the list and works only on the numbers it is given. A new kind of shape needs its class header
 * included above and a row with a kit type that no other row uses.
 */
#include "workbench/diagram/PMDShapeTable.h"

#include "platform/diagramkit/FODataModel.h"
#include "workbench/diagram/shapes/PMDEquipmentShapes.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorOfMaterialShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"
#include "workbench/diagram/shapes/PMDSinkShape.h"
#include "workbench/diagram/shapes/PMDSourceShape.h"
#include "workbench/diagram/shapes/PMDStaticTextShape.h"
#include "workbench/diagram/shapes/PMDSwitchShape.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"
#include "workbench/diagram/shapes/PMDTripletShape.h"
#include "workbench/diagram/shapes/boiler/PDBoilerShapes.h"
#include "workbench/diagram/shapes/boiler/PDSwitchShape.h"

#include <vector>

namespace {

// Ordered by kit type.
const std::vector<PMDShapeRow>& ShapeRows()
{
    // Built once, on the first call, and never changed afterwards, so pointers to its rows stay
    // valid until the program ends. The rows hold the addresses of maker functions, so building
    // the list creates no shape. A row has a text or a picture name, never both, and 1310 has
    // neither. Several kit types may share a picture: 1308, 1314, 1322 and 1346 all name
    // ReboilerCondensor.bmp. PMDPictureNozzles.h compares picture names exactly, so a name changed
    // here must change there too, or the picture is found to have no nozzles.
    static const std::vector<PMDShapeRow> rows = {
        {601, &MakePMDShape<CPDAutoValveShape>, "调节阀", 30, 50, "", true, false},
        {603, &MakePMDShape<CPDPumpShape>, "泵", 30, 30, "", true, false},
        {604, &MakePMDShape<CPMDTextIndicatorShape>, "显示标签", 160, 30, "", true, false},
        {605, &MakePMDShape<CPDSwitchShape>, "开关", 24, 24, "", true, false},
        {608, &MakePMDShape<CPDAirBlowerShape>, "鼓风机", 90, 240, "", true, false},
        {609, &MakePMDShape<CPDEvaporatorShape>, "蒸发器", 80, 240, "", true, false},
        {615, &MakePMDShape<CPMDSourceShape>, "Source", 60, 24, "", true, true},
        {616, &MakePMDShape<CPMDSinkShape>, "Sink", 60, 24, "", true, true},
        {1302, &MakePMDShape<CPMDHandValveShape>, "", 20, 20, "HandValve.bmp", false, true},
        {1304, &MakePMDShape<CPMDPumpRightShape>, "", 40, 40, "RightPump.bmp", false, true},
        {1305, &MakePMDShape<CPMDPumpLeftShape>, "", 40, 40, "LeftPump.bmp", false, true},
        {1308, &MakePMDShape<CPMDReboilerShape>, "", 40, 40, "ReboilerCondensor.bmp", false, true},
        {1310, &MakePMDShape<CPMDStaticTextShape>, "", 80, 19, "", true, false},
        {1312, &MakePMDShape<CPMDReactorShape>, "", 40, 40, "Reactor.bmp", false, true},
        {1314, &MakePMDShape<CPMDReboilerWithWaterShape>, "", 40, 40, "ReboilerCondensor.bmp", false, true},
        {1315, &MakePMDShape<CPMDHeatExchangerVShape>, "", 40, 40, "HeatExchanger.bmp", false, true},
        {1316, &MakePMDShape<CPMDVerticalTankShape>, "", 40, 40, "Tank.bmp", false, true},
        {1317, &MakePMDShape<CPMDTripletShape>, "Triplet", 20, 10, "", true, true},
        {1318, &MakePMDShape<CPMDAutoValveGroupShape>, "", 40, 40, "ValveGroup.bmp", true, true},
        {1319, &MakePMDShape<CPMDDoublePumpGroupShape>, "", 40, 40, "PumpGroup.bmp", true, true},
        {1321, &MakePMDShape<CPMDAutoValveShape>, "", 40, 40, "AutoValve.bmp", false, true},
        {1322, &MakePMDShape<CPMDCondenserwithLevelShape>, "", 40, 40, "ReboilerCondensor.bmp", false, true},
        {1324, &MakePMDShape<CPMDInstrumentIndicatorOfMaterialShape>, "组分仪表", 160, 19, "", true, true},
        {1325, &MakePMDShape<CPMDInstrumentIndicatorShape>, "仪表", 160, 19, "", true, true},
        {1326, &MakePMDShape<CPMDDISC001Shape>, "", 180, 360, "DistillationColumn.bmp", false, true},
        {1327, &MakePMDShape<CPMDEvaporTankShape>, "", 40, 40, "Evapor.bmp", false, true},
        {1328, &MakePMDShape<CPMDAbsorptionTowerShape>, "", 180, 360, "AbsorptionTower.bmp", false, true},
        {1329, &MakePMDShape<CPMDAmmoniaCoolerShape>, "", 40, 40, "AmmoniaCooler.bmp", false, true},
        {1330, &MakePMDShape<CPMDFlashTankHorizontalShape>, "", 40, 40, "StreamDrum.bmp", false, true},
        {1331, &MakePMDShape<CPMDGasifierShape>, "", 40, 40, "Gasifier.png", true, true},
        {1332, &MakePMDShape<CPMDReactorOfMeOHShape>, "", 40, 40, "Reactor.bmp", false, true},
        {1333, &MakePMDShape<CPMDHeatExchangerCShape>, "", 40, 40, "HeatExchanger(Six).bmp", false, true},
        {1334, &MakePMDShape<CPMDValveShutOffShape>, "", 40, 40, "ShutoffValve.bmp", false, true},
        {1335, &MakePMDShape<CPMDCompressorShape>, "", 40, 40, "Compressor.bmp", true, true},
        {1336, &MakePMDShape<CPMDFlashTowerShape>, "", 180, 360, "FlashTower.bmp", false, true},
        {1337, &MakePMDShape<CPMDShiftConverterShape>, "", 180, 360, "ShiftConverter.bmp", false, true},
        {1338, &MakePMDShape<CPMDStreamDrumShape>, "", 180, 360, "StreamDrum.bmp", false, true},
        {1339, &MakePMDShape<CPMDSeparatorShape>, "", 180, 360, "Separator.bmp", false, true},
        {1340, &MakePMDShape<CPMDStreamConverterShape>, "", 180, 360, "StreamConverter.bmp", false, true},
        {1341, &MakePMDShape<CPMDThermalRegenerateTowerShape>, "", 180, 360, "HeatRecycle_CleanTower.bmp", false, true},
        {1342, &MakePMDShape<CPMDWashingTowerShape>, "", 180, 360, "HeatRecycle_CleanTower.bmp", false, true},
        {1343, &MakePMDShape<CPMDVenturiScrubberShape>, "", 180, 360, "VenturiScrubber.png", false, true},
        {1344, &MakePMDShape<CPMDLLSeparatorTankShape>, "", 40, 40, "StreamDrum.bmp", false, true},
        {1345, &MakePMDShape<CPMDHorizontalTankShape>, "", 40, 40, "StreamDrum.bmp", false, true},
        {1346, &MakePMDShape<CPMDCondenserBShape>, "", 40, 40, "ReboilerCondensor.bmp", false, true},
        {1347, &MakePMDShape<CPMDPumpOfVacuumShape>, "", 40, 40, "LeftPump.bmp", false, true},
        {1349, &MakePMDShape<CPMDExtractionColumnBShape>, "", 120, 120, "ExtractionColumn.bmp", false, true},
        {1350, &MakePMDShape<CPMDHeatExchangerDShape>, "", 40, 40, "HeatExchangerB.bmp", false, true},
        {1352, &MakePMDShape<CPMDAnalyticalTowerShape>, "", 180, 360, "AnalyticalTower.bmp", false, true},
        {1354, &MakePMDShape<CPMDMethanolRecoveryTowerShape>, "", 180, 360, "DistillationColumn.bmp", false, true},
        {1355, &MakePMDShape<CPMDFlashTankShape>, "", 40, 40, "Tank.bmp", false, true},
        {1356, &MakePMDShape<CPMDMixTankShape>, "", 40, 40, "Tank.bmp", false, true},
        {1360, &MakePMDShape<CPMDPumpOfVacuumLeftShape>, "", 40, 40, "RightPump.bmp", false, true},
        {1361, &MakePMDShape<CPMDHeatExchangerEShape>, "", 40, 40, "HeatExchanger.bmp", false, true},
        {1362, &MakePMDShape<CPMDMixTowerShape>, "", 180, 360, "DistillationColumn.bmp", false, true},
        {1364, &MakePMDShape<CPMDCompressorOfMultistageShape>, "", 40, 40, "Compressor.bmp", true, true},
        {1365, &MakePMDShape<CPMDSwitchShape>, "开关", 60, 24, "", true, true},
    };
    // Returned by reference: a copy would die with the caller's statement and take with it the
    // rows that FindPMDShapeRow points into.
    return rows;
}

} // namespace

// The result points into the shared list: the caller must not delete it and may keep it. Callers
// have to test for null, since the numbers have gaps.
const PMDShapeRow* FindPMDShapeRow(UINT kitType)
{
    // A plain walk from the front, which does not rely on the rows being sorted. Kit type 1302
    // passes the eight rows from 601 to 616 and matches the ninth. If a number stood in two rows,
    // the first would win and the second would never be reached.
    for (const PMDShapeRow& row : ShapeRows()) {
        if (row.kitType == kitType)
            return &row;
    }
    // Reached after every row was compared, as for 602 or 1303, which have no row.
    return nullptr;
}

// The kit decides between the given rectangle and the default size; width and height are passed on
// unchanged, in that order. The list is not consulted, so a caller that wants the size of a kit
// type has to take it from the row first.
CRect PMDShapeBox(const CRect& rect, int width, int height) { return FODefaultBoxIfSmall(rect, width, height); }
