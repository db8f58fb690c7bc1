#include "EquipmentSketch.h"
#include "PictureDrawings.h"

#include <QPainter>

// Nozzles stand where the devices' default connection points sit (fractions
// of the box: left to right, bottom to top).

void DrawTank(EquipmentSketch& s)
{
    // Feeds on top and outlets underneath at 0.3 and 0.7; side nozzles at
    // half height on the left, 0.3 and 0.7 on the right.
    for (const double x : {12.0, 28.0}) {
        s.Nozzle({x, 6}, {x, 0.5}, 3.5);
        s.Nozzle({x, 32}, {x, 39.5}, 3.5);
    }
    s.Nozzle({9, 20}, {0.5, 20}, 3.5);
    s.Nozzle({31, 12}, {39.5, 12}, 3.5);
    s.Nozzle({31, 28}, {39.5, 28}, 3.5);
    const QRectF shell(8, 3, 24, 31);
    s.Legs({6, 3, 28, 31}, 39, 2);
    const QPainterPath vessel = s.VerticalVessel(shell, 5);
    s.Liquid(vessel, 18);
}

void DrawStreamDrum(EquipmentSketch& s)
{
    // Inlets and the steam outlet on top at 0.3 and 0.7, the outlet
    // underneath at 0.45.
    s.Nozzle({12, 13}, {12, 0.5}, 4);
    s.Nozzle({28, 13}, {28, 0.5}, 4);
    s.Nozzle({18, 27}, {18, 39.5}, 4);
    const QRectF shell(3, 11, 34, 18);
    s.Saddles(shell, 37);
    const QPainterPath vessel = s.HorizontalVessel(shell, 5);
    s.Liquid(vessel, 21.5);
}

void DrawReactor(EquipmentSketch& s)
{
    // Feed on top and product underneath, both central; cooling medium into
    // the jacket low on the right (0.2) and out high on the right (0.7). The
    // agitator enters from the side, leaving the top free for the feed.
    s.Nozzle({20, 10}, {20, 0.5}, 4);
    s.Nozzle({20, 34}, {20, 39.5}, 4);
    s.Nozzle({31, 32}, {39.5, 32}, 3.5);
    s.Nozzle({29, 12}, {39.5, 12}, 3.5);
    s.Stroke({7, 27}, {9, 27}, 1.4);
    s.VerticalVessel({8, 15, 24, 20}, 5);
    const QPainterPath vessel = s.VerticalVessel({10, 8, 20, 27}, 5);
    s.Liquid(vessel, 18);
    s.Motor({0.5, 23.5, 6.5, 7});
    const QPointF hub(18, 27);
    s.Stroke({9, 27}, hub, 1.0);
    for (const double side : {-1.0, 1.0})
        s.Body(EquipmentSketch::Polygon({hub, hub + QPointF(-1.6, side * 5), hub + QPointF(1.6, side * 5)}),
               Qt::Vertical);
}

void DrawGasifier(EquipmentSketch& s)
{
    // The furnace with its quench chamber in the lower-left column (x 0..16,
    // y 3.2..40), fed from the left; the syngas cooler in the upper-right
    // block (x 16..40, y 0..20.8), its coolant on the right and the syngas
    // leaving underneath. The rest of the box stays transparent.
    for (const double y : {25.0, 28.0, 31.0, 33.0})
        s.Nozzle({3, y}, {0.5, y}, 1.6);
    s.Nozzle({3, 18.5}, {0.5, 18.5}, 1.6);
    s.Nozzle({13, 31}, {15.5, 31}, 1.6);
    s.Nozzle({8, 37}, {8, 39.5}, 2.5);
    s.Nozzle({37, 12}, {39.5, 12}, 2.2);
    s.Nozzle({37, 8}, {39.5, 8}, 2.2);
    s.Nozzle({36, 16}, {36, 20.5}, 2.2);
    s.Block({13, 7.5, 7, 3.5}, Qt::Horizontal);
    QPainterPath shell = EquipmentSketch::VesselPath({2, 5, 12, 27}, 3, Qt::Vertical);
    const QPainterPath cone = EquipmentSketch::Polygon({{2, 29}, {14, 29}, {10, 37}, {6, 37}});
    s.Body(shell.united(cone), Qt::Vertical);
    s.Seam({2, 26}, {14, 26});
    // Refractory lining around the hot reaction zone; water in the quench
    // chamber below.
    QPainter& p = s.Painter();
    p.save();
    p.setPen(QPen(QColor(0x8A, 0x3B, 0x1E), s.Line() * 0.7));
    p.setBrush(QColor(0xE8, 0x8A, 0x3C));
    p.drawRoundedRect(QRectF(4.2, 9, 7.6, 15), 2, 2);
    p.restore();
    s.Liquid(shell.united(cone), 30);
    s.HorizontalVessel({18, 3, 20, 13}, 3);
    s.Tubes({21, 5, 14, 9}, 3, Qt::Horizontal);
    s.Stroke({21, 3.5}, {21, 15.5}, 0.6);
}
