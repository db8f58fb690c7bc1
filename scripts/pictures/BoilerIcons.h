#pragma once

// Tool-box icons of the boiler-plant shapes the diagram's factory makes,
// drawn in 32 x 32 units from the shapes' own outlines.

class EquipmentSketch;

void DrawBoilerAutoValveIcon(EquipmentSketch& s);
void DrawBoilerPumpIcon(EquipmentSketch& s);
void DrawBoilerSwitchIcon(EquipmentSketch& s);
void DrawBoilerAirBlowerIcon(EquipmentSketch& s);
void DrawBoilerEvaporatorIcon(EquipmentSketch& s);
