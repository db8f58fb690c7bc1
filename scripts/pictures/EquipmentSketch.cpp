/*
 * Draws the parts that process equipment is put together from, such as vessels, nozzles,
 * internals, supports, valves and pumps. Solid steel parts build a path and pass it to Body, which
 * shades and outlines it, while thin details go through Stroke, StrokePath or Seam, whose widths
 * are multiples of the sketch's line width. The parts restore the painter's state after changing
 * it, so they can be called in any sequence, but that sequence decides what covers what. The
 * vessel methods return their outline, which Liquid needs to fill the same shape.
 */
#include "EquipmentSketch.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

// No colour is pure white: white is the transparent key of the bitmaps.
const QColor EquipmentSketch::kOutline(0x26, 0x32, 0x38);
const QColor EquipmentSketch::kSteelLight(0xE4, 0xE9, 0xEC);
const QColor EquipmentSketch::kSteelMid(0xB4, 0xBE, 0xC5);
const QColor EquipmentSketch::kSteelDark(0x7A, 0x87, 0x91);
// The fourth value is the alpha, so the shading of the vessel and the parts already drawn inside
// it stay visible through the liquid.
const QColor EquipmentSketch::kLiquid(0x5E, 0xA8, 0xD8, 0x90);
const QColor EquipmentSketch::kMotor(0x5B, 0x7A, 0x93);
const QColor EquipmentSketch::kCatalyst(0x9C, 0x7A, 0x4A);

// The sketch keeps a reference to the painter and does not own it, so the painter must outlive the
// sketch and be active while parts are drawn.
EquipmentSketch::EquipmentSketch(QPainter& painter, double line, bool icon)
    : m_painter(painter), m_line(line), m_icon(icon)
{
}

// An icon gets a third of the details, rounded up, but at least 2: 12 becomes 4, 8 becomes 3, and
// 1 becomes 2. At full size the count passes through unchanged.
int EquipmentSketch::Detail(int count) const { return m_icon ? std::max(2, (count + 2) / 3) : count; }

QPen EquipmentSketch::DetailPen(double weight, QColor colour) const
{
    QPen pen(colour, m_line * weight);
    // With flat caps a line ends exactly at its end points instead of reaching past them into the
    // neighbouring outline.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Axis is the direction the part is long in, as for a cylinder: a vertical one is shaded from left
// to right, a horizontal one from top to bottom. The gradient is fitted to the bounding box, so a
// path of several pieces is shaded as one body.
void EquipmentSketch::Body(const QPainterPath& outline, Qt::Orientation axis)
{
    const QRectF bounds = outline.boundingRect();
    // The shading runs across the axis: dark edge, highlight a third in,
    // mid tone, dark edge.
    QLinearGradient shading = axis == Qt::Vertical ? QLinearGradient(bounds.left(), 0, bounds.right(), 0)
                                                   : QLinearGradient(0, bounds.top(), 0, bounds.bottom());
    shading.setColorAt(0.0, kSteelDark);
    shading.setColorAt(0.32, kSteelLight);
    shading.setColorAt(0.7, kSteelMid);
    shading.setColorAt(1.0, kSteelDark);
    m_painter.save();
    QPen pen(kOutline, m_line);
    pen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(shading);
    m_painter.drawPath(outline);
    m_painter.restore();
}

void EquipmentSketch::Block(const QRectF& rect, Qt::Orientation axis)
{
    QPainterPath path;
    path.addRect(rect);
    Body(path, axis);
}

QPainterPath EquipmentSketch::Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // The last edge belongs to the path only once it is closed; without this the outline could
    // lack one side.
    path.closeSubpath();
    return path;
}

// Head is the depth of each curved end, and 0 or less gives a plain rectangle. It should be at
// most half the length, where the straight sides vanish; beyond that the two ends would overlap.
QPainterPath EquipmentSketch::VesselPath(const QRectF& rect, double head, Qt::Orientation axis)
{
    QPainterPath path;
    if (head <= 0) {
        path.addRect(rect);
        return path;
    }
    if (axis == Qt::Vertical) {
        const double l = rect.left(), r = rect.right(), t = rect.top(), b = rect.bottom();
        path.moveTo(l, t + head);
        // The ellipse box is twice as high as the head because only its upper half is used. Angles
        // count counter-clockwise, so 180 with a sweep of -180 goes from the left over the top to
        // the right. For a 40 x 100 box with head 10, the arc runs from (0, 10) through (20, 0) to
        // (40, 10).
        path.arcTo(QRectF(l, t, r - l, 2 * head), 180, -180);
        path.lineTo(r, b - head);
        path.arcTo(QRectF(l, b - 2 * head, r - l, 2 * head), 0, -180);
        path.closeSubpath();
    } else {
        const double l = rect.left(), r = rect.right(), t = rect.top(), b = rect.bottom();
        path.moveTo(l + head, t);
        path.lineTo(r - head, t);
        path.arcTo(QRectF(r - 2 * head, t, 2 * head, b - t), 90, -180);
        path.lineTo(l + head, b);
        path.arcTo(QRectF(l, t, 2 * head, b - t), 270, -180);
        path.closeSubpath();
    }
    return path;
}

QPainterPath EquipmentSketch::VerticalVessel(const QRectF& rect, double head)
{
    const QPainterPath path = VesselPath(rect, head, Qt::Vertical);
    Body(path, Qt::Vertical);
    // The seams mark where the curved ends meet the straight shell, so a vessel without heads has
    // none; icons leave them out.
    if (head > 0 && !m_icon) {
        Seam({rect.left(), rect.top() + head}, {rect.right(), rect.top() + head});
        Seam({rect.left(), rect.bottom() - head}, {rect.right(), rect.bottom() - head});
    }
    return path;
}

QPainterPath EquipmentSketch::HorizontalVessel(const QRectF& rect, double head)
{
    const QPainterPath path = VesselPath(rect, head, Qt::Horizontal);
    Body(path, Qt::Horizontal);
    if (head > 0 && !m_icon) {
        Seam({rect.left() + head, rect.top()}, {rect.left() + head, rect.bottom()});
        Seam({rect.right() - head, rect.top()}, {rect.right() - head, rect.bottom()});
    }
    return path;
}

void EquipmentSketch::Nozzle(QPointF base, QPointF tip, double width)
{
    // The larger distance decides the direction, and a tie counts as horizontal. The pipe is drawn
    // straight along that axis at the base's position, while the flange is centred on the tip, so
    // both points should agree in the other coordinate.
    const bool vertical = std::abs(tip.x() - base.x()) < std::abs(tip.y() - base.y());
    const double half = width / 2;
    QRectF pipe = vertical ? QRectF(QPointF(base.x() - half, std::min(base.y(), tip.y())),
                                    QPointF(base.x() + half, std::max(base.y(), tip.y())))
                           : QRectF(QPointF(std::min(base.x(), tip.x()), base.y() - half),
                                    QPointF(std::max(base.x(), tip.x()), base.y() + half));
    // A narrow pipe takes a thinner outline, so that it does not turn dark.
    EquipmentSketch pipeSketch(m_painter, std::min(m_line, width * 0.3), m_icon);
    pipeSketch.Block(pipe, vertical ? Qt::Vertical : Qt::Horizontal);
    // The flange: a short bar across the tip, a little wider than the pipe.
    const double flange = half * 1.45;
    const double thick = std::max(pipeSketch.Line() * 1.6, width * 0.22);
    // The bar is laid back from the tip towards the base on whichever side the base is, so its
    // rectangle ends exactly at the tip.
    QRectF face = vertical ? QRectF(tip.x() - flange, tip.y() - (tip.y() < base.y() ? 0 : thick), 2 * flange, thick)
                           : QRectF(tip.x() - (tip.x() < base.x() ? 0 : thick), tip.y() - flange, thick, 2 * flange);
    pipeSketch.Block(face, vertical ? Qt::Vertical : Qt::Horizontal);
}

void EquipmentSketch::Stroke(QPointF from, QPointF to, double weight)
{
    m_painter.save();
    m_painter.setPen(DetailPen(weight, kOutline));
    m_painter.drawLine(from, to);
    m_painter.restore();
}

void EquipmentSketch::StrokePath(const QPainterPath& path, double weight, QColor colour)
{
    m_painter.save();
    QPen pen = DetailPen(weight, colour);
    // Replaces the flat caps and sharp corners of DetailPen, which suit straight lines but would
    // leave hard ends and spikes on curves and zigzags.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
    m_painter.restore();
}

void EquipmentSketch::Seam(QPointF from, QPointF to)
{
    m_painter.save();
    m_painter.setPen(DetailPen(0.45, kSteelDark));
    m_painter.drawLine(from, to);
    m_painter.restore();
}

// Level is a y coordinate in the drawing, not a fraction. A level above the top of the vessel
// fills all of it, and the surface line is then clipped away.
void EquipmentSketch::Liquid(const QPainterPath& vessel, double level)
{
    const QRectF bounds = vessel.boundingRect();
    QPainterPath below;
    below.addRect(QRectF(QPointF(bounds.left() - 1, level), QPointF(bounds.right() + 1, bounds.bottom() + 1)));
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(kLiquid);
    // Shrunk by half an outline so the liquid stays inside the wall.
    QPainterPathStroker wall;
    wall.setWidth(m_line);
    // The stroke of the outline reaches half a line width to either side; subtracting it leaves
    // the space between the inner faces of the wall. The same path then clips the surface line, so
    // that it stops at curved walls too.
    const QPainterPath inside = vessel.subtracted(wall.createStroke(vessel));
    m_painter.drawPath(inside.intersected(below));
    m_painter.setClipPath(inside);
    m_painter.setPen(DetailPen(0.5, QColor(0x2F, 0x6F, 0x9A)));
    m_painter.drawLine(QPointF(bounds.left(), level), QPointF(bounds.right(), level));
    m_painter.restore();
}

void EquipmentSketch::Trays(const QRectF& inside, int count)
{
    const int trays = Detail(count);
    // Dividing by one more than the number of trays leaves the same space above the first and
    // below the last as between two of them.
    const double step = inside.height() / (trays + 1);
    const double weir = inside.width() * 0.22;
    for (int i = 1; i <= trays; ++i) {
        const double y = inside.top() + step * i;
        // Odd trays start at the left wall and even ones at the right, each leaving 22 percent of
        // the width open, so the gaps alternate. With a width of 100, the first runs from 0 to 78
        // and the second from 100 to 22.
        const bool fromLeft = i % 2 == 1;
        const double start = fromLeft ? inside.left() : inside.right();
        const double end = fromLeft ? inside.right() - weir : inside.left() + weir;
        Stroke({start, y}, {end, y}, 0.7);
        // The downcomer at the open end of the tray.
        Stroke({end, y - std::min(step * 0.45, inside.width() * 0.12)}, {end, y}, 0.5);
    }
}

void EquipmentSketch::Packing(const QRectF& bed)
{
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor(0xCF, 0xD6, 0xDB));
    m_painter.drawRect(bed);
    m_painter.setClipRect(bed);
    m_painter.setPen(DetailPen(0.35, kSteelDark));
    // The lower limit, tied to the line width, keeps the hatching from closing up into a solid
    // patch on narrow beds. It also keeps the step positive.
    const double gap = std::max(bed.width() / Detail(9), m_line * 2.5);
    // Each diagonal moves sideways by the height of the bed, so the first has to start that far
    // left of it to fill the corners; the clip removes what sticks out.
    for (double x = bed.left() - bed.height(); x < bed.right(); x += gap) {
        m_painter.drawLine(QPointF(x, bed.bottom()), QPointF(x + bed.height(), bed.top()));
        m_painter.drawLine(QPointF(x, bed.top()), QPointF(x + bed.height(), bed.bottom()));
    }
    m_painter.restore();
    // These edges are drawn after the restore, since the clip to the bed would cut off half of
    // their width.
    Stroke(bed.topLeft(), bed.topRight(), 0.6);
    Stroke(bed.bottomLeft(), bed.bottomRight(), 0.9);
}

void EquipmentSketch::Catalyst(const QRectF& bed)
{
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor(0xD8, 0xC3, 0x9C));
    m_painter.drawRect(bed);
    m_painter.setBrush(kCatalyst);
    const double gap = std::max(bed.width() / Detail(12), m_line * 2.2);
    const double dot = gap * 0.2;
    int row = 0;
    for (double y = bed.top() + gap / 2; y < bed.bottom(); y += gap * 0.8, ++row) {
        // Every second row is shifted by half a gap. With a bed 120 wide and a gap of 10, the
        // first row has pellets at 5 to 115 and the next at 10 to 110, because a pellet at 120
        // would cross the right edge.
        for (double x = bed.left() + (row % 2 == 0 ? gap / 2 : gap); x < bed.right() - dot; x += gap)
            m_painter.drawEllipse(QPointF(x, y), dot, dot);
    }
    m_painter.restore();
    Stroke(bed.bottomLeft(), bed.bottomRight(), 0.9);
}

void EquipmentSketch::Demister(const QRectF& pad)
{
    m_painter.save();
    m_painter.setPen(DetailPen(0.5, kOutline));
    m_painter.setBrush(QBrush(QColor(0x5A, 0x66, 0x70), Qt::DiagCrossPattern));
    // Ties the pattern to the corner of the pad, so that it starts the same way wherever the pad
    // is placed.
    m_painter.setBrushOrigin(pad.topLeft());
    m_painter.drawRect(pad);
    m_painter.restore();
}

void EquipmentSketch::Tubes(const QRectF& bundle, int count, Qt::Orientation axis)
{
    const int tubes = Detail(count);
    for (int i = 0; i < tubes; ++i) {
        // Each tube runs through the middle of its own equal strip, so none lies on the edge of
        // the bundle: four tubes sit at 1/8, 3/8, 5/8 and 7/8.
        const double f = (i + 0.5) / tubes;
        if (axis == Qt::Horizontal) {
            const double y = bundle.top() + bundle.height() * f;
            Stroke({bundle.left(), y}, {bundle.right(), y}, 0.45);
        } else {
            const double x = bundle.left() + bundle.width() * f;
            Stroke({x, bundle.top()}, {x, bundle.bottom()}, 0.45);
        }
    }
}

void EquipmentSketch::Coil(const QRectF& area, int turns, Qt::Orientation axis)
{
    const int n = Detail(turns);
    QPainterPath coil;
    // A turn is one stroke across and one back, so n turns need 2n + 1 points, and the coil starts
    // and ends on the same side, top or left. At full size, turns must be at least 1, or the
    // fraction divides zero by zero.
    for (int i = 0; i <= n * 2; ++i) {
        const double f = static_cast<double>(i) / (n * 2);
        const bool high = i % 2 == 0;
        const QPointF p = axis == Qt::Horizontal
                              ? QPointF(area.left() + area.width() * f, high ? area.top() : area.bottom())
                              : QPointF(high ? area.left() : area.right(), area.top() + area.height() * f);
        if (i == 0) coil.moveTo(p);
        else coil.lineTo(p);
    }
    StrokePath(coil, 0.8, QColor(0x2F, 0x6F, 0x9A));
}

void EquipmentSketch::Legs(const QRectF& vessel, double bottom, int count)
{
    const double width = std::max(vessel.width() * 0.08, m_line * 1.5);
    for (int i = 0; i < count; ++i) {
        // A single leg stands in the middle, which also avoids dividing by zero; several spread
        // from 10 to 90 percent of the width, so three stand at 0.1, 0.5 and 0.9.
        const double f = count == 1 ? 0.5 : 0.1 + 0.8 * i / (count - 1);
        const double x = vessel.left() + vessel.width() * f;
        // The legs start above the lowest point of the vessel so that they still reach it where
        // its bottom curves upwards. A vessel drawn afterwards covers their tops.
        const double top = vessel.bottom() - vessel.width() * 0.15;
        Block({x - width / 2, top, width, bottom - top}, Qt::Vertical);
        Stroke({x - width, bottom}, {x + width, bottom}, 1.2);
    }
}

void EquipmentSketch::Saddles(const QRectF& vessel, double bottom)
{
    for (const double f : {0.22, 0.78}) {
        const double x = vessel.left() + vessel.width() * f;
        const double half = vessel.width() * 0.08;
        const double top = vessel.center().y();
        const QPainterPath saddle =
            Polygon({{x - half * 0.7, top}, {x + half * 0.7, top}, {x + half, bottom}, {x - half, bottom}});
        // Cutting the vessel out of the saddle leaves only what lies below the shell, so the
        // saddle does not cover a vessel drawn earlier. The cut assumes ends as deep as half the
        // vessel's height.
        Body(saddle.subtracted(VesselPath(vessel, vessel.height() / 2, Qt::Horizontal)), Qt::Vertical);
    }
}

void EquipmentSketch::Skirt(const QRectF& vessel, double bottom)
{
    const double inset = vessel.width() * 0.08;
    const double top = vessel.bottom() - vessel.width() * 0.1;
    const QPainterPath skirt = Polygon({{vessel.left() + inset, top}, {vessel.right() - inset, top},
                                        {vessel.right() - inset * 0.5, bottom}, {vessel.left() + inset * 0.5, bottom}});
    // The opening the bottom outlet leaves through.
    QPainterPath opening;
    const double half = vessel.width() * 0.14;
    // The opening reaches one line width below the skirt, so the subtraction leaves no thin strip
    // along the bottom edge.
    opening.addRect(QRectF(vessel.center().x() - half, top, 2 * half, bottom - top + m_line));
    Body(skirt.subtracted(opening), Qt::Vertical);
}

void EquipmentSketch::ValveBody(QPointF centre, double width, double height)
{
    const double hw = width / 2, hh = height / 2;
    // The corner order makes two edges cross at the centre, giving two triangles tip to tip
    // instead of a rectangle.
    Body(Polygon({centre + QPointF(-hw, -hh), centre + QPointF(hw, hh), centre + QPointF(hw, -hh),
                  centre + QPointF(-hw, hh)}),
         Qt::Horizontal);
}

void EquipmentSketch::Handwheel(QPointF stemFoot, double top, double width)
{
    Stroke(stemFoot, {stemFoot.x(), top}, 1.0);
    QPainterPath wheel;
    // The rim is a bar 2.4 line widths high, centred on top, so it covers the end of the stem
    // drawn before it.
    wheel.addRoundedRect(QRectF(stemFoot.x() - width / 2, top - m_line * 1.2, width, m_line * 2.4), m_line, m_line);
    Body(wheel, Qt::Horizontal);
}

void EquipmentSketch::DiaphragmActuator(QPointF stemFoot, const QRectF& dome)
{
    Stroke(stemFoot, {stemFoot.x(), dome.bottom()}, 1.0);
    QPainterPath path;
    path.moveTo(dome.left(), dome.bottom());
    // The ellipse is twice as high as the dome, so its upper half fills the given box exactly and
    // the flat side lies on the bottom edge, where the stem arrives.
    path.arcTo(QRectF(dome.left(), dome.top(), dome.width(), dome.height() * 2), 180, -180);
    path.closeSubpath();
    Body(path, Qt::Vertical);
}

void EquipmentSketch::PistonActuator(QPointF stemFoot, const QRectF& cylinder)
{
    Stroke(stemFoot, {stemFoot.x(), cylinder.bottom()}, 1.0);
    Block(cylinder, Qt::Vertical);
    Stroke({cylinder.left(), cylinder.center().y()}, {cylinder.right(), cylinder.center().y()}, 0.5);
}

// Reach is the absolute x at which the discharge ends, and dischargeRight only sets which way the
// vanes curl. The caller has to keep the two on the same side.
void EquipmentSketch::PumpCasing(QPointF centre, double radius, bool dischargeRight, double reach)
{
    const double side = dischargeRight ? 1.0 : -1.0;
    // Foot first, so the casing covers its top.
    const double top = centre.y() + radius * 0.6, bottom = centre.y() + radius * 1.45;
    Body(Polygon({{centre.x() - radius * 0.55, top}, {centre.x() + radius * 0.55, top},
                  {centre.x() + radius * 0.95, bottom}, {centre.x() - radius * 0.95, bottom}}),
         Qt::Vertical);
    // Tangential discharge leaving the top of the casing.
    const double pipe = radius * 0.5;
    // The pipe's upper edge is level with the top of the casing: with a radius of 20 the pipe is
    // 10 wide and its centre lies 15 above the middle. It starts at the centre line, and the
    // casing drawn next hides that part.
    Nozzle({centre.x(), centre.y() - radius + pipe / 2}, {reach, centre.y() - radius + pipe / 2}, pipe);
    QPainterPath casing;
    casing.addEllipse(centre, radius, radius);
    Body(casing, Qt::Horizontal);
    // Impeller: a hub and three curved vanes.
    QPainterPath vanes;
    for (int i = 0; i < 3; ++i) {
        // The vanes start at 30, 150 and 270 degrees, which is symmetrical about the vertical, so
        // changing the sign of side gives an exact mirror image.
        const double a = (i * 120.0 + 30.0) * M_PI / 180.0;
        const QPointF inner(centre.x() + std::cos(a) * radius * 0.2, centre.y() + std::sin(a) * radius * 0.2);
        const QPointF outer(centre.x() + std::cos(a + side * 0.7) * radius * 0.72,
                            centre.y() + std::sin(a + side * 0.7) * radius * 0.72);
        const QPointF bend(centre.x() + std::cos(a + side * 0.2) * radius * 0.55,
                           centre.y() + std::sin(a + side * 0.2) * radius * 0.55);
        vanes.moveTo(inner);
        vanes.quadTo(bend, outer);
    }
    StrokePath(vanes, 0.7);
    m_painter.save();
    m_painter.setPen(QPen(kOutline, m_line * 0.6));
    m_painter.setBrush(kSteelDark);
    m_painter.drawEllipse(centre, radius * 0.18, radius * 0.18);
    m_painter.restore();
}

void EquipmentSketch::Motor(const QRectF& box)
{
    m_painter.save();
    // The motor does not use Body, because Body shades in steel colours; this gradient uses the
    // motor's own colour, lighter a third of the way down.
    QLinearGradient shading(0, box.top(), 0, box.bottom());
    shading.setColorAt(0.0, kMotor.darker(130));
    shading.setColorAt(0.35, kMotor.lighter(150));
    shading.setColorAt(1.0, kMotor.darker(140));
    m_painter.setPen(QPen(kOutline, m_line));
    m_painter.setBrush(shading);
    m_painter.drawRoundedRect(box, m_line, m_line);
    m_painter.restore();
    // Cooling fins.
    const int fins = m_icon ? 2 : 3;
    for (int i = 1; i <= fins; ++i) {
        // The fins divide the box evenly and leave the edges free: three stand at the quarters,
        // and the two of an icon at the thirds.
        const double x = box.left() + box.width() * i / (fins + 1);
        Stroke({x, box.top() + box.height() * 0.2}, {x, box.bottom() - box.height() * 0.2}, 0.45);
    }
}
