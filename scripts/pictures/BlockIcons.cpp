/*
 * Draws the tool-box icons of the logic blocks on a 32 x 32 sketch and lists them in one table
 * with their file names and numbers. The data blocks and the PID block have drawing functions of
 * their own; the other entries go through Icon, which paints a common body and then calls a glyph
 * function. Glyphs place their content in the kGlyph field, as a polyline through Curve or as text
 * through Symbol, so changing that rectangle moves and scales the curves but only moves the text.
 */
#include "BlockIcons.h"

#include "EquipmentSketch.h"

#include <QFont>
#include <QPainter>

namespace {

const QColor kSourceFill(0x4C, 0xA8, 0x5A);
const QColor kOutputFill(0xD9, 0x8C, 0x3A);
const QColor kDcsFill(0x3C, 0x78, 0xC8);

// The text takes the painter's current pen, so callers set its colour first. The font stays set on
// the painter afterwards, and a fraction in size is cut off because pixel sizes are whole numbers.
void Label(QPainter& p, const QRectF& box, const char* text, double size)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(size));
    font.setBold(true);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, QString::fromUtf8(text));
}

// The ellipse of a data block with its one port, and an arrow along the
// port's link: leaving it (source) or reaching it (outputs).
void DataBlock(EquipmentSketch& s, QColor fill, bool arrowOut, const char* text)
{
    QPainter& p = s.Painter();
    // Pen, brush and font are all changed below; save and restore keep them from leaking into the
    // strokes that follow.
    p.save();
    p.setPen(QPen(EquipmentSketch::kOutline, s.Line()));
    p.setBrush(fill);
    p.drawEllipse(QRectF(7, 7, 18, 18));
    // The ellipse needed the outline pen; from here the pen is the text colour.
    p.setPen(Qt::white);
    Label(p, QRectF(7, 7, 18, 18), text, 7);
    p.restore();
    // The ellipse spans 7 to 25 in x, so an outgoing link starts at 25 and an incoming one ends at
    // 7. The arrow's tip is the link's right end in both cases, with its base 3 units back and 2
    // units to either side.
    if (arrowOut) {
        s.Stroke({25, 16}, {31, 16}, 1.8);
        s.StrokePath(EquipmentSketch::Polygon({{31, 16}, {28, 14}, {28, 18}}), 1.2);
    } else {
        s.Stroke({1, 16}, {7, 16}, 1.8);
        s.StrokePath(EquipmentSketch::Polygon({{7, 16}, {4, 14}, {4, 18}}), 1.2);
    }
}

void DrawDataSourceIcon(EquipmentSketch& s) { DataBlock(s, kSourceFill, true, "AI"); }

void DrawDataOutputIcon(EquipmentSketch& s) { DataBlock(s, kOutputFill, false, "AO"); }

void DrawOutputToDcsIcon(EquipmentSketch& s) { DataBlock(s, kDcsFill, false, "DCS"); }

void DrawPidIcon(EquipmentSketch& s)
{
    QPainter& p = s.Painter();
    p.save();
    p.setPen(QPen(EquipmentSketch::kOutline, s.Line()));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 8, 24, 16));
    p.setPen(EquipmentSketch::kOutline);
    Label(p, QRectF(4, 8, 24, 16), "PID", 8);
    p.restore();
    // The stubs meet the box edges at x = 4 and x = 28; the third one enters from above at the
    // middle of the top edge, y = 8.
    s.Stroke({0, 16}, {4, 16}, 1.5);
    s.Stroke({28, 16}, {32, 16}, 1.5);
    s.Stroke({16, 3}, {16, 8}, 1.5);
}

// The body of a computing block: a white box with a band of its family's
// colour on top, its input stubs on the left and the output on the right;
// the kind's glyph is drawn inside, in the box's 16 x 14 inner field.
constexpr QRectF kBody(6, 5, 20, 22);
// Must stay inside kBody and below its band: the band ends at y = 8.5 and the field starts at 10,
// with 2 units left free at the sides and 3 at the bottom.
constexpr QRectF kGlyph(8, 10, 16, 14);
const QColor kSignalFill(0x4C, 0xA8, 0x5A);
const QColor kArithmeticFill(0x3C, 0x78, 0xC8);
const QColor kDynamicFill(0x8A, 0x5C, 0xB8);
const QColor kNonlinearFill(0xD9, 0x8C, 0x3A);

void ComputingBody(EquipmentSketch& s, QColor family, int inputs)
{
    QPainter& p = s.Painter();
    p.save();
    // White fill and band are painted without a pen and the outline comes last without a brush, so
    // the frame lies over the band's edges and is not covered by either fill.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(kBody);
    p.setBrush(family);
    p.drawRect(QRectF(kBody.left(), kBody.top(), kBody.width(), 3.5));
    p.setPen(QPen(EquipmentSketch::kOutline, s.Line()));
    p.setBrush(Qt::NoBrush);
    p.drawRect(kBody);
    p.restore();
    // One height per input, used from the top: 2 inputs give stubs at 10 and 16, and 0 gives none.
    // The count indexes this array, so it must not exceed 3.
    const double ys[] = {10.0, 16.0, 22.0};
    for (int input = 0; input < inputs; ++input) s.Stroke({1, ys[input]}, {6, ys[input]}, 1.2);
    s.Stroke({26, 16}, {31, 16}, 1.5);
}

// A symbol set in the glyph field.
void Symbol(QPainter& p, const char* text, double size)
{
    // Pen and font are not restored here, unlike in DataBlock.
    p.setPen(EquipmentSketch::kOutline);
    Label(p, kGlyph, text, size);
}

// A polyline in the glyph field, its points in 0..1 of the field (y up).
void Curve(EquipmentSketch& s, std::initializer_list<QPointF> points, QColor colour = EquipmentSketch::kOutline)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        // Maps the unit field to the sketch and flips y, which grows downwards there: {0, 0}
        // becomes (8, 24), {0.5, 0.5} becomes (16, 17) and {1, 1} becomes (24, 10).
        const QPointF at(kGlyph.left() + point.x() * kGlyph.width(), kGlyph.bottom() - point.y() * kGlyph.height());
        // The first point has to open the path; a lineTo on an empty QPainterPath would draw a
        // line from the origin.
        if (first) path.moveTo(at);
        else path.lineTo(at);
        first = false;
    }
    s.StrokePath(path, 1.1, colour);
}

// The axes of a characteristic through the field's centre.
void Axes(EquipmentSketch& s)
{
    // Grey and drawn before the characteristic, so the curve lies on top where both coincide.
    const QColor grey(0x9A, 0xA0, 0xA6);
    Curve(s, {{0, 0.5}, {1, 0.5}}, grey);
    Curve(s, {{0.5, 0}, {0.5, 1}}, grey);
}

using Glyph = void (*)(EquipmentSketch&);

// Glyph is a plain function pointer, so a lambda passed here must not capture anything; the ones
// in the table use their own parameter g for that reason.
void Icon(EquipmentSketch& s, QColor family, int inputs, Glyph glyph)
{
    ComputingBody(s, family, inputs);
    glyph(s);
}

void RandomGlyph(EquipmentSketch& s)
{
    // The points are fixed, so the icon comes out the same on every run.
    Curve(s, {{0, 0.4}, {0.12, 0.8}, {0.25, 0.2}, {0.38, 0.65}, {0.5, 0.1}, {0.62, 0.9}, {0.75, 0.35}, {0.88, 0.7}, {1, 0.3}});
}

void TimeFunctionGlyph(EquipmentSketch& s)
{
    // Climbs by 0.25 to 0.3 and falls back by 0.15 in turn, which reads as an oscillation on a
    // rising trend.
    Curve(s, {{0, 0.2}, {0.12, 0.45}, {0.25, 0.3}, {0.38, 0.6}, {0.5, 0.45}, {0.62, 0.75}, {0.75, 0.6}, {0.88, 0.9}, {1, 0.75}});
}

void SwitchGlyph(EquipmentSketch& s)
{
    // The arm starts from the left contact at half height and ends raised at 0.85, clear of the
    // two right contacts at 0.5 and 0.15.
    Curve(s, {{0, 0.5}, {0.3, 0.5}, {0.75, 0.85}});
    Curve(s, {{0.7, 0.5}, {1, 0.5}});
    Curve(s, {{0.7, 0.15}, {1, 0.15}});
}

// A step response: it jumps to 0.95 at x = 0.2 and then decays towards 0.5.
void LeadLagGlyph(EquipmentSketch& s) { Curve(s, {{0, 0.1}, {0.2, 0.1}, {0.2, 0.95}, {0.35, 0.7}, {0.55, 0.55}, {1, 0.5}}); }
void FirstOrderLagGlyph(EquipmentSketch& s)
{
    // The step starts at x = 0.2 and the rises shrink from point to point, which suggests an
    // exponential approach to 0.9 with straight segments.
    Curve(s, {{0, 0.1}, {0.2, 0.1}, {0.3, 0.45}, {0.4, 0.65}, {0.55, 0.8}, {0.75, 0.88}, {1, 0.9}});
}
void PureLagGlyph(EquipmentSketch& s) { Curve(s, {{0, 0.1}, {0.55, 0.1}, {0.55, 0.9}, {1, 0.9}}); }
void IntegrationGlyph(EquipmentSketch& s) { Symbol(s.Painter(), "∫", 12); }
void PIGlyph(EquipmentSketch& s) { Symbol(s.Painter(), "PI", 8); }

void HysteresisDeadZoneGlyph(EquipmentSketch& s)
{
    // On the right the output goes up at 0.75 and comes back at 0.65; the left half mirrors this
    // at 0.25 and 0.35. The second curve of each half adds the return edge that closes the loop.
    Axes(s);
    Curve(s, {{0.55, 0.5}, {0.75, 0.5}, {0.75, 0.9}, {1, 0.9}});
    Curve(s, {{0.65, 0.5}, {0.65, 0.9}, {0.75, 0.9}});
    Curve(s, {{0.45, 0.5}, {0.25, 0.5}, {0.25, 0.1}, {0, 0.1}});
    Curve(s, {{0.35, 0.5}, {0.35, 0.1}, {0.25, 0.1}});
}
void DeadZoneRelayGlyph(EquipmentSketch& s)
{
    // Three levels, 0.1, 0.5 and 0.9, with the changes at 0.3 and 0.7, the same distance from the
    // centre.
    Axes(s);
    Curve(s, {{0, 0.1}, {0.3, 0.1}, {0.3, 0.5}, {0.7, 0.5}, {0.7, 0.9}, {1, 0.9}});
}
void DeadZoneGlyph(EquipmentSketch& s)
{
    // Both outer branches rise away from the centre, so the figure is symmetric about the vertical
    // axis, as is the "|u|" characteristic drawn for Fail.png in the property page pictures.
    Axes(s);
    Curve(s, {{0, 0.95}, {0.3, 0.7}, {0.3, 0.5}, {0.7, 0.5}, {0.7, 0.7}, {1, 0.95}});
}
void BacklashGlyph(EquipmentSketch& s)
{
    // The first point is repeated at the end because Curve does not close its path.
    Axes(s);
    Curve(s, {{0.05, 0.1}, {0.35, 0.1}, {0.95, 0.9}, {0.65, 0.9}, {0.05, 0.1}});
}
void VariableGainGlyph(EquipmentSketch& s)
{
    // The middle part is steeper (0.6 over 0.4) than the outer ones (0.1 over 0.3), with jumps at
    // 0.3 and 0.7 where the gain changes.
    Axes(s);
    Curve(s, {{0, 0.3}, {0.3, 0.4}, {0.3, 0.2}, {0.7, 0.8}, {0.7, 0.6}, {1, 0.7}});
}
void HysteresisRelayGlyph(EquipmentSketch& s)
{
    // The way up switches at 0.65 and the way back at 0.35; the gap between the two edges is the
    // hysteresis.
    Axes(s);
    Curve(s, {{0, 0.1}, {0.65, 0.1}, {0.65, 0.9}, {1, 0.9}});
    Curve(s, {{1, 0.9}, {0.35, 0.9}, {0.35, 0.1}});
}
void LimiterGlyph(EquipmentSketch& s)
{
    // Flat up to 0.3, a ramp to 0.7, then flat again; RelayGlyph has a single step at the centre
    // instead of the ramp.
    Axes(s);
    Curve(s, {{0, 0.15}, {0.3, 0.15}, {0.7, 0.85}, {1, 0.85}});
}
void RelayGlyph(EquipmentSketch& s)
{
    Axes(s);
    Curve(s, {{0, 0.15}, {0.5, 0.15}, {0.5, 0.85}, {1, 0.85}});
}

} // namespace

const std::vector<ToolBoxIcon>& BlockIcons()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The number given to Icon is the count of input stubs: 0 for the signal sources, 2 for
    // the division, 3 for the rest.
    static const std::vector<ToolBoxIcon> icons = {
        {"PlugInPort.png", 701, nullptr, DrawDataSourceIcon},
        {"PlugOutPort.png", 801, nullptr, DrawDataOutputIcon},
        {"PlugOutPortToDCS.png", 802, nullptr, DrawOutputToDcsIcon},
        {"PIDCtrl.png", 901, nullptr, DrawPidIcon},
        {"Random.png", 702, nullptr, [](EquipmentSketch& s) { Icon(s, kSignalFill, 0, RandomGlyph); }},
        {"UtFunction.png", 703, nullptr, [](EquipmentSketch& s) { Icon(s, kSignalFill, 0, TimeFunctionGlyph); }},
        {"ABS.png", 1001, nullptr, [](EquipmentSketch& s) { Icon(s, kArithmeticFill, 3, [](EquipmentSketch& g) { Symbol(g.Painter(), "|u|", 8); }); }},
        {"Division.png", 1002, nullptr, [](EquipmentSketch& s) { Icon(s, kArithmeticFill, 2, [](EquipmentSketch& g) { Symbol(g.Painter(), "÷", 12); }); }},
        {"Exp.png", 1003, nullptr, [](EquipmentSketch& s) { Icon(s, kArithmeticFill, 3, [](EquipmentSketch& g) { Symbol(g.Painter(), "eᵘ", 9); }); }},
        {"Multiply.png", 1004, nullptr, [](EquipmentSketch& s) { Icon(s, kArithmeticFill, 3, [](EquipmentSketch& g) { Symbol(g.Painter(), "×", 12); }); }},
        {"Reverser.png", 1005, nullptr, [](EquipmentSketch& s) { Icon(s, kArithmeticFill, 3, [](EquipmentSketch& g) { Symbol(g.Painter(), "−u", 8); }); }},
        {"Sqrt.png", 1006, nullptr, [](EquipmentSketch& s) { Icon(s, kArithmeticFill, 3, [](EquipmentSketch& g) { Symbol(g.Painter(), "√", 11); }); }},
        {"SumProp.png", 1007, nullptr, [](EquipmentSketch& s) { Icon(s, kArithmeticFill, 3, [](EquipmentSketch& g) { Symbol(g.Painter(), "Σ", 11); }); }},
        {"Switch.png", 1008, nullptr, [](EquipmentSketch& s) { Icon(s, kArithmeticFill, 3, SwitchGlyph); }},
        {"1OrderAdvLag.png", 1101, nullptr, [](EquipmentSketch& s) { Icon(s, kDynamicFill, 3, LeadLagGlyph); }},
        {"PureLag.png", 1102, nullptr, [](EquipmentSketch& s) { Icon(s, kDynamicFill, 3, PureLagGlyph); }},
        {"1OrderLag.png", 1103, nullptr, [](EquipmentSketch& s) { Icon(s, kDynamicFill, 3, FirstOrderLagGlyph); }},
        {"Integration.png", 1104, nullptr, [](EquipmentSketch& s) { Icon(s, kDynamicFill, 3, IntegrationGlyph); }},
        {"PropInte.png", 1105, nullptr, [](EquipmentSketch& s) { Icon(s, kDynamicFill, 3, PIGlyph); }},
        {"FailLagRingRelay.png", 1201, nullptr, [](EquipmentSketch& s) { Icon(s, kNonlinearFill, 3, HysteresisDeadZoneGlyph); }},
        {"FailRelay.png", 1202, nullptr, [](EquipmentSketch& s) { Icon(s, kNonlinearFill, 3, DeadZoneRelayGlyph); }},
        {"Fail.png", 1203, nullptr, [](EquipmentSketch& s) { Icon(s, kNonlinearFill, 3, DeadZoneGlyph); }},
        {"GearGap.png", 1204, nullptr, [](EquipmentSketch& s) { Icon(s, kNonlinearFill, 3, BacklashGlyph); }},
        {"KVariable.png", 1205, nullptr, [](EquipmentSketch& s) { Icon(s, kNonlinearFill, 3, VariableGainGlyph); }},
        {"LagRingRelay.png", 1206, nullptr, [](EquipmentSketch& s) { Icon(s, kNonlinearFill, 3, HysteresisRelayGlyph); }},
        {"LimitAmplitude.png", 1207, nullptr, [](EquipmentSketch& s) { Icon(s, kNonlinearFill, 3, LimiterGlyph); }},
        {"Relay.png", 1208, nullptr, [](EquipmentSketch& s) { Icon(s, kNonlinearFill, 3, RelayGlyph); }},
    };
    return icons;
}
