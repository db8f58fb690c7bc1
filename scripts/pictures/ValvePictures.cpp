#include "EquipmentSketch.h"
#include "PictureDrawings.h"

void DrawHandValve(EquipmentSketch& s)
{
    s.Nozzle({4, 13}, {0.5, 13}, 4);
    s.Nozzle({16, 13}, {19.5, 13}, 4);
    s.ValveBody({10, 13}, 12, 9);
    s.Handwheel({10, 13}, 3.5, 11);
}

void DrawAutoValve(EquipmentSketch& s)
{
    s.Nozzle({8, 28}, {1, 28}, 7);
    s.Nozzle({32, 28}, {39, 28}, 7);
    s.ValveBody({20, 28}, 24, 15);
    s.DiaphragmActuator({20, 28}, {8, 3, 24, 10});
}

void DrawShutoffValve(EquipmentSketch& s)
{
    s.Nozzle({8, 28}, {1, 28}, 7);
    s.Nozzle({32, 28}, {39, 28}, 7);
    s.ValveBody({20, 28}, 24, 15);
    s.PistonActuator({20, 28}, {12, 3, 16, 11});
    // The solenoid pilot beside the cylinder.
    QPainterPath pilot;
    pilot.addRect(QRectF(29, 5, 6, 6));
    s.Body(pilot, Qt::Vertical);
    s.Stroke({28, 8}, {29, 8}, 0.8);
}

void DrawValveGroup(EquipmentSketch& s)
{
    // Bypass around the control valve, drawn first so the valves cover it.
    QPainterPath bypass;
    bypass.moveTo(3, 30);
    bypass.lineTo(3, 10);
    bypass.lineTo(37, 10);
    bypass.lineTo(37, 30);
    s.StrokePath(bypass, 2.2);
    s.Stroke({0, 30}, {40, 30}, 2.2);
    s.ValveBody({20, 10}, 10, 7);
    s.Handwheel({20, 10}, 3.5, 7);
    s.ValveBody({9.5, 30}, 8, 6);
    s.ValveBody({30.5, 30}, 8, 6);
    s.ValveBody({20, 30}, 10, 8);
    s.DiaphragmActuator({20, 30}, {15, 19, 10, 5});
}
