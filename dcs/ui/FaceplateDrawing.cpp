#include "dcs/ui/FaceplateDrawing.h"

#include "dcs/ui/InstrumentColours.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

CRect ClientOf(const QWidget* control) { return CRect(0, 0, control->width(), control->height()); }

// Where the value's edge lies between the low and the high coordinate.
double ValueEdge(double value, double low, double high, double lowEdge, double highEdge)
{
    if (!(low < high))
        return 0.0;
    const double edge = lowEdge + (value - low) / (high - low) * (highEdge - lowEdge);
    return std::clamp(edge, std::min(lowEdge, highEdge), std::max(lowEdge, highEdge));
}

void DrawLine(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(CPoint(x1, y1));
    dc.LineTo(CPoint(x2, y2));
}

CString Formatted(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// The label font's height, and the least it gives way to.
constexpr int kScaleLabelHeight = 11;
constexpr int kSmallestScaleLabelHeight = 7;

// The room of the labels: from the left edge to a pixel before the ticks.
int ScaleLabelRoom(const CRect& c, int reach) { return c.right - reach - 4 - 1 - c.left; }

// The high, middle and low values, whole and left of the ticks, so the bars
// never cover them: where the widest is too wide at the label height, the
// font gives way.
void DrawScaleLabels(CDC& dc, const CRect& c, int reach, double high, double low)
{
    const CString labels[] = {Formatted("%.3f", high), Formatted("%.1f", (high + low) * 0.5),
                              Formatted("%.3f", low)};
    CFont font;
    font.m_nHeight = kScaleLabelHeight;
    const CFont previous = dc.SelectFont(font);
    dc.ShrinkFontToFit(kSmallestScaleLabelHeight, [&] {
        return std::all_of(std::begin(labels), std::end(labels), [&](const CString& label) {
            return dc.GetTextExtent(label).cx <= ScaleLabelRoom(c, reach);
        });
    });
    const COLORREF previousColour = dc.GetTextColor();
    dc.SetTextColor(kInstrumentBlack);
    dc.DrawText(labels[0], CRect(c.left, c.top + 5, c.right, c.bottom), DT_LEFT | DT_SINGLELINE);
    dc.DrawText(labels[1], CRect(c.left, c.bottom - (c.bottom - c.top) / 2 - 5, c.right, c.bottom),
                DT_LEFT | DT_SINGLELINE);
    dc.DrawText(labels[2], CRect(c.left, c.bottom - 15, c.right, c.bottom), DT_LEFT | DT_SINGLELINE);
    dc.SetTextColor(previousColour);
    dc.SelectFont(previous);
}

} // namespace

void DrawUnderline(CDC& dc, const CRect& client, COLORREF brush)
{
    dc.SaveDC();
    dc.SelectNullPen();
    dc.SelectSolidBrush(brush);
    dc.Rectangle(CRect(client.left, client.bottom - 3, client.right, client.bottom));
    dc.RestoreDC();
}

void DrawUnderline(QWidget* control, COLORREF brush)
{
    QPainter painter(control);
    CDC dc(&painter);
    DrawUnderline(dc, ClientOf(control), brush);
}

void DrawBarGraph(CDC& dc, const CRect& c, COLORREF frameBrush, int orientation, double high, double low,
                  std::vector<BarSegment> bars)
{
    if (orientation != kBarGraphVertical && orientation != kBarGraphHorizontal)
        return;
    dc.SaveDC();
    const bool vertical = orientation == kBarGraphVertical;
    int reach = 0;
    for (const BarSegment& bar : bars) {
        // The lane across the graph and the bar's value edge along it.
        CRect lane = vertical ? CRect(c.right - bar.nNear, c.bottom, c.right - bar.nFar, c.top)
                              : CRect(c.left, c.top + bar.nNear, c.right, c.top + bar.nFar);
        const int edge = static_cast<int>(vertical ? ValueEdge(bar.dValue, low, high, c.bottom, c.top)
                                                   : ValueEdge(bar.dValue, low, high, c.left, c.right));
        if (bar.nFar > reach) {
            dc.SelectPen(kInstrumentBlack);
            dc.SelectSolidBrush(frameBrush);
            dc.Rectangle(lane);
        } else {
            dc.SelectNullPen();
        }
        dc.SelectSolidBrush(bar.crBrush);
        CRect fill = lane;
        // A vertical lane runs from the bottom (its first y) to the top.
        if (vertical)
            (bar.nFillFromLow == 1 ? fill.bottom : fill.top) = edge;
        else
            (bar.nFillFromLow == 1 ? fill.right : fill.left) = edge;
        dc.Rectangle(fill);
        reach = std::max(reach, bar.nFar);
    }
    // The scale, with the pen the last bar left selected.
    if (vertical) {
        DrawLine(dc, c.left, c.top, c.right, c.top);
        DrawLine(dc, c.left, c.bottom, c.right, c.bottom);
        for (const int y : {c.bottom - (c.bottom - c.top) / 2, c.bottom - (c.bottom - c.top) / 4,
                            c.bottom + (c.top - c.bottom) * 3 / 4})
            DrawLine(dc, c.right - reach - 4, y, c.right - reach + 1, y);
        DrawScaleLabels(dc, c, reach, high, low);
    } else {
        DrawLine(dc, c.left, c.top, c.left, c.bottom);
        DrawLine(dc, c.right, c.top, c.right, c.bottom);
        DrawLine(dc, c.right - (c.right - c.left) / 2, c.top + reach, c.right - (c.right - c.left) / 2,
                 c.top + reach + 5);
        for (const int x : {c.right - (c.right - c.left) / 4, c.right + (c.left - c.right) * 3 / 4})
            DrawLine(dc, x, c.top + reach, x, c.top + reach + 4);
    }
    dc.RestoreDC();
}

int VerticalBarGraphWidth(int reach)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CDC dc(&painter);
    CFont font;
    font.m_nHeight = kScaleLabelHeight;
    dc.SelectFont(font);
    return dc.GetTextExtent("-100.000").cx + reach + 4 + 1;
}

void DrawBarGraph(QWidget* control, COLORREF frameBrush, int orientation, double high, double low,
                  std::vector<BarSegment> bars)
{
    QPainter painter(control);
    CDC dc(&painter);
    DrawBarGraph(dc, ClientOf(control), frameBrush, orientation, high, low, std::move(bars));
}
