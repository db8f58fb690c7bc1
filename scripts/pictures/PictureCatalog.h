#pragma once

// The equipment pictures the diagram's shape factory loads from the
// program's pmdres folder, and the tool-box icons of every shape type.

#include <QImage>
#include <QSize>

#include <functional>
#include <vector>

class EquipmentSketch;
using SketchDrawing = void (*)(EquipmentSketch&);

struct EquipmentPicture {
    const char* file;    // name in pmdres; ".bmp" pictures key white, ".png" are transparent
    QSize box;           // the shape's default box: the units of the drawing
    int scale;           // pixels of the file per unit
    double line;         // outline width in units
    SketchDrawing draw;  // the body; nozzles at the devices' points come under it
    double nozzle = 0;   // width of those nozzles in units (PMDPictureNozzles.h)
};

struct ToolBoxIcon {
    const char* file;     // name in Shapes/icons
    int kitType;          // the shape type the tool-box item places
    const char* picture;  // the equipment picture it shows, or null
    SketchDrawing draw;   // else its own drawing in 32 x 32 units
};

const std::vector<EquipmentPicture>& EquipmentPictures();
const EquipmentPicture* FindPicture(const char* file);
const std::vector<ToolBoxIcon>& ToolBoxIcons();

// draw in box units rendered into an image of the given size, transparent
// around the drawing. icon thins out fine repeats.
QImage RenderSketch(const std::function<void(EquipmentSketch&)>& draw, QSize box, QSize pixels, double line,
                    bool icon);
// The picture at its file resolution; bitmaps on the white key colour.
QImage RenderPicture(const EquipmentPicture& picture);
// The icon in a square of the given side, transparent around it.
QImage RenderIcon(const ToolBoxIcon& icon, int side);
