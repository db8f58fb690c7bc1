#pragma once

// What a trend's plot draws under its curves: the white area with its black
// top edge and the dotted grid lines, one at each time tick and one at each
// value tick.
//
// CPlotBackdrop keeps it between renders. A running trend moves its time
// window at every sample, and the plot renders again whole: the area and
// the value grid lines stay as they were while the plot's size, the grid's
// colour and the value lines' places do, and are copied from the kept image
// instead of drawn; the time grid lines, which move, are set from the dots
// one such line has, found once for the plot's height and colour. The
// pixels are the ones drawing everything again gives.

#include "platform/afx/AfxTypes.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <vector>

class QPainter;

// Where the grid lines stand across the plot, in pixels (none where the
// plot has no grid).
struct PlotGridLines {
    std::vector<double> time;
    std::vector<double> value;
};

// The area with its top edge over the rectangle.
void DrawPlotArea(QPainter& painter, const QRect& area);
// The grid lines over the rectangle: time lines bottom to top, then value
// lines right to left, dotted in the grid's colour.
void DrawPlotGrid(QPainter& painter, const QRect& area, const PlotGridLines& lines, COLORREF colour);

class CPlotBackdrop {
public:
    // The image (the plot's size, 32-bit RGB) becomes the area and the grid.
    void PaintInto(QImage& image, const PlotGridLines& lines, COLORREF colour);
    // How many times the kept image was drawn anew.
    int GetDrawCount() const { return m_draws; }

private:
    // What the kept image shows: the size, the colour and the value lines.
    QSize m_size;
    COLORREF m_colour = 0;
    std::vector<double> m_valueLines;
    bool m_kept = false;
    QImage m_image;
    // A time grid line's dots over the kept height (a line of one colour
    // without smoothing: each dot opaque).
    struct Dot {
        int row;
        QRgb colour;
    };
    std::vector<Dot> m_dots;
    int m_draws = 0;
};
