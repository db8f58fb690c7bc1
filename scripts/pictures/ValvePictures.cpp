#include "EquipmentSketch.h"
#include "PictureDrawings.h"

// Valves carry their line at the height of their connection points: a
// fifth of the box up from the bottom; the valve group at half height.

void DrawHandValve(EquipmentSketch& s)
{
    s.Nozzle({4, 16}, {0.5, 16}, 4);
    s.Nozzle({16, 16}, {19.5, 16}, 4);
    s.ValveBody({10, 16}, 12, 7);
    s.Handwheel({10, 16}, 4, 11);
}

void DrawAutoValve(EquipmentSketch& s)
{
    s.Nozzle({8, 32}, {1, 32}, 7);
    s.Nozzle({32, 32}, {39, 32}, 7);
    s.ValveBody({20, 32}, 24, 14);
    s.DiaphragmActuator({20, 32}, {8, 5, 24, 11});
}

void DrawShutoffValve(EquipmentSketch& s)
{
    s.Nozzle({8, 32}, {1, 32}, 7);
    s.Nozzle({32, 32}, {39, 32}, 7);
    s.ValveBody({20, 32}, 24, 14);
    s.PistonActuator({20, 32}, {12, 5, 16, 12});
    // The solenoid pilot beside the cylinder.
    s.Block({29, 8, 6, 6}, Qt::Vertical);
    s.Stroke({28, 11}, {29, 11}, 0.8);
}

void DrawValveGroup(EquipmentSketch& s)
{
    // Bypass under the main line, drawn first so the valves cover it.
    QPainterPath bypass;
    bypass.moveTo(3, 20);
    bypass.lineTo(3, 34);
    bypass.lineTo(37, 34);
    bypass.lineTo(37, 20);
    s.StrokePath(bypass, 2.2);
    s.Stroke({0, 20}, {40, 20}, 2.2);
    s.ValveBody({20, 34}, 10, 7);
    s.ValveBody({9.5, 20}, 8, 6);
    s.ValveBody({30.5, 20}, 8, 6);
    s.ValveBody({20, 20}, 10, 8);
    s.DiaphragmActuator({20, 20}, {14, 5, 12, 7});
}
