#pragma once

// Tool-box icons of the shapes that have no equipment picture, drawn in
// 32 x 32 units.

class EquipmentSketch;

void DrawSourceIcon(EquipmentSketch& s);
void DrawSinkIcon(EquipmentSketch& s);
void DrawTripletIcon(EquipmentSketch& s);
void DrawSwitchLampIcon(EquipmentSketch& s);
void DrawInstrumentIcon(EquipmentSketch& s);
void DrawMaterialInstrumentIcon(EquipmentSketch& s);
void DrawTextIndicatorIcon(EquipmentSketch& s);
void DrawStaticTextIcon(EquipmentSketch& s);
