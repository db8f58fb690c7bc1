#include "EquipmentSketch.h"
#include "PictureDrawings.h"

#include <QPainter>

namespace {

// A pump whose suction enters the casing low on the side away from the
// discharge, which leaves the top of the casing: at 70% and 20% of the box
// height, where the pump's connection points sit.
void DrawPump(EquipmentSketch& s, bool dischargeRight)
{
    const double centreX = dischargeRight ? 19 : 21;
    s.Nozzle({centreX, 28}, {dischargeRight ? 1.0 : 39.0, 28}, 6);
    s.PumpCasing({centreX, 17}, 12, dischargeRight, dischargeRight ? 39 : 1);
}

} // namespace

void DrawRightPump(EquipmentSketch& s) { DrawPump(s, true); }

void DrawLeftPump(EquipmentSketch& s) { DrawPump(s, false); }

void DrawPumpGroup(EquipmentSketch& s)
{
    // Suction header on the left, discharge header on the right, both
    // joined to the group's connection points at half height.
    s.Stroke({5, 9}, {5, 33}, 2.0);
    s.Stroke({35, 5}, {35, 29}, 2.0);
    s.Stroke({0, 20}, {5, 20}, 2.0);
    s.Stroke({35, 20}, {40, 20}, 2.0);
    for (const double y : {11.0, 29.0}) {
        s.Stroke({5, y + 3}, {20, y + 3}, 1.6);
        s.PumpCasing({18, y}, 6.5, true, 36);
    }
}

void DrawCompressor(EquipmentSketch& s)
{
    s.Nozzle({12, 10}, {12, 1}, 7);
    s.Nozzle({27, 15}, {27, 5}, 5);
    // Shaft to the driver on the right.
    s.Stroke({31, 20}, {35, 20}, 1.6);
    const QPainterPath casing = EquipmentSketch::Polygon({{5, 6}, {31, 13}, {31, 27}, {5, 34}});
    s.Body(casing, Qt::Horizontal);
    // Stage lines of the rotor.
    for (const double x : {12.0, 18.0, 24.0}) {
        const double spread = 14 - (x - 5) * 7 / 26;
        s.Stroke({x, 20 - spread * 0.75}, {x, 20 + spread * 0.75}, 0.45);
    }
    s.Stroke({5, 20}, {31, 20}, 0.6);
    s.Motor({35, 14, 4.5, 12});
    s.Block({4, 35, 35, 3}, Qt::Horizontal);
}
