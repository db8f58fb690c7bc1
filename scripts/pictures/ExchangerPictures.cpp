#include "EquipmentSketch.h"
#include "PictureDrawings.h"

void DrawReboilerCondensor(EquipmentSketch& s)
{
    s.Nozzle({29, 13}, {29, 5}, 5);
    s.Nozzle({15, 29}, {15, 36}, 5);
    s.Nozzle({4.5, 16}, {4.5, 9}, 4);
    s.Nozzle({4.5, 26}, {4.5, 33}, 4);
    const QRectF shell(7, 12, 31, 18);
    s.Saddles(shell, 38);
    s.HorizontalVessel(shell, 5);
    s.Block({2, 13.5, 5, 15}, Qt::Horizontal);
    s.Tubes({8, 15, 26, 12}, 4, Qt::Horizontal);
    s.Stroke({2, 21}, {7, 21}, 0.7);
}

void DrawHeatExchanger(EquipmentSketch& s)
{
    s.Nozzle({20, 5}, {20, 0.5}, 5);
    s.Nozzle({20, 35}, {20, 39.5}, 5);
    s.Nozzle({27, 12}, {35, 12}, 5);
    s.Nozzle({13, 28}, {5, 28}, 5);
    s.VerticalVessel({13, 8, 14, 24}, 0);
    s.Block({11.5, 3.5, 17, 4.5}, Qt::Vertical);
    s.Block({11.5, 32, 17, 4.5}, Qt::Vertical);
    s.Tubes({14, 8.5, 12, 23}, 4, Qt::Vertical);
    // Baffles across the tubes.
    s.Stroke({13, 16}, {23, 16}, 0.8);
    s.Stroke({17, 24}, {27, 24}, 0.8);
}

void DrawHeatExchangerSix(EquipmentSketch& s)
{
    for (const double x : {12.0, 28.0}) {
        s.Nozzle({x, 14}, {x, 6}, 4.5);
        s.Nozzle({x, 28}, {x, 36}, 4.5);
    }
    s.Nozzle({4.5, 16}, {4.5, 9}, 4);
    s.Nozzle({35.5, 26}, {35.5, 33}, 4);
    s.HorizontalVessel({7, 13, 26, 16}, 0);
    s.Block({2, 12, 5, 18}, Qt::Horizontal);
    s.Block({33, 12, 5, 18}, Qt::Horizontal);
    s.Tubes({7.5, 14.5, 25, 13}, 6, Qt::Horizontal);
    // Pass partitions in the channels.
    s.Stroke({2, 21}, {7, 21}, 0.7);
    s.Stroke({33, 17}, {38, 17}, 0.7);
    s.Stroke({33, 25}, {38, 25}, 0.7);
}

void DrawHeatExchangerB(EquipmentSketch& s)
{
    s.Nozzle({14, 13}, {14, 5}, 5);
    s.Nozzle({30, 29}, {30, 36}, 5);
    s.Nozzle({4.5, 15}, {4.5, 8}, 4);
    s.Nozzle({4.5, 27}, {4.5, 34}, 4);
    const QRectF shell(7, 12, 32, 18);
    s.HorizontalVessel(shell, 6);
    s.Block({2, 13, 5, 16}, Qt::Horizontal);
    s.Stroke({2, 21}, {7, 21}, 0.7);
    // The U-tube bundle turning in the far head.
    QPainterPath bundle;
    for (const double gap : {3.0, 5.5}) {
        bundle.moveTo(7.5, 21 - gap);
        bundle.lineTo(30, 21 - gap);
        bundle.arcTo(QRectF(30 - gap, 21 - gap, 2 * gap, 2 * gap), 90, -180);
        bundle.lineTo(7.5, 21 + gap);
    }
    s.StrokePath(bundle, 0.5);
}

void DrawAmmoniaCooler(EquipmentSketch& s)
{
    // Ammonia vapour leaves the dome; the process line runs through the coil.
    s.Nozzle({20, 10}, {20, 2}, 6);
    s.Nozzle({8, 28}, {8, 36}, 4);
    s.Nozzle({5, 18}, {0.5, 18}, 4);
    s.Nozzle({35, 24}, {39.5, 24}, 4);
    const QRectF shell(4, 10, 32, 20);
    const QPainterPath vessel = s.HorizontalVessel(shell, 6);
    s.Liquid(vessel, 19);
    s.Coil({8, 15, 24, 10}, 5, Qt::Horizontal);
}

void DrawEvapor(EquipmentSketch& s)
{
    s.Nozzle({20, 6}, {20, 0.5}, 5);
    s.Nozzle({27, 22}, {34, 22}, 4);
    s.Nozzle({13, 30}, {6, 30}, 4);
    s.Nozzle({20, 36}, {20, 39.5}, 4);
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
