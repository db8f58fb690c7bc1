/*
 * Paints process mimics, console parts and tool-box icons with QPainter and hands them back as
 * images. RenderDCSPicture takes one entry of the DCSPictures table, sizes a transparent image
 * from it, scales the painter so that the entry's draw function can work in its own units, and
 * calls that function. RenderDCSToolBoxIcon either finds a picture by its path text and shrinks
 * it, or runs the icon's own draw function. The draw functions share only the painter: a pen or
 * brush set by one helper stays set afterwards, and later shapes cover earlier ones. Some draw
 * text, so a QGuiApplication must exist first.
 */
#include "DCSPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// Operator-display colours: flat grey equipment under a dark outline, pipes
// coloured by what they carry.
const QColor kOutline(48, 52, 56);
const QColor kBody(168, 173, 179);
const QColor kBodyLight(196, 200, 205);
const QColor kLiquid(30, 140, 60);
const QColor kGas(216, 180, 0);
const QColor kSteam(200, 50, 50);
const QColor kWater(46, 111, 208);
// The alpha of 150 lets the shading of the vessel show through the liquid.
const QColor kFill(70, 150, 220, 150);

// Widths are in drawing units, not pixels: at scale 2 a pipe comes out 6 pixels wide.
constexpr double kPipe = 3.0;
constexpr double kLine = 1.6;

QPen OutlinePen(double width = kLine) { return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Fills and outlines a shape with a gradient that runs from the left to the right edge of its
// bounding box, whichever way the shape lies. It leaves the outline pen and the gradient brush on
// the painter, so code that draws next has to set its own.
void Body(QPainter& p, const QPainterPath& outline)
{
    p.setPen(OutlinePen());
    QLinearGradient shade(outline.boundingRect().topLeft(), outline.boundingRect().topRight());
    shade.setColorAt(0.0, kBody);
    shade.setColorAt(0.35, kBodyLight);
    shade.setColorAt(1.0, kBody.darker(115));
    p.setBrush(shade);
    p.drawPath(outline);
}

// The radius across the vessel is half its width, so the two corners of an end meet and no flat
// piece remains; along the vessel it is 0.6 of that. A vertical 50 x 210 box gets corners 25 wide
// and 15 high, a horizontal 170 x 70 box corners 21 wide and 35 high.
QPainterPath VesselPath(const QRectF& r, bool vertical)
{
    QPainterPath path;
    const double radius = vertical ? r.width() / 2 : r.height() / 2;
    path.addRoundedRect(r, vertical ? radius : radius * 0.6, vertical ? radius * 0.6 : radius);
    return path;
}

// The level is a fraction of the box height measured from the bottom, and 0 draws no liquid. For
// the feed drum, 70 high with its bottom at 150, a level of 0.45 gives a fill 31.5 high whose
// surface lies at 118.5.
void Vessel(QPainter& p, const QRectF& r, bool vertical, double level = 0.0)
{
    const QPainterPath outline = VesselPath(r, vertical);
    Body(p, outline);
    if (level > 0.0) {
        p.save();
        // The fill is a plain rectangle, and the clip cuts it to the rounded ends. The save and
        // restore around it keep the clip from cutting whatever is drawn next.
        p.setClipPath(outline);
        p.setPen(Qt::NoPen);
        p.setBrush(kFill);
        p.drawRect(QRectF(r.left(), r.bottom() - r.height() * level, r.width(), r.height() * level));
        p.restore();
        // The fill has tinted the inner half of the outline, so the outline is stroked again
        // without a brush.
        p.setPen(OutlinePen());
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    }
}

// Draws a polyline and, unless told otherwise, an arrowhead in the direction of its last segment.
// The head is centred on the last point and reaches 4 units past it, which is why many pipes end 2
// units short of the equipment they feed.
void Pipe(QPainter& p, std::initializer_list<QPointF> points, const QColor& colour, bool arrow = true)
{
    const QPolygonF line(points);
    p.setPen(QPen(colour, kPipe, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    if (!arrow || line.size() < 2)
        return;
    const QPointF tip = line.back();
    const QPointF from = line[line.size() - 2];
    QPointF along = tip - from;
    const double length = std::hypot(along.x(), along.y());
    // Two equal last points give no direction, and dividing by their distance would be a division
    // by zero.
    if (length <= 0.0)
        return;
    along /= length;
    // The unit direction turned by a quarter. For a pipe running right, along is (1, 0) and across
    // is (0, 1), so the head has its point 4 to the right of the tip and its base 4 to the left, 5
    // up and 5 down.
    const QPointF across(-along.y(), along.x());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip + along * 4, tip - along * 4 + across * 5, tip - along * 4 - across * 5}));
}

// The flag gives the direction of the pipe, not of the stem: on a vertical pipe the two triangles
// lie above and below the centre and the actuator sticks out to the left, on a horizontal one it
// stands on top.
void Valve(QPainter& p, QPointF c, bool vertical)
{
    const double w = 7;
    const double h = 5;
    p.setPen(OutlinePen(1.2));
    p.setBrush(kBodyLight);
    if (vertical) {
        // The corners are listed so that two edges cross at the centre, which turns the four
        // points into two triangles meeting at a tip. Listing them around the box would give a
        // plain rectangle.
        p.drawPolygon(QPolygonF({c + QPointF(-h, -w), c + QPointF(h, -w), c + QPointF(-h, w), c + QPointF(h, w)}));
    } else {
        p.drawPolygon(QPolygonF({c + QPointF(-w, -h), c + QPointF(-w, h), c + QPointF(w, -h), c + QPointF(w, h)}));
    }
    // The actuator of a control valve.
    const QPointF stem = vertical ? c + QPointF(-12, 0) : c + QPointF(0, -12);
    p.drawLine(c, stem);
    QPainterPath dome;
    const QRectF domeBox = vertical ? QRectF(stem.x() - 8, stem.y() - 7, 10, 14) : QRectF(stem.x() - 7, stem.y() - 6, 14, 10);
    // Qt counts arc angles counter-clockwise from the right, so a half turn from 0 takes the upper
    // half of the box and a half turn from 90 the left half. Closing the subpath adds the flat
    // side.
    const double start = vertical ? 90 : 0;
    dome.arcMoveTo(domeBox, start);
    dome.arcTo(domeBox, start, 180);
    dome.closeSubpath();
    p.drawPath(dome);
}

void Pump(QPainter& p, QPointF c, double r)
{
    p.setPen(OutlinePen());
    p.setBrush(kBodyLight);
    p.drawEllipse(c, r, r);
    p.setBrush(kOutline);
    p.drawPolygon(QPolygonF({c + QPointF(-r * 0.45, -r * 0.55), c + QPointF(-r * 0.45, r * 0.55), c + QPointF(r * 0.6, 0)}));
    p.setBrush(kBody);
    // The base plate comes last because it overlaps the circle: with a radius of 14 it spans from
    // 11.2 to 16.1 below the centre and hides the bottom of the casing.
    p.drawRect(QRectF(c.x() - r, c.y() + r * 0.8, 2 * r, r * 0.35));
}

void Exchanger(QPainter& p, const QRectF& r)
{
    Vessel(p, r, false);
    p.setPen(QPen(kOutline, 0.8));
    // Four lines at the fifths of the height. They stay half a height away from each end, which
    // clears the rounded corners, since those are only 0.3 of the height long.
    for (int i = 1; i < 5; ++i) {
        const double y = r.top() + r.height() * i / 5;
        p.drawLine(QPointF(r.left() + r.height() * 0.5, y), QPointF(r.right() - r.height() * 0.5, y));
    }
    p.setPen(OutlinePen());
    p.drawLine(QPointF(r.left() + r.height() * 0.5, r.top()), QPointF(r.left() + r.height() * 0.5, r.bottom()));
}

// The trays are spread evenly over the box less half its width at the top and at the bottom. For a
// 50 x 210 box with its top at 20 and 8 trays, the first lies at about 62.8 and the last at about
// 187.2, above the liquid surface at 204.8.
void Column(QPainter& p, const QRectF& r, int trays)
{
    Vessel(p, r, true, 0.12);
    p.setPen(QPen(kOutline, 0.9, Qt::DashLine));
    for (int i = 1; i <= trays; ++i) {
        const double y = r.top() + r.width() * 0.5 + (r.height() - r.width()) * i / (trays + 1);
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// The casing narrows from left to right around the centre, followed by a shaft and a driver block,
// so the drawing reaches 3.1 sizes to the right but only one to the left. With size 26 at x 215 it
// spans from 189 to 295.6.
void Compressor(QPainter& p, QPointF c, double size)
{
    p.setPen(OutlinePen());
    p.setBrush(kBodyLight);
    p.drawPolygon(QPolygonF({c + QPointF(-size, -size * 0.9), c + QPointF(size, -size * 0.45),
                             c + QPointF(size, size * 0.45), c + QPointF(-size, size * 0.9)}));
    p.setBrush(kBody);
    p.drawRect(QRectF(c.x() + size, c.y() - 4, size * 0.9, 8));
    p.drawRect(QRectF(c.x() + size * 1.9, c.y() - size * 0.6, size * 1.2, size * 1.2));
}

// 01: a feed drum with its pump and control valve.
void DrawFeedDrum(QPainter& p)
{
    // Drawn before the drum, so that the drum covers the point of the arrowhead, which reaches 82
    // while the drum starts at 80.
    Pipe(p, {{10, 60}, {90, 60}, {90, 78}}, kLiquid);
    Vessel(p, QRectF(60, 80, 170, 70), false, 0.45);
    // This ends at the left edge of the pump, 260 - 14 = 246, and the discharge below starts at
    // its top, 185 - 14 = 171. Moving the pump or changing its radius means changing both pipes.
    Pipe(p, {{145, 150}, {145, 185}, {246, 185}}, kLiquid, false);
    Pump(p, QPointF(260, 185), 14);
    Pipe(p, {{260, 171}, {260, 130}, {300, 130}}, kLiquid, false);
    Valve(p, QPointF(310, 130), false);
    Pipe(p, {{320, 130}, {390, 130}}, kLiquid);
    Pipe(p, {{200, 80}, {200, 40}, {390, 40}}, kGas);
    Valve(p, QPointF(290, 40), false);
}

// 02: a column with its overhead condenser and reflux drum.
void DrawColumn(QPainter& p)
{
    Column(p, QRectF(60, 20, 50, 210), 8);
    Pipe(p, {{85, 20}, {85, 10}, {190, 10}, {190, 28}}, kGas);
    Exchanger(p, QRectF(160, 30, 70, 24));
    Pipe(p, {{195, 54}, {195, 78}}, kLiquid);
    Vessel(p, QRectF(160, 80, 90, 36), false, 0.5);
    Pipe(p, {{205, 116}, {205, 140}, {250, 140}}, kLiquid, false);
    Pump(p, QPointF(262, 140), 11);
    Pipe(p, {{262, 129}, {262, 100}, {320, 100}, {320, 60}, {390, 60}}, kLiquid);
    // The reflux starts at x 290 on the discharge pipe, which runs along y 100 from 262 to 320, so
    // the two read as a branch only while they share that height and colour.
    Pipe(p, {{290, 100}, {290, 170}, {130, 170}, {130, 70}, {112, 70}}, kLiquid);
    Valve(p, QPointF(200, 170), false);
    Pipe(p, {{10, 130}, {58, 130}}, kLiquid);
    Pipe(p, {{85, 230}, {85, 236}, {390, 236}}, kLiquid);
    Pipe(p, {{30, 200}, {58, 200}}, kSteam);
}

// 03: a train of two exchangers heating a feed against steam.
void DrawExchangerTrain(QPainter& p)
{
    // Only the last of the three feed pipes has an arrowhead; the others end flush on a shell, at
    // 60 and at 220.
    Pipe(p, {{10, 100}, {60, 100}}, kLiquid, false);
    Exchanger(p, QRectF(60, 84, 110, 32));
    Pipe(p, {{170, 100}, {220, 100}}, kLiquid, false);
    Exchanger(p, QRectF(220, 84, 110, 32));
    Pipe(p, {{330, 100}, {390, 100}}, kLiquid);
    Pipe(p, {{130, 30}, {130, 82}}, kWater);
    Pipe(p, {{100, 118}, {100, 170}}, kWater);
    Pipe(p, {{290, 30}, {290, 82}}, kSteam);
    Valve(p, QPointF(290, 52), true);
    Pipe(p, {{260, 118}, {260, 170}, {330, 170}}, kWater);
}

// 04: a stirred reactor with feed, cooling jacket and product.
void DrawReactor(QPainter& p)
{
    Pipe(p, {{10, 40}, {150, 40}, {150, 58}}, kLiquid);
    Valve(p, QPointF(80, 40), false);
    const QRectF shell(110, 60, 90, 140);
    p.setPen(OutlinePen());
    p.setBrush(kBody.darker(110));
    // The jacket goes under the shell. It is 8 units larger at the sides and the bottom and starts
    // 20 lower, so what remains visible is a band around the lower part of the vessel.
    p.drawPath(VesselPath(shell.adjusted(-8, 20, 8, 8), true));
    Vessel(p, shell, true, 0.6);
    p.setPen(OutlinePen(2));
    // The shaft and blade are drawn after the vessel so that its liquid does not tint them. The
    // shaft starts at y 30, the underside of the drive box drawn below.
    p.drawLine(QPointF(155, 30), QPointF(155, 170));
    p.drawLine(QPointF(135, 170), QPointF(175, 162));
    p.setBrush(kBody);
    p.drawRect(QRectF(143, 14, 24, 16));
    Pipe(p, {{155, 200}, {155, 225}, {390, 225}}, kLiquid);
    // The water pipes meet the jacket, not the shell: its right edge is at 200 + 8 = 208, and they
    // end and start at 210.
    Pipe(p, {{300, 110}, {210, 110}}, kWater);
    Pipe(p, {{210, 180}, {300, 180}}, kWater);
    Valve(p, QPointF(260, 110), false);
}

// 05: two storage tanks on a common header.
void DrawTankFarm(QPainter& p)
{
    for (const double x : {60.0, 220.0}) {
        p.setPen(OutlinePen());
        p.setBrush(kBodyLight);
        const QRectF tank(x, 60, 120, 140);
        p.drawRect(tank);
        p.setPen(Qt::NoPen);
        p.setBrush(kFill);
        // The liquid takes the lower 55 percent of the tank, from y 123 down, and stays 1 unit
        // inside so that it does not cover the outline.
        p.drawRect(QRectF(tank.left() + 1, tank.top() + tank.height() * 0.45, tank.width() - 2, tank.height() * 0.55 - 1));
        p.setPen(OutlinePen());
        p.setBrush(kBody);
        p.drawPolygon(QPolygonF({QPointF(x - 4, 60), QPointF(x + 60, 40), QPointF(x + 124, 60)}));
        Pipe(p, {{x + 60, 220}, {x + 60, 202}}, kLiquid);
    }
    Pipe(p, {{10, 220}, {390, 220}}, kLiquid, false);
    // The valves sit at x + 60 of the two tanks, where their pipes leave the header, so the
    // positions have to follow the tank list above. They are drawn last to cover the joints.
    Valve(p, QPointF(120, 220), false);
    Valve(p, QPointF(280, 220), false);
}

// 06: a compressor with its suction knock-out drum.
void DrawCompressorStation(QPainter& p)
{
    Pipe(p, {{10, 50}, {80, 50}, {80, 68}}, kGas);
    Vessel(p, QRectF(50, 70, 60, 120), true, 0.15);
    Pipe(p, {{110, 90}, {170, 90}, {170, 120}, {190, 120}}, kGas, false);
    Compressor(p, QPointF(215, 130), 26);
    Pipe(p, {{241, 118}, {260, 118}, {260, 60}, {390, 60}}, kGas);
    Pipe(p, {{80, 190}, {80, 225}, {200, 225}}, kLiquid);
    Valve(p, QPointF(140, 225), false);
    // This pipe runs down at x 300, just clear of the driver block of the compressor, which ends
    // at 295.6. A compressor size of 28 would already push the block to 301.8, into the pipe.
    Pipe(p, {{300, 60}, {300, 200}, {170, 200}, {170, 150}}, kGas);
    Valve(p, QPointF(300, 160), true);
}

// 07: a fired heater with its coil and stack.
void DrawHeater(QPainter& p)
{
    p.setPen(OutlinePen());
    p.setBrush(kBodyLight);
    p.drawRect(QRectF(120, 90, 140, 120));
    p.setBrush(kBody);
    p.drawPolygon(QPolygonF({QPointF(120, 90), QPointF(165, 55), QPointF(215, 55), QPointF(260, 90)}));
    p.drawRect(QRectF(175, 10, 30, 45));
    p.setPen(QPen(kSteam, 2.4));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(140 + i * 25, 105), QPointF(140 + i * 25, 170));
    // The flame is drawn over the coil and has no outline, so its path can stay open at the
    // bottom: filling closes it by itself.
    QPainterPath flame;
    flame.moveTo(180, 205);
    flame.cubicTo(170, 185, 195, 180, 190, 160);
    flame.cubicTo(205, 180, 210, 190, 200, 205);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 120, 20));
    p.drawPath(flame);
    Pipe(p, {{10, 120}, {118, 120}}, kLiquid);
    Pipe(p, {{262, 120}, {390, 120}}, kLiquid);
    Pipe(p, {{10, 225}, {190, 225}, {190, 212}}, kGas);
    Valve(p, QPointF(100, 225), false);
}

// 08: a vertical separator parting gas from liquid.
void DrawSeparator(QPainter& p)
{
    // The vessel comes after this pipe and hides the point of the arrowhead, which would otherwise
    // show 2 units inside the wall at 150.
    Pipe(p, {{10, 120}, {148, 120}}, kLiquid);
    Vessel(p, QRectF(150, 40, 80, 170), true, 0.35);
    p.setPen(QPen(kOutline, 0.9, Qt::DashLine));
    p.drawLine(QPointF(154, 80), QPointF(226, 80));
    Pipe(p, {{190, 40}, {190, 20}, {390, 20}}, kGas);
    Valve(p, QPointF(300, 20), false);
    Pipe(p, {{190, 210}, {190, 228}, {390, 228}}, kLiquid);
    Valve(p, QPointF(300, 228), false);
}

// Console: lamps (alarm "A" red, warning "W" yellow, their dark phases and
// the blank lamp), the page buttons (marked cyan, plain grey) and the signs.
void DrawLamp(QPainter& p, const QColor& face, const QColor& letter, const char* text)
{
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.setBrush(face);
    p.drawRect(QRectF(1, 1, 26, 32));
    // A null text means a lamp without a letter; the letter colour is then not used.
    if (text == nullptr)
        return;
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size is counted in the painter's units, so the letter keeps its proportion to the
    // lamp whatever the resolution of the device.
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(letter);
    p.drawText(QRectF(1, 1, 26, 32), Qt::AlignCenter, QString::fromLatin1(text));
}

void DrawAlarmLamp(QPainter& p) { DrawLamp(p, QColor(255, 0, 0), Qt::white, "A"); }
// The dark phase uses the same box and letter as the lit one, so swapping the two pictures changes
// colours without any shift.
void DrawAlarmLampDark(QPainter& p) { DrawLamp(p, QColor(0x33, 0x33, 0x33), QColor(0x80, 0x80, 0x80), "A"); }
void DrawWarningLamp(QPainter& p) { DrawLamp(p, QColor(255, 255, 0), Qt::black, "W"); }
void DrawWarningLampDark(QPainter& p) { DrawLamp(p, QColor(0x5A, 0x5A, 0x5A), QColor(0x90, 0x90, 0x90), "W"); }
void DrawBlankLamp(QPainter& p) { DrawLamp(p, QColor(0xB0, 0xB0, 0xB0), Qt::black, nullptr); }

void DrawButton(QPainter& p, const QColor& face)
{
    // The gradient covers the full height of the 34-unit box, so the button is lightest at its top
    // edge and darkest at its bottom edge.
    QLinearGradient shade(0, 0, 0, 34);
    shade.setColorAt(0.0, face.lighter(130));
    shade.setColorAt(1.0, face.darker(115));
    p.setPen(QPen(QColor(64, 64, 64), 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(1, 1, 152, 32), 3, 3);
}

void DrawMarkedButton(QPainter& p) { DrawButton(p, QColor(0, 200, 210)); }
void DrawPlainButton(QPainter& p) { DrawButton(p, QColor(160, 160, 160)); }

void DrawAcknowledge(QPainter& p)
{
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);
    p.setPen(QPen(QColor(0, 130, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(8, 16), QPointF(14, 23), QPointF(25, 9)}));
}

void DrawRecordList(QPainter& p)
{
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 6, 16, 20));
    p.setPen(QPen(QColor(200, 0, 0), 2));
    for (const double y : {11.0, 16.0, 21.0})
        p.drawLine(QPointF(11, y), QPointF(21, y));
}

void DrawWarningSign(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 210, 0));
    p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(30, 28), QPointF(2, 28)}));
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 11), QPointF(16, 20));
    // The round cap of the pen turns this single point into a round dot 3 units across.
    p.drawPoint(QPointF(16, 24.5));
}

void DrawAlarmBell(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 200, 0));
    QPainterPath bell;
    bell.moveTo(3, 24);
    bell.cubicTo(6, 20, 5, 6, 13, 5);
    bell.cubicTo(21, 6, 20, 20, 23, 24);
    bell.closeSubpath();
    p.drawPath(bell);
    // The clapper's top, 27 - 3 = 24, just touches the rim of the bell.
    p.drawEllipse(QPointF(13, 27), 3, 3);
}

// The panel switch of the switch and alarm-switch shapes (80 x 40): a dark
// plate with a lamp socket on the left of its lower half (the shapes draw
// their lamp into it) and a toggle lever on the right; the upper half is
// left plain for the caption.
void DrawPanelSwitch(QPainter& p)
{
    QLinearGradient plate(0, 0, 0, 40);
    plate.setColorAt(0.0, QColor(70, 74, 80));
    plate.setColorAt(1.0, QColor(36, 38, 42));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(plate);
    // Half a unit of inset keeps the 1-unit border wholly inside the picture; on the edge itself,
    // its outer half would be cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, 79, 39), 3, 3);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(24, 24, 24));
    // The socket spans 3 to 19 across and 22 to 38 down. Code that draws a lamp into it depends on
    // this position.
    p.drawEllipse(QPointF(11, 30), 8, 8);
    p.setBrush(QColor(110, 114, 120));
    p.drawRoundedRect(QRectF(46, 24, 26, 12), 6, 6);
    p.setPen(QPen(QColor(220, 220, 220), 3, Qt::SolidLine, Qt::RoundCap));
    // The lever starts at the centre of its slot, (46 + 13, 24 + 6), and leans up to the right.
    p.drawLine(QPointF(59, 30), QPointF(66, 21));
}

// The data instrument's plate (160 x 30): a dark band on top for the tag,
// a light window below for the value and its unit, with the lamp sockets
// in the middle third, and an instrument bubble on the left.
void DrawDataInstrument(QPainter& p)
{
    QLinearGradient plate(0, 0, 0, 30);
    plate.setColorAt(0.0, QColor(70, 74, 80));
    plate.setColorAt(1.0, QColor(40, 42, 46));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(0.5, 0.5, 159, 29), 3, 3);
    p.setPen(QPen(QColor(110, 110, 110), 0.8));
    p.setBrush(QColor(236, 238, 240));
    p.drawRoundedRect(QRectF(50, 13, 108, 15.5), 1.5, 1.5);
    p.setBrush(QColor(52, 54, 58));
    // The two sockets span 53 to 80 and 81 to 108, one unit apart, and reach down to the bottom
    // edge at 30.
    p.drawRect(QRectF(53, 21, 27, 9));
    p.drawRect(QRectF(81, 21, 27, 9));
    p.setPen(QPen(QColor(210, 210, 210), 1.2));
    p.setBrush(QColor(90, 96, 104));
    p.drawEllipse(QPointF(14, 15), 10, 10);
    p.drawLine(QPointF(4, 15), QPointF(24, 15));
}

// The switch indicator's plate (30 x 30): dark, with a lamp socket in the
// lower left and the upper part plain for the tag.
void DrawSwitchIndicator(QPainter& p)
{
    QLinearGradient plate(0, 0, 0, 30);
    plate.setColorAt(0.0, QColor(70, 74, 80));
    plate.setColorAt(1.0, QColor(36, 38, 42));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(0.5, 0.5, 29, 29), 3, 3);
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    p.setBrush(QColor(24, 24, 24));
    p.drawEllipse(QPointF(4.1, 22.5), 4.6, 4.6);
    p.setPen(QPen(QColor(120, 124, 130), 1));
    p.drawLine(QPointF(12, 22.5), QPointF(27, 22.5));
}

// The level instrument's icon: a grey column with a green bar and a scale.
void DrawLevelIcon(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(QRectF(8, 3, 10, 26));
    p.setBrush(QColor(0, 255, 0));
    p.drawRect(QRectF(8, 13, 10, 16));
    p.setPen(QPen(Qt::black, 1));
    // A 1-unit pen centred on 21.5 fills exactly the column from 21 to 22, so the line stays sharp
    // when the icon is drawn at 32 pixels.
    p.drawLine(QPointF(21.5, 3), QPointF(21.5, 29));
    for (const double y : {3.5, 16.0, 28.5})
        p.drawLine(QPointF(21.5, y), QPointF(27, y));
}

// The valve operation's icon: the label "操作" over a small valve.
void DrawOperationIcon(QPainter& p)
{
    p.setPen(QPen(kOutline, 1.4));
    p.setBrush(kBodyLight);
    p.drawPolygon(QPolygonF({QPointF(5, 18), QPointF(16, 24), QPointF(5, 30)}));
    p.drawPolygon(QPolygonF({QPointF(27, 18), QPointF(16, 24), QPointF(27, 30)}));
    p.drawLine(QPointF(16, 24), QPointF(16, 17));
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    // The literal has to reach fromUtf8 as UTF-8 bytes, so the source must be saved and compiled
    // as UTF-8. The text box ends at y 15, above the valve, which starts at 17.
    p.drawText(QRectF(0, 0, 32, 15), Qt::AlignCenter, QString::fromUtf8("操作"));
}

// The PID controller's miniature faceplate (40 x 40): a dark heading for
// the tag, a light face with the SP, PV and OP rows the shape writes over,
// and a bottom strip for the mode and alarm boxes.
void DrawPIDFaceplate(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 0.6));
    p.setBrush(QColor(236, 236, 236));
    p.drawRect(QRectF(0.5, 0.5, 39, 39));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 62, 70));
    // The border is centred on 0.5 and 0.6 wide, so its inner edge lies at 0.8. The heading and
    // the bottom strip start there and end at 39.2, leaving the border uncovered.
    p.drawRect(QRectF(0.8, 0.8, 38.4, 7.2));
    p.setBrush(QColor(200, 200, 204));
    p.drawRect(QRectF(0.8, 31.2, 38.4, 8));
    p.setPen(QPen(QColor(170, 170, 176), 0.4));
    // Together with the heading, which ends at 8, and the strip, which starts at 31.2, these two
    // lines divide the face into three rows about 8 high.
    for (const double y : {16.0, 24.0})
        p.drawLine(QPointF(3, y), QPointF(37, y));
}

// The operation step guide (60 x 40): a clipboard with numbered steps, the
// first ones ticked.
void DrawStepGuide(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(190, 150, 90));
    p.drawRoundedRect(QRectF(12, 2, 36, 37), 3, 3);
    p.setBrush(QColor(250, 250, 246));
    p.drawRect(QRectF(15, 7, 30, 29));
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(24, 0.5, 12, 5), 2, 2);
    for (int row = 0; row < 4; ++row) {
        // The rows lie at 12, 18.5, 25 and 31.5, which keeps the last box, ending at 33.5, on the
        // paper that ends at 36.
        const double y = 12 + row * 6.5;
        p.setPen(QPen(QColor(120, 120, 120), 0.8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(17.5, y - 2, 4, 4));
        if (row < 2) {
            p.setPen(QPen(QColor(0, 140, 0), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(18, y), QPointF(19.4, y + 1.5), QPointF(22, y - 2.5)}));
        }
        p.setPen(QPen(QColor(70, 90, 150), 1.2));
        p.drawLine(QPointF(24, y), QPointF(row % 2 ? 38 : 42, y));
    }
}

} // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid. The file text is also the key by which the tool-box icons find a
// picture, so a path changed here must be changed there too.
const std::vector<DCSPicture>& DCSPictures()
{
    // The units must match the coordinates used inside the draw function, while the scale can
    // change freely: 400 x 240 at 2 gives 800 x 480 pixels, and 40 x 40 at 4 gives 160 x 160.
    static const std::vector<DCSPicture> pictures = {
        {"pmdres/DCSController/Background/01.png", {400, 240}, 2, DrawFeedDrum},
        {"pmdres/DCSController/Background/02.png", {400, 240}, 2, DrawColumn},
        {"pmdres/DCSController/Background/03.png", {400, 240}, 2, DrawExchangerTrain},
        {"pmdres/DCSController/Background/04.png", {400, 240}, 2, DrawReactor},
        {"pmdres/DCSController/Background/05.png", {400, 240}, 2, DrawTankFarm},
        {"pmdres/DCSController/Background/06.png", {400, 240}, 2, DrawCompressorStation},
        {"pmdres/DCSController/Background/07.png", {400, 240}, 2, DrawHeater},
        {"pmdres/DCSController/Background/08.png", {400, 240}, 2, DrawSeparator},
        {"pmdres/DCSController/Console/LampAlarm.png", {28, 34}, 1, DrawAlarmLamp},
        {"pmdres/DCSController/Console/LampAlarmDark.png", {28, 34}, 1, DrawAlarmLampDark},
        {"pmdres/DCSController/Console/LampWarning.png", {28, 34}, 1, DrawWarningLamp},
        {"pmdres/DCSController/Console/LampWarningDark.png", {28, 34}, 1, DrawWarningLampDark},
        {"pmdres/DCSController/Console/LampBlank.png", {28, 34}, 1, DrawBlankLamp},
        {"pmdres/DCSController/Console/ButtonMarked.png", {154, 34}, 1, DrawMarkedButton},
        {"pmdres/DCSController/Console/ButtonPlain.png", {154, 34}, 1, DrawPlainButton},
        {"pmdres/DCSController/Console/AcknowledgeButton.png", {32, 32}, 1, DrawAcknowledge},
        {"pmdres/DCSController/Console/RecordButton.png", {32, 32}, 1, DrawRecordList},
        {"pmdres/DCSController/Console/WarningSign.png", {32, 32}, 1, DrawWarningSign},
        {"pmdres/DCSController/Console/AlarmBell.png", {26, 32}, 1, DrawAlarmBell},
        {"pmdres/DCSController/Switch.png", {80, 40}, 2, DrawPanelSwitch},
        {"pmdres/DCSController/DataInstrument.png", {160, 30}, 3, DrawDataInstrument},
        {"pmdres/DCSController/SwitchInstrument.png", {30, 30}, 3, DrawSwitchIndicator},
        {"pmdres/DCSController/PID.png", {40, 40}, 4, DrawPIDFaceplate},
        {"pmdres/DCSController/Guide.png", {60, 40}, 2, DrawStepGuide},
    };
    return pictures;
}

QImage RenderDCSPicture(const DCSPicture& picture)
{
    QImage image(picture.units * picture.scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it must be cleared before anything is painted on
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(picture.scale, picture.scale);
    picture.draw(painter);
    // Painting ends before the finished image is handed out.
    painter.end();
    return image;
}

// An entry has either a picture path or a draw function of its own. Two entries may name the same
// picture, as the two switch icons do.
const std::vector<DCSToolBoxIcon>& DCSToolBoxIcons()
{
    static const std::vector<DCSToolBoxIcon> icons = {
        {"DCSBackground01.png", "pmdres/DCSController/Background/01.png"},
        {"DCSBackground02.png", "pmdres/DCSController/Background/02.png"},
        {"DCSBackground03.png", "pmdres/DCSController/Background/03.png"},
        {"DCSBackground04.png", "pmdres/DCSController/Background/04.png"},
        {"DCSBackground05.png", "pmdres/DCSController/Background/05.png"},
        {"DCSBackground06.png", "pmdres/DCSController/Background/06.png"},
        {"DCSBackground07.png", "pmdres/DCSController/Background/07.png"},
        {"DCSBackground08.png", "pmdres/DCSController/Background/08.png"},
        {"DCSAlarmSwitch.png", "pmdres/DCSController/Switch.png"},
        {"DCSDataInstrument.png", "pmdres/DCSController/DataInstrument.png"},
        {"DCSSwitchInstrument.png", "pmdres/DCSController/SwitchInstrument.png"},
        {"DCSSwitch.png", "pmdres/DCSController/Switch.png"},
        {"DCSLevelInstrument.png", nullptr, DrawLevelIcon},
        {"DCSOperation.png", nullptr, DrawOperationIcon},
        {"DCSPID.png", "pmdres/DCSController/PID.png"},
        {"DCSGuide.png", "pmdres/DCSController/Guide.png"},
    };
    return icons;
}

// Returns a square of the given side. A picture that is not square is centred with transparent
// bands, and a path that matches no table entry leaves the whole square transparent.
QImage RenderDCSToolBoxIcon(const DCSToolBoxIcon& icon, int side)
{
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    if (icon.picture == nullptr) {
        QPainter painter(&square);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The own drawings assume a 32-unit box, so a side of 64 doubles them. Dividing by 32.0
        // keeps the fraction: a side of 24 gives 0.75 and not 0.
        painter.scale(side / 32.0, side / 32.0);
        icon.draw(painter);
        return square;
    }
    for (const DCSPicture& picture : DCSPictures()) {
        // Compares the text, because equal literals need not share an address.
        if (std::strcmp(picture.file, icon.picture) != 0)
            continue;
        // The picture is drawn at its full pixel size and then reduced. For a side of 32, a
        // background of 800 x 480 shrinks to 32 x 19 and is placed 6 pixels from the top.
        const QImage drawn = RenderDCSPicture(picture).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&square);
        painter.drawImage((side - drawn.width()) / 2, (side - drawn.height()) / 2, drawn);
    }
    return square;
}
