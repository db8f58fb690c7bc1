#pragma once

// EquipmentSketch: the drawing vocabulary of the equipment pictures and
// tool-box icons: steel bodies shaded as cylinders under a dark outline,
// nozzles, vessel internals, valves and machines. Coordinates are in the
// picture's own units (its default box on the diagram); the painter carries
// the scale to the pixels written.

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <initializer_list>

class QPainter;

class EquipmentSketch {
public:
    // line: the outline width in picture units; icon: drawing for the tool
    // box, where fine repeats (trays, tubes) are thinned out.
    EquipmentSketch(QPainter& painter, double line, bool icon);

    QPainter& Painter() { return m_painter; }
    double Line() const { return m_line; }
    // How many of a repeated detail to draw: fewer on an icon.
    int Detail(int count) const;

    // Steel bodies: filled with a cylinder shading across the given axis
    // and outlined.
    void Body(const QPainterPath& outline, Qt::Orientation axis);
    // A straight block (pipe run, box, flange).
    void Block(const QRectF& rect, Qt::Orientation axis);
    // A vertical vessel whose shell spans rect, closed by elliptical heads
    // of the given depth inside rect (0: flat ends). Returns its outline.
    QPainterPath VerticalVessel(const QRectF& rect, double head);
    QPainterPath HorizontalVessel(const QRectF& rect, double head);
    // A closed polygon through the points.
    static QPainterPath Polygon(std::initializer_list<QPointF> points);
    // A vessel outline without drawing it.
    static QPainterPath VesselPath(const QRectF& rect, double head, Qt::Orientation axis);
    // A straight nozzle from base to tip, width across; a flange at the tip.
    void Nozzle(QPointF base, QPointF tip, double width);
    // A thin dark line (weight times the detail width).
    void Stroke(QPointF from, QPointF to, double weight = 0.6);
    void StrokePath(const QPainterPath& path, double weight = 0.6, QColor colour = kOutline);
    // A weld seam across a vessel (lighter and thinner than the outline).
    void Seam(QPointF from, QPointF to);

    // Internals, clipped to a vessel outline where they can overrun it.
    void Liquid(const QPainterPath& vessel, double level);
    void Trays(const QRectF& inside, int count);
    void Packing(const QRectF& bed);
    void Catalyst(const QRectF& bed);
    void Demister(const QRectF& pad);
    void Tubes(const QRectF& bundle, int count, Qt::Orientation axis);
    void Coil(const QRectF& area, int turns, Qt::Orientation axis);

    // Supports.
    void Legs(const QRectF& vessel, double bottom, int count);
    void Saddles(const QRectF& vessel, double bottom);
    // A skirt with an opening at the middle for the bottom outlet.
    void Skirt(const QRectF& vessel, double bottom);

    // Valves and machines.
    void ValveBody(QPointF centre, double width, double height);
    void Handwheel(QPointF stemFoot, double top, double width);
    void DiaphragmActuator(QPointF stemFoot, const QRectF& dome);
    void PistonActuator(QPointF stemFoot, const QRectF& cylinder);
    // A centrifugal pump casing with its discharge running off the top
    // towards +x (dischargeRight) or -x, and a foot under it.
    void PumpCasing(QPointF centre, double radius, bool dischargeRight, double reach);
    void Motor(const QRectF& box);

    static const QColor kOutline;
    static const QColor kSteelLight;
    static const QColor kSteelMid;
    static const QColor kSteelDark;
    static const QColor kLiquid;
    static const QColor kMotor;
    static const QColor kCatalyst;

private:
    QPen DetailPen(double weight, QColor colour) const;

    QPainter& m_painter;
    double m_line;
    bool m_icon;
};
