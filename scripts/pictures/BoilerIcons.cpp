/*
 * Turns the outlines of the boiler shapes into 32 x 32 icons. A design builds one list of points
 * for a box, and its parts are ranges of that list; DrawOutline measures the points, sets up a
 * transform that fits and centres them, and shades the parts one after another. The switch is the
 * exception and is drawn directly as a rounded square.
 */
#include "BoilerIcons.h"

#include "EquipmentSketch.h"

#include "workbench/diagram/shapes/boiler/BoilerOutlines.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr double kIconSide = 32;
constexpr double kMargin = 2;
// The outline is built on its default box times this, for smooth curves.
constexpr int kBuildScale = 20;

QPainterPath PartPath(const CPoint* points, const BoilerOutlinePart& part)
{
    QPainterPath path;
    const CPoint* p = points + part.first;
    path.moveTo(p[0].x, p[0].y);
    // After the start point a curve takes its points in threes, two controls and an end: 7 points
    // give two segments. Points left over at the end are not used.
    if (part.kind == BoilerPartKind::Bezier) {
        for (int i = 1; i + 2 < part.count; i += 3)
            path.cubicTo(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y);
    } else {
        for (int i = 1; i < part.count; ++i) path.lineTo(p[i].x, p[i].y);
    }
    path.closeSubpath();
    return path;
}

// The shape as the factory creates it on its default box, fitted into the
// icon, each part shaded as steel in drawing order.
void DrawOutline(EquipmentSketch& s, const BoilerOutlineDesign& design, int width, int height)
{
    const std::vector<CPoint> points = design.build(CRect(0, 0, width * kBuildScale, height * kBuildScale));
    // Starts from the first point, so build() must return at least one. Measuring the points and
    // not the box fits the icon to what is really drawn.
    CRect bounds(points.front().x, points.front().y, points.front().x, points.front().y);
    for (const CPoint& p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    // The longer side gets 28 units and the other keeps its proportion: bounds of 600 x 1000 give
    // a scale of 0.028.
    const double scale = (kIconSide - 2 * kMargin) / std::max(bounds.Width(), bounds.Height());
    QPainter& painter = s.Painter();
    painter.save();
    // Qt applies the last transform to the points first: the outline's centre moves to the origin,
    // is scaled there and then lands at (16, 16).
    painter.translate(kIconSide / 2, kIconSide / 2);
    painter.scale(scale, scale);
    painter.translate(-(bounds.left + bounds.right) / 2.0, -(bounds.top + bounds.bottom) / 2.0);
    // The painter scales pen widths too, so dividing by the scale brings the line back to its
    // usual width on the icon.
    EquipmentSketch scaled(painter, s.Line() / scale, true);
    for (const BoilerOutlinePart& part : design.parts) scaled.Body(PartPath(points.data(), part), Qt::Vertical);
    painter.restore();
}

} // namespace

void DrawBoilerAutoValveIcon(EquipmentSketch& s) { DrawOutline(s, boiler_outline::kAutoValve, 30, 50); }

void DrawBoilerPumpIcon(EquipmentSketch& s) { DrawOutline(s, boiler_outline::kPump, 30, 30); }

void DrawBoilerAirBlowerIcon(EquipmentSketch& s) { DrawOutline(s, boiler_outline::kAirBlower, 90, 240); }

void DrawBoilerEvaporatorIcon(EquipmentSketch& s) { DrawOutline(s, boiler_outline::kEvaporator, 80, 240); }

// The switch is the kit's round button.
void DrawBoilerSwitchIcon(EquipmentSketch& s)
{
    QPainterPath button;
    button.addRoundedRect(QRectF(5, 5, 22, 22), 5.5, 5.5);
    s.Body(button, Qt::Horizontal);
}
