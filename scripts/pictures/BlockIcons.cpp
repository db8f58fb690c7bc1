#include "BlockIcons.h"

#include "EquipmentSketch.h"

#include <QFont>
#include <QPainter>

namespace {

const QColor kSourceFill(0x4C, 0xA8, 0x5A);
const QColor kOutputFill(0xD9, 0x8C, 0x3A);
const QColor kDcsFill(0x3C, 0x78, 0xC8);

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
    p.save();
    p.setPen(QPen(EquipmentSketch::kOutline, s.Line()));
    p.setBrush(fill);
    p.drawEllipse(QRectF(7, 7, 18, 18));
    p.setPen(Qt::white);
    Label(p, QRectF(7, 7, 18, 18), text, 7);
    p.restore();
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
    s.Stroke({0, 16}, {4, 16}, 1.5);
    s.Stroke({28, 16}, {32, 16}, 1.5);
    s.Stroke({16, 3}, {16, 8}, 1.5);
}

} // namespace

const std::vector<ToolBoxIcon>& BlockIcons()
{
    static const std::vector<ToolBoxIcon> icons = {
        {"PlugInPort.png", 701, nullptr, DrawDataSourceIcon},
        {"PlugOutPort.png", 801, nullptr, DrawDataOutputIcon},
        {"PlugOutPortToDCS.png", 802, nullptr, DrawOutputToDcsIcon},
        {"PIDCtrl.png", 901, nullptr, DrawPidIcon},
    };
    return icons;
}
