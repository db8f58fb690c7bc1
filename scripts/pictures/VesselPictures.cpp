#include "EquipmentSketch.h"
#include "PictureDrawings.h"

#include <QPainter>

void DrawTank(EquipmentSketch& s)
{
    s.Nozzle({20, 5}, {20, 0.5}, 5);
    s.Nozzle({29, 27}, {35, 27}, 4);
    s.Nozzle({11, 12}, {5, 12}, 4);
    const QRectF shell(11, 3, 18, 29);
    s.Legs(shell, 39, 2);
    const QPainterPath vessel = s.VerticalVessel(shell, 4.5);
    s.Liquid(vessel, 17);
}

void DrawStreamDrum(EquipmentSketch& s)
{
    s.Nozzle({12, 13}, {12, 5}, 5);
    s.Nozzle({28, 13}, {28, 5}, 5);
    s.Nozzle({20, 27}, {20, 34}, 4);
    const QRectF shell(3, 11, 34, 18);
    s.Saddles(shell, 37);
    const QPainterPath vessel = s.HorizontalVessel(shell, 5);
    s.Liquid(vessel, 21.5);
}

void DrawReactor(EquipmentSketch& s)
{
    s.Nozzle({14, 12}, {14, 6}, 3.5);
    s.Nozzle({26, 12}, {26, 6}, 3.5);
    s.Nozzle({20, 34}, {20, 39.5}, 4);
    // The jacket behind the vessel, then the vessel and its agitator.
    s.VerticalVessel({8, 15, 24, 20}, 5);
    const QPainterPath vessel = s.VerticalVessel({10, 9, 20, 26}, 5);
    s.Liquid(vessel, 19);
    s.Agitator({20, 9}, 27, 10);
    s.Motor({16.5, 1, 7, 7});
}

void DrawGasifier(EquipmentSketch& s)
{
    // Gasifier in the lower-left column (x 0..16, y 3.2..40); its coal
    // hopper in the upper-right block (x 16..40, y 0..20.8). The rest of
    // the box stays transparent.
    QPainterPath feed;
    feed.moveTo(29, 15);
    feed.lineTo(29, 18);
    feed.lineTo(13, 18);
    s.StrokePath(feed, 1.8);
    s.Nozzle({8, 7}, {8, 4}, 3.5);
    s.Nozzle({8, 36}, {8, 39.5}, 3);
    QPainterPath shell = EquipmentSketch::VesselPath({2, 5, 12, 27}, 3, Qt::Vertical);
    QPainterPath cone;
    cone.moveTo(2, 29);
    cone.lineTo(14, 29);
    cone.lineTo(10, 36.5);
    cone.lineTo(6, 36.5);
    cone.closeSubpath();
    s.Body(shell.united(cone), Qt::Vertical);
    // Refractory lining and the hot reaction zone.
    QPainter& p = s.Painter();
    p.save();
    p.setPen(QPen(QColor(0x8A, 0x3B, 0x1E), s.Line() * 0.7));
    p.setBrush(QColor(0xE8, 0x8A, 0x3C));
    p.drawRoundedRect(QRectF(4.2, 11, 7.6, 15), 2, 2);
    p.restore();
    QPainterPath hopper;
    hopper.moveTo(19, 1);
    hopper.lineTo(39, 1);
    hopper.lineTo(39, 7);
    hopper.lineTo(31.5, 14);
    hopper.lineTo(26.5, 14);
    hopper.lineTo(19, 7);
    hopper.closeSubpath();
    s.Body(hopper, Qt::Vertical);
    s.Seam({19, 7}, {39, 7});
    QPainterPath valve;
    valve.addRect(QRectF(27, 14, 4, 2.5));
    s.Body(valve, Qt::Horizontal);
}
