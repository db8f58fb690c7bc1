#include "EquipmentSketch.h"
#include "PictureDrawings.h"

// The bodies only: the picture program puts the nozzles under them, at the
// default connection points of the devices each picture serves.

void DrawReboilerCondensor(EquipmentSketch& s)
{
    // A kettle: the bundle's channel on the left, the wider shell on the
    // right, tall enough for the media of reboilers and condensers on both
    // sides; feed and product through the middle of the shell.
    const QPainterPath shell = EquipmentSketch::VesselPath({8, 13, 12, 14}, 0, Qt::Horizontal)
                                   .united(EquipmentSketch::Polygon({{13, 13}, {17, 5}, {17, 35}, {13, 27}}))
                                   .united(EquipmentSketch::VesselPath({16, 5, 18, 32}, 5, Qt::Horizontal));
    s.Body(shell, Qt::Horizontal);
    s.Block({3.5, 12, 5, 16}, Qt::Horizontal);
    s.Stroke({3.5, 20}, {8.5, 20}, 0.7);
    s.Liquid(shell, 21);
    s.Tubes({9, 15, 19, 10}, 4, Qt::Horizontal);
}

void DrawHeatExchanger(EquipmentSketch& s)
{
    // Double pipe: the inner pipe runs through at half height; the shell
    // side enters underneath at 0.7 and leaves on top at 0.3.
    s.HorizontalVessel({5, 13, 30, 14}, 3);
    // The inner pipe seen through the jacket, with the return bend's flanges.
    s.Stroke({6, 18}, {34, 18}, 0.5);
    s.Stroke({6, 22}, {34, 22}, 0.5);
    s.Block({7.5, 11.5, 2.5, 17}, Qt::Horizontal);
    s.Block({30, 11.5, 2.5, 17}, Qt::Horizontal);
}

void DrawHeatExchangerSix(EquipmentSketch& s)
{
    // Tube side through the two channels at half height; two shell inlets
    // underneath (0.45, 0.8) and two outlets on top (0.25, 0.6).
    s.HorizontalVessel({9, 13, 22, 16}, 0);
    s.Block({5, 12, 4, 18}, Qt::Horizontal);
    s.Block({31, 12, 4, 18}, Qt::Horizontal);
    s.Tubes({9.5, 14.5, 21, 13}, 6, Qt::Horizontal);
    // Pass partitions in the channels.
    s.Stroke({31, 17}, {35, 17}, 0.7);
    s.Stroke({31, 25}, {35, 25}, 0.7);
}

void DrawHeatExchangerB(EquipmentSketch& s)
{
    // U-tube bundle: tube side in and out of the channel on the left (at a
    // tenth of the width), shell side in at 0.3 on top and out at 0.7
    // underneath.
    s.HorizontalVessel({7, 12, 32, 16}, 5);
    s.Block({1.5, 11, 5.5, 18}, Qt::Horizontal);
    s.Stroke({1.5, 20}, {7, 20}, 0.7);
    // The bundle turning in the far head.
    QPainterPath bundle;
    for (const double gap : {2.5, 5.0}) {
        bundle.moveTo(7.5, 20 - gap);
        bundle.lineTo(31, 20 - gap);
        bundle.arcTo(QRectF(31 - gap, 20 - gap, 2 * gap, 2 * gap), 90, -180);
        bundle.lineTo(7.5, 20 + gap);
    }
    s.StrokePath(bundle, 0.5);
}

void DrawAmmoniaCooler(EquipmentSketch& s)
{
    // Liquid ammonia in on top at 0.4 and out underneath at 0.5, its vapour
    // off the dome at 0.6; the process line runs through the coil from the
    // top left to the bottom right.
    const QRectF shell(2, 10, 36, 20);
    const QPainterPath vessel = s.HorizontalVessel(shell, 6);
    s.Liquid(vessel, 19);
    s.Coil({8, 15, 24, 10}, 5, Qt::Horizontal);
}

void DrawEvapor(EquipmentSketch& s)
{
    // Feed on top, liquid out at the bottom; vapour leaves the body on the
    // left (0.7), heating steam enters the calandria on the right (0.6) and
    // leaves it on the left (0.4).
    // Vapour body over the calandria, the two joined by a cone.
    QPainterPath body = EquipmentSketch::VesselPath({9, 3, 22, 16}, 4, Qt::Vertical);
    const QPainterPath cone = EquipmentSketch::Polygon({{9, 14}, {31, 14}, {27, 19}, {13, 19}});
    QPainterPath calandria;
    calandria.addRect(13, 18, 14, 15);
    const QPainterPath bottom = EquipmentSketch::Polygon({{13, 33}, {27, 33}, {22, 37}, {18, 37}});
    s.Body(body.united(cone).united(calandria).united(bottom), Qt::Vertical);
    s.Seam({13, 19}, {27, 19});
    s.Seam({13, 33}, {27, 33});
    s.Tubes({13.5, 19.5, 13, 13}, 4, Qt::Vertical);
    s.Liquid(EquipmentSketch::VesselPath({9, 3, 22, 16}, 4, Qt::Vertical), 14);
}
