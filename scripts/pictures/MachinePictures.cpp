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
    // Gas enters the wide end on the right (0.65 of the height) and leaves
    // on top at 0.65 of the width; the driver sits on the left.
    s.Nozzle({33, 14}, {39.5, 14}, 6);
    s.Nozzle({26, 12}, {26, 0.5}, 5);
    s.Stroke({5, 22}, {9, 22}, 1.6);
    const QPainterPath casing = EquipmentSketch::Polygon({{35, 6}, {9, 14}, {9, 30}, {35, 36}});
    s.Body(casing, Qt::Horizontal);
    // Stage lines of the rotor, taller towards the wide end.
    for (const double x : {15.0, 22.0, 29.0}) {
        const double f = (x - 9) / 26;
        s.Stroke({x, 14 - 8 * f + 1.5}, {x, 30 + 6 * f - 1.5}, 0.45);
    }
    s.Stroke({9, 22}, {35, 21}, 0.6);
    s.Motor({0.5, 16, 4.5, 12});
    s.Block({2, 36.5, 36, 2.5}, Qt::Horizontal);
}
