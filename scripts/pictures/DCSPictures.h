#pragma once

// The pictures of the simulated DCS pages (pmdres/DCSController): the page
// backgrounds, flat process mimics in the operator-display style, and the
// page console's lamps, buttons and signs. Each is drawn in its own units
// and written at its pixel size.

#include <QImage>
#include <QSize>

#include <vector>

class QPainter;

struct DCSPicture {
    const char* file;  // relative to the data folder
    QSize units;       // the drawing's box
    int scale;         // pixels per unit
    void (*draw)(QPainter&);
};

const std::vector<DCSPicture>& DCSPictures();
QImage RenderDCSPicture(const DCSPicture& picture);

// The tool-box icons of the DCS shapes: Shapes/icons/<file>, each a
// DCSPicture scaled into the square, or, for shapes without a picture, a
// drawing of its own in a 32 x 32 box.
struct DCSToolBoxIcon {
    const char* file;
    const char* picture;  // the DCSPicture it shows; null: draw
    void (*draw)(QPainter&) = nullptr;
};
const std::vector<DCSToolBoxIcon>& DCSToolBoxIcons();
QImage RenderDCSToolBoxIcon(const DCSToolBoxIcon& icon, int side);
