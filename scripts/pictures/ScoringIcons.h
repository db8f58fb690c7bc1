#pragma once

// Tool-box icons of the scoring rule diagram's seven node shapes, drawn in
// 32 x 32 units after the shapes' outlines.

class EquipmentSketch;

void DrawBasicalOperationIcon(EquipmentSketch& s);
void DrawOperationActionSortIcon(EquipmentSketch& s);
void DrawParallelIcon(EquipmentSketch& s);
void DrawLogicAndIcon(EquipmentSketch& s);
void DrawLogicOrIcon(EquipmentSketch& s);
void DrawLogicSourceIcon(EquipmentSketch& s);
void DrawLogicSinkIcon(EquipmentSketch& s);
