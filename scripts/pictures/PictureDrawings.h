#pragma once

// The drawing of each equipment picture, in the units of its default box
// on the diagram (see PictureCatalog.cpp for the boxes).

class EquipmentSketch;

// Valves (20 x 20 and 40 x 40).
void DrawHandValve(EquipmentSketch& s);
void DrawAutoValve(EquipmentSketch& s);
void DrawShutoffValve(EquipmentSketch& s);
void DrawValveGroup(EquipmentSketch& s);

// Machines (40 x 40).
void DrawRightPump(EquipmentSketch& s);
void DrawLeftPump(EquipmentSketch& s);
void DrawPumpGroup(EquipmentSketch& s);
void DrawCompressor(EquipmentSketch& s);

// Heat exchangers (40 x 40).
void DrawReboilerCondensor(EquipmentSketch& s);
void DrawHeatExchanger(EquipmentSketch& s);
void DrawHeatExchangerSix(EquipmentSketch& s);
void DrawHeatExchangerB(EquipmentSketch& s);
void DrawAmmoniaCooler(EquipmentSketch& s);
void DrawEvapor(EquipmentSketch& s);

// Vessels (40 x 40; the drum also serves 180 x 360 boxes).
void DrawTank(EquipmentSketch& s);
void DrawStreamDrum(EquipmentSketch& s);
void DrawReactor(EquipmentSketch& s);
void DrawGasifier(EquipmentSketch& s);

// Columns and towers (180 x 360; the extraction column 120 x 120).
void DrawDistillationColumn(EquipmentSketch& s);
void DrawAbsorptionTower(EquipmentSketch& s);
void DrawFlashTower(EquipmentSketch& s);
void DrawShiftConverter(EquipmentSketch& s);
void DrawSeparator(EquipmentSketch& s);
void DrawStreamConverter(EquipmentSketch& s);
void DrawCleanTower(EquipmentSketch& s);
void DrawVenturiScrubber(EquipmentSketch& s);
void DrawExtractionColumn(EquipmentSketch& s);
void DrawAnalyticalTower(EquipmentSketch& s);
