/*
 * Paints the seven icons from two shared outlines, a step box and a gate triangle, and from
 * separate shapes for the bar and the two connectors. Nothing is kept between calls; all painting
 * goes straight onto the sketch passed in. Later painting covers earlier, so a fill has to go down
 * before the lines or letters that lie on it.
 */
#include "ScoringIcons.h"

#include "EquipmentSketch.h"

#include <QFont>
#include <QPainter>

namespace {

const QColor kStepFill(0xFF, 0xFF, 0xFF);
const QColor kGateFill(0xE3, 0xEE, 0xF7);
const QColor kConnectorFill(0xF4, 0xF1, 0xE4);
const QColor kMark(0x2E, 0x6E, 0xB5);

// The save and restore pair keeps this pen and brush from leaking into whatever is painted next.
void Filled(EquipmentSketch& s, const QPainterPath& path, QColor fill, double line)
{
    QPainter& p = s.Painter();
    p.save();
    p.setPen(QPen(EquipmentSketch::kOutline, line));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void Lettering(EquipmentSketch& s, const QRectF& box, const QString& text, double size)
{
    QPainter& p = s.Painter();
    p.save();
    QFont font = p.font();
    // Qt takes whole pixel sizes only, so a fraction is dropped, and a size below 1 would become
    // 0, which Qt rejects.
    font.setPixelSize(static_cast<int>(size));
    font.setBold(true);
    p.setFont(font);
    p.setPen(kMark);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// A step box with an input and an output stub and lines of text in it.
void Step(EquipmentSketch& s, double frame)
{
    s.Stroke({0, 16}, {4, 16}, 1.6);
    s.Stroke({28, 16}, {32, 16}, 1.6);
    QPainterPath box;
    box.addRect(QRectF(4, 7, 24, 18));
    Filled(s, box, kStepFill, frame);
    // The last line stops at x 17 instead of 24, which leaves the corner from x 18 free for the
    // digits of the sort icon.
    for (const double y : {12.0, 16.0, 20.0})
        s.Stroke({8, y}, {y == 20.0 ? 17.0 : 24.0, y}, 1.2);
}

// A gate: a triangle pointing right with two inputs and its word.
void Gate(EquipmentSketch& s, const QString& word)
{
    s.Stroke({1, 10}, {6, 10}, 1.6);
    s.Stroke({1, 22}, {6, 22}, 1.6);
    s.Stroke({27, 16}, {31, 16}, 1.6);
    Filled(s, EquipmentSketch::Polygon({{6, 4}, {27, 16}, {6, 28}}), kGateFill, s.Line());
    // At x 20, the right edge of this box, the triangle is still 8 units high (12 x 7 / 21 = 4 on
    // either side of y 16), enough for letters of size 7.
    Lettering(s, QRectF(6, 10, 14, 12), word, 7);
}

} // namespace

void DrawBasicalOperationIcon(EquipmentSketch& s)
{
    Step(s, s.Line());
}

void DrawOperationActionSortIcon(EquipmentSketch& s)
{
    Step(s, 2 * s.Line());
    Lettering(s, QRectF(18, 16, 10, 8), QStringLiteral("123"), 6);
}

void DrawParallelIcon(EquipmentSketch& s)
{
    s.Stroke({4, 16}, {13, 16}, 1.6);
    s.Stroke({19, 10}, {28, 10}, 1.6);
    s.Stroke({19, 22}, {28, 22}, 1.6);
    QPainterPath bar;
    bar.addRect(QRectF(13, 4, 6, 24));
    s.Body(bar, Qt::Horizontal);
}

void DrawLogicAndIcon(EquipmentSketch& s)
{
    Gate(s, QStringLiteral("AND"));
}

void DrawLogicOrIcon(EquipmentSketch& s)
{
    Gate(s, QStringLiteral("OR"));
}

void DrawLogicSourceIcon(EquipmentSketch& s)
{
    Filled(s, EquipmentSketch::Polygon({{3, 9}, {3, 23}, {22, 23}, {28, 16}, {22, 9}}), kConnectorFill, s.Line());
    s.Stroke({28, 16}, {31, 16}, 1.6);
    Lettering(s, QRectF(3, 9, 19, 14), QStringLiteral("S"), 9);
}

void DrawLogicSinkIcon(EquipmentSketch& s)
{
    s.Stroke({1, 16}, {4, 16}, 1.6);
    Filled(s, EquipmentSketch::Polygon({{4, 16}, {10, 9}, {29, 9}, {29, 23}, {10, 23}}), kConnectorFill, s.Line());
    Lettering(s, QRectF(10, 9, 19, 14), QStringLiteral("T"), 9);
}
