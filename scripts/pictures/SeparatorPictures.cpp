#include "EquipmentSketch.h"
#include "PictureDrawings.h"

// 180 x 360 vessels that are not plain columns.

void DrawFlashTower(EquipmentSketch& s)
{
    const QRectF shell(32, 22, 116, 304);
    s.Legs(shell, 356, 4);
    const QPainterPath vessel = s.VerticalVessel(shell, 28);
    s.Demister({34, 58, 112, 14});
    s.Trays({34, 76, 112, 96}, 4);
    // Inlet deflector in the flash zone.
    s.Stroke({38, 176}, {56, 204}, 1.4);
    s.Liquid(vessel, 252);
}

void DrawSeparator(EquipmentSketch& s)
{
    const QRectF shell(44, 22, 92, 304);
    s.Skirt(shell, 356);
    // Level bridge on the right: two tappings and the gauge between them.
    s.Nozzle({134, 210}, {150, 210}, 6);
    s.Nozzle({134, 300}, {150, 300}, 6);
    s.Block({148, 204, 10, 102}, Qt::Vertical);
    const QPainterPath vessel = s.VerticalVessel(shell, 24);
    s.Demister({46, 56, 88, 16});
    // Inlet diverter and the vortex breaker over the outlet.
    s.Stroke({52, 146}, {66, 146}, 1.2);
    s.Stroke({66, 146}, {66, 176}, 1.2);
    s.Liquid(vessel, 250);
    s.Stroke({76, 304}, {104, 304}, 1.4);
}

void DrawShiftConverter(EquipmentSketch& s)
{
    const QRectF shell(36, 16, 108, 316);
    s.Legs(shell, 356, 4);
    s.VerticalVessel(shell, 40);
    // Two catalyst beds with the quench zone between them.
    s.Catalyst({38, 70, 104, 86});
    s.Catalyst({38, 200, 104, 86});
    s.Stroke({42, 176}, {120, 176}, 1.4);
}

void DrawStreamConverter(EquipmentSketch& s)
{
    // Shell in the right 70% (x 54..180); the heating medium comes down the
    // left, through the tubes and out at the bottom left. Steam leaves the
    // top, feed water enters the bottom.
    const QPainterPath medium =
        EquipmentSketch::Polygon({{19, 84}, {35, 84}, {35, 136}, {66, 136}, {66, 160}, {19, 160}})
            .united(EquipmentSketch::Polygon({{66, 282}, {66, 306}, {35, 306}, {35, 344}, {19, 344}, {19, 282}}));
    s.Body(medium, Qt::Vertical);
    const QRectF shell(64, 16, 92, 300);
    s.Legs(shell, 356, 2);
    s.VerticalVessel(shell, 26);
    s.Tubes({70, 150, 80, 146}, 9, Qt::Vertical);
    s.Stroke({66, 150}, {154, 150}, 1.2);
    s.Stroke({66, 296}, {154, 296}, 1.2);
}

void DrawVenturiScrubber(EquipmentSketch& s)
{
    // Venturi in the left half (full height); separator in the right half
    // below 15% of the height (y 54). Everything else is transparent.
    QPainterPath bend;
    bend.moveTo(30, 206);
    bend.lineTo(30, 234);
    bend.quadTo(30, 256, 52, 256);
    bend.lineTo(104, 256);
    bend.lineTo(104, 222);
    bend.lineTo(68, 222);
    bend.quadTo(64, 222, 64, 218);
    bend.lineTo(64, 206);
    bend.closeSubpath();
    s.Body(bend, Qt::Horizontal);
    const QPainterPath venturi = EquipmentSketch::Polygon({{22, 12}, {72, 12}, {72, 40}, {53, 120}, {53, 136}, {64, 208}, {30, 208}, {41, 136}, {41, 120}, {22, 40}});
    s.Body(venturi, Qt::Vertical);
    s.Nozzle({47, 12}, {47, 2}, 36);
    // Scrubbing liquid sprayed into the throat.
    s.Nozzle({41, 128}, {8, 128}, 8);
    s.Nozzle({136, 72}, {136, 56}, 16);
    s.Nozzle({136, 330}, {136, 356}, 10);
    QPainterPath separator = EquipmentSketch::VesselPath({100, 66, 72, 210}, 16, Qt::Vertical);
    const QPainterPath cone = EquipmentSketch::Polygon({{100, 262}, {172, 262}, {142, 332}, {130, 332}});
    s.Body(separator.united(cone), Qt::Vertical);
    s.Liquid(separator.united(cone), 296);
    s.Seam({100, 82}, {172, 82});
}
