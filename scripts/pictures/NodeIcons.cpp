/*
 * Draws small symbols straight onto the painter that an EquipmentSketch wraps. Parts go down back
 * to front, so a panel or label must be drawn before the digits and fields that lie on it. The
 * steel bodies and lines come from the sketch's own calls, while Filled adds flat colours under
 * the same outline pen.
 */
#include "NodeIcons.h"

#include "EquipmentSketch.h"

#include <QPainter>

namespace {

const QColor kPanel(0x1F, 0x2A, 0x30);
const QColor kReadout(0x6C, 0xE0, 0x8A);

// A flag pointing right: the body of the source and sink nodes.
QPainterPath Flag(double left, double right)
{
    // The point lies at y 16, midway between the edges at 9 and 23, level with the line that the
    // source and sink icons join to the flag.
    const QPainterPath flag = EquipmentSketch::Polygon({{left, 9}, {right - 7, 9}, {right, 16}, {right - 7, 23}, {left, 23}});
    return flag;
}

void Filled(EquipmentSketch& s, const QPainterPath& path, QColor fill)
{
    QPainter& p = s.Painter();
    // Saving and restoring keeps this pen and brush from leaking into whatever is drawn next with
    // the same painter.
    p.save();
    p.setPen(QPen(EquipmentSketch::kOutline, s.Line()));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

// A dark instrument panel with a readout of bars.
void Panel(EquipmentSketch& s)
{
    QPainterPath box;
    box.addRoundedRect(QRectF(2, 8, 28, 16), 2, 2);
    s.Body(box, Qt::Horizontal);
    QPainterPath screen;
    screen.addRect(QRectF(5, 11, 22, 10));
    Filled(s, screen, kPanel);
}

void Digit(EquipmentSketch& s, double x)
{
    QPainterPath digit;
    digit.addRect(QRectF(x, 13, 3.2, 6));
    s.StrokePath(digit, 0.8, kReadout);
}

} // namespace

void DrawSourceIcon(EquipmentSketch& s)
{
    Filled(s, Flag(3, 24), QColor(0x4C, 0xA8, 0x5A));
    s.Stroke({24, 16}, {31, 16}, 1.8);
}

void DrawSinkIcon(EquipmentSketch& s)
{
    s.Stroke({1, 16}, {8, 16}, 1.8);
    Filled(s, Flag(8, 29), QColor(0xC0, 0x5A, 0x3E));
}

void DrawTripletIcon(EquipmentSketch& s)
{
    QPainterPath tee;
    tee.addRect(QRectF(1, 11, 30, 7));
    tee.addRect(QRectF(12.5, 14, 7, 17));
    s.Body(tee.simplified(), Qt::Horizontal);
    QPainter& p = s.Painter();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(EquipmentSketch::kOutline);
    // The dot sits where the two centre lines cross: 12.5 + 7 / 2 = 16 across and 11 + 7 / 2 =
    // 14.5 down.
    p.drawEllipse(QPointF(16, 14.5), 2.2, 2.2);
    p.restore();
}

void DrawSwitchLampIcon(EquipmentSketch& s)
{
    QPainterPath base;
    base.addRoundedRect(QRectF(3, 9, 26, 14), 3, 3);
    s.Body(base, Qt::Horizontal);
    // The highlight is centred 2.5 units up and left of the lamp's middle. The lamp's far edge is
    // thus 8 units away, beyond the radius of 7, and keeps the dark end colour.
    QRadialGradient glow(QPointF(13.5, 14), 7);
    glow.setColorAt(0, QColor(0xB8, 0xF5, 0xC4));
    glow.setColorAt(1, QColor(0x2E, 0x9E, 0x4A));
    QPainter& p = s.Painter();
    p.save();
    p.setPen(QPen(EquipmentSketch::kOutline, s.Line()));
    p.setBrush(glow);
    p.drawEllipse(QPointF(15, 16), 5.5, 5.5);
    p.restore();
}

void DrawInstrumentIcon(EquipmentSketch& s)
{
    Panel(s);
    Digit(s, 8);
    Digit(s, 13);
    // The decimal point fits between the second digit, which ends at 16.2, and the third, which
    // starts at 19.5.
    s.StrokePath([] {
        QPainterPath dot;
        dot.addRect(QRectF(17.3, 18.3, 0.8, 0.8));
        return dot;
    }(), 0.8, kReadout);
    Digit(s, 19.5);
}

void DrawMaterialInstrumentIcon(EquipmentSketch& s)
{
    Panel(s);
    Digit(s, 8);
    Digit(s, 13);
    // A percent sign after the digits.
    QPainterPath percent;
    percent.addEllipse(QPointF(19.5, 13.5), 1.1, 1.1);
    percent.addEllipse(QPointF(23.5, 18.5), 1.1, 1.1);
    percent.moveTo(24, 13);
    percent.lineTo(19, 19);
    s.StrokePath(percent, 0.7, kReadout);
}

void DrawTextIndicatorIcon(EquipmentSketch& s)
{
    QPainterPath label;
    label.addRect(QRectF(2, 9, 28, 14));
    Filled(s, label, QColor(0xF4, 0xF1, 0xE4));
    // A name, then the value in a field.
    s.Stroke({5, 16}, {11, 16}, 2.0);
    QPainterPath field;
    field.addRect(QRectF(14, 12, 13, 8));
    Filled(s, field, QColor(0xE3, 0xEE, 0xF7));
    s.Stroke({16, 16}, {25, 16}, 1.6);
}

void DrawStaticTextIcon(EquipmentSketch& s)
{
    // A capital A over two lines of text.
    QPainterPath letter;
    letter.moveTo(6, 19);
    letter.lineTo(11, 5);
    letter.lineTo(16, 19);
    // A new subpath, so that the crossbar is not joined to the right leg's foot. At y 14 the legs
    // are at about 7.8 and 14.2, so the bar just spans them.
    letter.moveTo(8, 14);
    letter.lineTo(14, 14);
    s.StrokePath(letter, 1.8);
    s.Stroke({19, 12}, {29, 12}, 1.4);
    s.Stroke({19, 18}, {29, 18}, 1.4);
    s.Stroke({4, 25}, {29, 25}, 1.4);
}
