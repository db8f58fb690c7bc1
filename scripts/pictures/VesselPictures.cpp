#include "EquipmentSketch.h"
#include "PictureDrawings.h"

#include <QPainter>

// The bodies only: the picture program puts the nozzles under them, at the
// default connection points of the devices each picture serves.

void DrawTank(EquipmentSketch& s)
{
    // A vertical vessel on two legs, clear of the box's edges for the
    // nozzles of the tanks, flash tanks and multi-purpose tanks.
    const QRectF shell(8, 3, 24, 31);
    s.Legs({6, 3, 28, 31}, 39, 2);
    const QPainterPath vessel = s.VerticalVessel(shell, 5);
    s.Liquid(vessel, 18);
}

void DrawStreamDrum(EquipmentSketch& s)
{
    // A horizontal drum; its many nozzles (drums, horizontal tanks and
    // flash tanks, liquid-liquid separators) stand on top and underneath,
    // where saddles would stand in their way.
    const QRectF shell(3, 11, 34, 18);
    const QPainterPath vessel = s.HorizontalVessel(shell, 5);
    s.Liquid(vessel, 21.5);
}

void DrawReactor(EquipmentSketch& s)
{
    // A jacketed vessel; feed on top and product underneath, both central,
    // the jacket's medium on the right. The agitator enters from the side,
    // leaving the top free for the feed.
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
    s.Block({13, 7.5, 7, 3.5}, Qt::Horizontal);
    QPainterPath shell = EquipmentSketch::VesselPath({3.5, 5, 10.5, 27}, 3, Qt::Vertical);
    const QPainterPath cone = EquipmentSketch::Polygon({{3.5, 29}, {14, 29}, {10.5, 37}, {6.5, 37}});
    s.Body(shell.united(cone), Qt::Vertical);
    s.Seam({3.5, 26}, {14, 26});
    // Refractory lining around the hot reaction zone; water in the quench
    // chamber below.
    QPainter& p = s.Painter();
    p.save();
    p.setPen(QPen(QColor(0x8A, 0x3B, 0x1E), s.Line() * 0.7));
    p.setBrush(QColor(0xE8, 0x8A, 0x3C));
    p.drawRoundedRect(QRectF(5.2, 9, 7.2, 15), 2, 2);
    p.restore();
    s.Liquid(shell.united(cone), 30);
    s.HorizontalVessel({18, 3, 19.5, 15.5}, 3);
    s.Tubes({21, 5, 12, 9}, 3, Qt::Horizontal);
    s.Stroke({21, 3.5}, {21, 15.5}, 0.6);
}
