#include "EquipmentSketch.h"
#include "PictureDrawings.h"

#include <QPainter>

namespace {

// The common frame of the 180 x 360 towers: a shell between x 50 and 130
// on a skirt, its top head reaching up to the highest side nozzles.
const QRectF kShell(50, 12, 80, 308);
constexpr double kHead = 18;

QPainterPath TowerShell(EquipmentSketch& s)
{
    s.Skirt(kShell, 356);
    return s.VerticalVessel(kShell, kHead);
}

QRectF Inside(double top, double bottom) { return {kShell.left() + 1.5, top, kShell.width() - 3, bottom - top}; }

// A liquid distributor: a header pipe across the tower with drip points.
void Distributor(EquipmentSketch& s, double y)
{
    s.Stroke({kShell.left() + 6, y}, {kShell.right() - 6, y}, 1.6);
    for (int i = 0; i < s.Detail(5); ++i) {
        const double x = kShell.left() + 14 + (kShell.width() - 28) * i / (s.Detail(5) - 1);
        s.Stroke({x, y}, {x, y + 6}, 0.8);
    }
}

} // namespace

void DrawDistillationColumn(EquipmentSketch& s)
{
    const QPainterPath shell = TowerShell(s);
    s.Trays(Inside(kShell.top() + kHead, 282), 16);
    s.Liquid(shell, 292);
}

void DrawAbsorptionTower(EquipmentSketch& s)
{
    const QPainterPath shell = TowerShell(s);
    s.Demister(Inside(44, 56));
    Distributor(s, 72);
    s.Packing(Inside(86, 160));
    Distributor(s, 174);
    s.Packing(Inside(186, 250));
    s.Liquid(shell, 290);
}

void DrawCleanTower(EquipmentSketch& s)
{
    const QPainterPath shell = TowerShell(s);
    // Spray header with its cones over the first bed.
    s.Stroke({kShell.left() + 4, 64}, {kShell.right() - 8, 64}, 1.6);
    QPainter& p = s.Painter();
    for (const double x : {68.0, 90.0, 112.0}) {
        const QPainterPath cone = EquipmentSketch::Polygon({{x, 64}, {x - 9, 82}, {x + 9, 82}});
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5E, 0xA8, 0xD8, 0x70));
        p.drawPath(cone);
        p.restore();
    }
    s.Packing(Inside(92, 176));
    s.Trays(Inside(180, 262), 4);
    s.Liquid(shell, 286);
}

void DrawAnalyticalTower(EquipmentSketch& s)
{
    const QPainterPath shell = TowerShell(s);
    s.Trays(Inside(kShell.top() + kHead, 138), 6);
    Distributor(s, 160);
    s.Packing(Inside(172, 252));
    s.Liquid(shell, 272);
    // Heating coil in the sump.
    s.Coil({kShell.left() + 10, 286, kShell.width() - 20, 14}, 4, Qt::Horizontal);
}

void DrawExtractionColumn(EquipmentSketch& s)
{
    // Heavy phase in at the top, light phase in at the bottom; a rotating
    // disc stack between the two settling zones, driven from beside the top
    // outlet.
    const QRectF top(38, 7, 44, 22);
    const QRectF middle(46, 27, 28, 66);
    const QRectF bottom(38, 91, 44, 22);
    const QPainterPath body = EquipmentSketch::VesselPath(top, 6, Qt::Vertical)
                                  .united(EquipmentSketch::VesselPath(bottom, 6, Qt::Vertical))
                                  .united(EquipmentSketch::VesselPath(middle, 0, Qt::Vertical));
    s.Body(body, Qt::Vertical);
    s.Seam({46, 29}, {74, 29});
    s.Seam({46, 91}, {74, 91});
    s.Stroke({60, 9}, {60, 88}, 0.9);
    const int discs = s.Detail(7);
    for (int i = 0; i < discs; ++i) {
        const double y = 33 + 54.0 * i / (discs - 1);
        s.Stroke({53, y}, {67, y}, 1.2);
        if (i + 1 < discs) {
            const double ring = y + 27.0 / (discs - 1);
            s.Stroke({46.5, ring}, {51, ring}, 0.9);
            s.Stroke({69, ring}, {73.5, ring}, 0.9);
        }
    }
    s.Motor({68, 1, 12, 6});
}
