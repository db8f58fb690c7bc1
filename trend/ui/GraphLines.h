#pragma once

// The reading aids laid over a plot: up to four horizontal and four slant
// auxiliary lines for comparing levels and slopes by eye, and up to two
// vertical value lines that print each curve's value where they cross it
// (the stretch between two value lines is what the ISE evaluates). Lines
// are kept as fractions of the plot's rectangle, so they stay in place on
// the screen when the window is panned, zoomed or resized; they are dragged
// with the mouse, removed by dragging them out of the plot and never
// stored.

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

class CGraphProps;
class QPainter;
struct AxisMap;

struct sAuxLine {
    static constexpr double kHorizontal = 0.0;
    static constexpr double kSlant = 1.0;

    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    double kind = kHorizontal;
};

struct sValueLine {
    double x = 0.0;
};

class CGraphLines {
public:
    static constexpr int kMostHorizontal = 4;
    static constexpr int kMostSlant = 4;
    static constexpr int kMostValueLines = 2;

    // Kind 0 a horizontal line at 20 %, 40 %, ... of the height (by the
    // count of horizontal lines), kind 1 a slant one; false (after telling
    // the user) when four of that kind are there.
    bool AddAuxLine(int kind);
    // At 20 % or 40 % of the width; false (after telling the user) when two
    // are there.
    bool AddValueLine();
    // Each asks first; true when the lines were cleared.
    bool ClearAuxLines();
    bool ClearValueLines();

    const std::vector<sAuxLine>& GetAuxLines() const { return m_auxLines; }
    const std::vector<sValueLine>& GetValueLines() const { return m_valueLines; }

    // Auxiliary lines with their end markers (half size marker), over the
    // rectangle being drawn.
    void DrawAuxLines(QPainter& painter, const QRect& rect, int marker) const;
    // Value lines with each curve's value where the line crosses it. The
    // times come from the plot's own client width and time map; the rows
    // from each curve's own scale over the rectangle being drawn.
    void DrawValueLines(QPainter& painter, const QRect& rect, int marker, int clientWidth, const AxisMap& timeMap,
                        const std::vector<const CGraphProps*>& curves) const;
    // The time of each value line as it is drawn on the plot.
    std::vector<double> GetValueLineTimes(int clientWidth, const AxisMap& timeMap) const;

    // Starts dragging what lies under the point: a slant line's end, an
    // auxiliary line, a value line (in that order); false when nothing.
    bool BeginDrag(const QPoint& point, const QRect& client, int marker);
    bool IsDragging() const { return m_drag.has_value(); }
    // Moves the dragged line to the point; the area to repaint.
    QRect DragTo(const QPoint& point, const QRect& client, int textWidth);
    // Ends the drag; a line dragged out of the plot is removed.
    void EndDrag(const QPoint& point, const QRect& client);

private:
    enum class DragKind { SlantEnd, AuxLine, ValueLine };
    struct Drag {
        DragKind kind;
        std::size_t index;
        bool firstEnd = true;
        QPoint last;
    };

    // The pixels of a line's ends on the rectangle.
    static QPoint Pixel(double fx, double fy, const QRect& rect);
    static QRect SpanOf(const sAuxLine& line, const QRect& rect);
    int CountOfKind(double kind) const;

    std::vector<sAuxLine> m_auxLines;
    std::vector<sValueLine> m_valueLines;
    std::optional<Drag> m_drag;
};
