/*
 * Draws the plot into an off-screen image and turns mouse, menu and property-sheet input into
 * changes of the visible window, the style and the reading aids. Graph notifications arrive in
 * OnGraphNotify and either draw a single new point into the image, render it again or mark it
 * stale through m_rendered; paintEvent renders a stale image and copies the exposed part. Window
 * changes go through SetWorldCoords, which keeps the rulers in step with m_window. The current
 * curve is whichever curve the current value ruler carries, so selecting a curve means selecting
 * its ruler. Mouse gestures are held in flags set on press, followed on move and ended on release.
 */
#include "trend/ui/GraphPanel.h"

#include "platform/afx/PromptService.h"
#include "platform/afx/StoredRecord.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/propertygrid/PropertySheet.h"
#include "trend/AxisTicks.h"
#include "trend/GraphProps.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphHost.h"
#include "trend/ui/GraphPropertyPage.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/PlotBackdrop.h"
#include "trend/ui/Ruler.h"
#include "trend/ui/ShowWnd.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr double kMarkerInches = 0.02857142857142857;
constexpr int kCurveHitPixels = 5;
const QColor kGridColourFallback(0x7D, 0x7D, 0x7D);

// The edges of a rectangle with right and bottom one past the last pixel.
double RightOf(const QRect& rect) { return rect.x() + rect.width(); }
double BottomOf(const QRect& rect) { return rect.y() + rect.height(); }

AxisMap TimeMapOver(const QRect& rect, const WorldWindow& window)
{
    return AxisMap(rect.x(), RightOf(rect), window.x1, window.x2);
}

// The minimum is mapped to the bottom edge and the maximum to the top, because rows count
// downwards while values grow upwards.
AxisMap ValueMapOver(const QRect& rect, double minValue, double maxValue)
{
    return AxisMap(BottomOf(rect), rect.y(), minValue, maxValue);
}

// The pixels of a polyline with each run of points in one pixel column
// reduced to its first, lowest, highest and last pixel: the vertical
// segments between them cover exactly what the whole run would.
class ColumnPolyline {
public:
    // A run at rows 5, 9, 2, 7 in column 10 becomes (10,5), (10,2), (10,9), (10,7), so a column
    // costs at most four points however many samples fall into it. m_low is the smallest row,
    // which is the topmost on the screen.
    void Add(const QPoint& pixel)
    {
        if (m_open && pixel.x() == m_first.x()) {
            m_low = std::min(m_low, pixel.y());
            m_high = std::max(m_high, pixel.y());
            m_last = pixel;
            return;
        }
        Flush();
        m_open = true;
        m_first = m_last = pixel;
        m_low = m_high = pixel.y();
    }
    // Has to follow the last Add, as the column still open is not in the polyline before. The
    // reference is to a member and ends with this object.
    const QPolygon& Finish()
    {
        Flush();
        return m_polyline;
    }

private:
    void Append(const QPoint& pixel)
    {
        // Drops repeats, so a column with a single pixel adds one point and not four.
        if (m_polyline.isEmpty() || m_polyline.back() != pixel)
            m_polyline << pixel;
    }
    void Flush()
    {
        if (!m_open)
            return;
        Append(m_first);
        Append(QPoint(m_first.x(), m_low));
        Append(QPoint(m_first.x(), m_high));
        Append(m_last);
        m_open = false;
    }

    QPolygon m_polyline;
    bool m_open = false;
    QPoint m_first;
    QPoint m_last;
    int m_low = 0;
    int m_high = 0;
};

// One curve: a marker on each new pixel (style 2) and a line to it unless
// style 16; points on the pixel drawn last are skipped.
void DrawCurve(QPainter& painter, const CGraphProps& curve, const AxisMap& xMap, const AxisMap& yMap, DWORD style,
               int marker, const WorldWindow& window)
{
    const CPointsCollection& points = curve.Points();
    const auto [first, last] = points.GetVisibleRange(window.x1, window.x2);
    if (first >= last)
        return;
    const bool markers = (style & GraphPanelRecord::kMarkers) != 0;
    const bool lines = (style & GraphPanelRecord::kNoLines) == 0;
    if (!markers && !lines)
        return;
    const QColor colour = ToQColor(curve.GetColor());
    ColumnPolyline polyline;
    QPoint lastDrawn;
    for (int index = first; index < last; ++index) {
        const GraphPoint& point = points.GetPoint(index);
        const QPoint pixel(xMap.ToPixel(point.x), yMap.ToPixel(point.y));
        // The check on the index keeps the first point from being skipped: lastDrawn starts as (0,
        // 0), which may be that point's true pixel.
        if (index > first && pixel == lastDrawn)
            continue;
        if (markers)
            painter.fillRect(QRect(pixel.x() - marker, pixel.y() - marker, 2 * marker + 1, 2 * marker + 1), colour);
        polyline.Add(pixel);
        lastDrawn = pixel;
    }
    const QPolygon& path = polyline.Finish();
    // A path of one point has no segment to draw; such a curve shows through its marker, if
    // markers are on.
    if (lines && path.size() > 1) {
        painter.setPen(QPen(colour, 1));
        painter.drawPolyline(path);
    }
}

// The rectangle a drag from one corner to the other spans: the far edges
// are the corners' own coordinates, one past the rectangle.
QRect SpannedRect(const QPoint& anchor, const QPoint& corner)
{
    // The corners may come in either order: a drag from (100, 80) to (40, 20) gives a rectangle at
    // (40, 20), 60 wide and 60 high.
    return QRect(QPoint(std::min(anchor.x(), corner.x()), std::min(anchor.y(), corner.y())),
                 QSize(std::abs(corner.x() - anchor.x()), std::abs(corner.y() - anchor.y())));
}

} // namespace

CGraphPanel::CGraphPanel(FVRuler* valueRuler, FHRuler* timeRuler, QWidget* parent)
    : QWidget(parent), m_valueRuler(valueRuler), m_timeRuler(timeRuler)
{
    // paintEvent covers the exposed area with the image, so Qt need not erase it first. Mouse
    // tracking brings moves with no button down, which the read-out and the zoom cursor need.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The menu opens when the right button comes up.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

CGraphPanel::~CGraphPanel() = default;

// The graph window is looked up again until one is found and then remembered; callers have to cope
// with null until then.
CGraphWnd* CGraphPanel::GetGraphWnd() const
{
    if (!m_graph)
        m_graph = CGraphBaseClass::GetGraphWnd();
    return m_graph;
}

// Truncated to whole pixels: at 96 dots per inch 2.74 becomes 2, which makes a curve marker 5
// pixels square.
int CGraphPanel::MarkerHalfSize() const
{
    return static_cast<int>(logicalDpiY() * kMarkerInches);
}

AxisMap CGraphPanel::XMap() const
{
    return TimeMapOver(rect(), m_window);
}

AxisMap CGraphPanel::YMap() const
{
    return ValueMapOver(rect(), m_window.y1, m_window.y2);
}

CGraphProps* CGraphPanel::GetCurrentCurve() const
{
    return m_valueRuler ? m_valueRuler->GetCurve() : nullptr;
}

// The message is dropped when the parent is no notification receiver. The call is direct, so a
// record on the caller's stack is enough.
void CGraphPanel::SendToParent(int code, LPARAM record)
{
    if (auto* receiver = dynamic_cast<CGraphNotifyReceiver*>(parentWidget()))
        receiver->OnGraphNotify(code, record);
}

void CGraphPanel::StateChanged()
{
    if (CGraphWnd* graph = GetGraphWnd(); graph && graph->GetFrame())
        graph->GetFrame()->UpdateToolStates();
}

// The tool buttons are brought up to date even when the style is the same or no redraw is wanted;
// the plot is rendered just for a real change.
void CGraphPanel::SetStyle(DWORD style, bool redraw)
{
    const bool changed = style != m_record.style;
    m_record.style = style;
    if (changed && redraw)
        Refresh();
    StateChanged();
}

// Clears the bits when all of them are set and otherwise sets them all, so a mixed state ends up
// switched on.
void CGraphPanel::ToggleStyle(DWORD bits, bool redraw)
{
    SetStyle((m_record.style & bits) == bits ? m_record.style & ~bits : m_record.style | bits, redraw);
    if (!(m_record.style & GraphPanelRecord::kReadout) && m_valueRuler)
        SendToParent(GN_CURRENT_CURVE, reinterpret_cast<LPARAM>(m_valueRuler->GetCurve()));
}

// Hands the value range to the current value ruler and the time range to the time ruler, which
// must exist. An equal window returns at once, so a caller that needs a repaint in any case has to
// ask for it itself. Without redraw the image keeps its old content until something else renders
// it.
void CGraphPanel::SetWorldCoords(const WorldWindow& window, bool redraw)
{
    if (window == m_window)
        return;
    m_window = window;
    if (m_valueRuler)
        m_valueRuler->SetRange({window.y1, window.y2}, redraw);
    m_timeRuler->SetRange({window.x1, window.x2}, redraw);
    // The window moves with every sample of a running trend: the plot
    // renders when it shows, not once per move.
    if (redraw)
        RefreshWhenPainted();
}

void CGraphPanel::SelectValueRuler(FVRuler* ruler)
{
    // The value axis's caption moves to the new current ruler.
    if (m_valueRuler && m_valueRuler != ruler)
        m_valueRuler->update();
    if (ruler)
        ruler->update();
    m_valueRuler = ruler;
    SendToParent(GN_CURRENT_CURVE, reinterpret_cast<LPARAM>(ruler ? ruler->GetCurve() : nullptr));
}

// Finds the ruler among the panel's siblings, so the panel needs a parent. When no value ruler
// carries the curve, the current one stays.
void CGraphPanel::SelectCurve(CGraphProps* curve)
{
    // The rulers have no meta-object of their own: findChildren<FVRuler*>
    // would hand out the time ruler too.
    for (QObject* child : parentWidget()->children()) {
        auto* ruler = dynamic_cast<FVRuler*>(child);
        if (ruler && ruler->GetCurve() == curve) {
            SelectValueRuler(ruler);
            return;
        }
    }
}

void CGraphPanel::UpdateRulerTitle(int axis, bool redraw)
{
    CGraphWnd* graph = GetGraphWnd();
    FRuler* ruler = axis == CGraphData::kTimeAxis ? static_cast<FRuler*>(m_timeRuler) : m_valueRuler;
    if (!graph || !ruler)
        return;
    const CAxisProps* props = graph->GetAxisProps(axis);
    ruler->SetUnitText(props->GetUnit());
    ruler->SetTitleText(props->GetLabel());
    if (redraw)
        ruler->update();
}

// The value caption goes to the current value ruler; another value ruler gets an empty string.
CString CGraphPanel::AxisCaptionOf(const FRuler& ruler) const
{
    CGraphWnd* graph = GetGraphWnd();
    if (&ruler == m_timeRuler) {
        // A copy, so that the default unit set below does not end up in the graph's own settings.
        CAxisProps time = graph ? *graph->GetAxisProps(CGraphData::kTimeAxis) : CAxisProps();
        // The ticks count seconds.
        if (time.GetUnit().IsEmpty())
            time.SetUnit("S");
        return time.GetCaption();
    }
    if (&ruler == m_valueRuler && graph)
        return graph->GetAxisProps(CGraphData::kValueAxis)->GetCaption();
    return CString();
}

// Called on each mouse move over the plot, which ends a zoom drag left open on the time ruler or
// the current value ruler.
void CGraphPanel::EndRulerDrags()
{
    m_timeRuler->EndZoomDrag();
    if (m_valueRuler)
        m_valueRuler->EndZoomDrag();
}

std::vector<const CGraphProps*> CGraphPanel::AllCurves() const
{
    std::vector<const CGraphProps*> curves;
    if (const CGraphWnd* graph = GetGraphWnd()) {
        int pos = -1;
        for (const CGraphProps* curve = graph->GetFirstGraph(&pos); curve; curve = graph->GetNextGraph(&pos)) {
            // Set while a removal is being drawn: the curve is still in the graph then but must
            // not appear in the new image.
            if (curve != m_leavingCurve)
                curves.push_back(curve);
        }
    }
    return curves;
}

// Makes the image when it is first needed at the present size. A new image holds nothing yet,
// hence m_rendered goes false and the next paint renders it.
bool CGraphPanel::HasOffscreenImage()
{
    if (m_offscreen.size() != size() && !size().isEmpty()) {
        m_offscreen = QImage(size(), QImage::Format_RGB32);
        m_offscreen.fill(Qt::black);
        m_rendered = false;
    }
    return !m_offscreen.isNull();
}

// Renders the whole image whatever the area; the area just limits what is copied to the screen
// afterwards.
void CGraphPanel::Refresh(const QRect* area)
{
    if (!HasOffscreenImage())
        return;
    QPainter measuring(&m_offscreen);
    const GridTickCounts ticks = GetDrawnTickCounts(measuring);
    // Qt allows one active painter on an image at a time, so this one has to end before the
    // backdrop and the next painter draw into it.
    measuring.end();
    m_backdrop.PaintInto(m_offscreen, GridLinesOver(rect(), ticks), m_record.gridColor);
    QPainter painter(&m_offscreen);
    DrawOverGrid(painter, rect());
    m_rendered = true;
    if (area)
        update(*area);
    else
        update();
}

// Qt merges pending updates, so several window moves before the next paint cost one rendering.
void CGraphPanel::RefreshWhenPainted()
{
    m_rendered = false;
    update();
}

// The counts are taken from the rulers at their own size, so that the grid lines match the ticks
// the rulers show.
GridTickCounts CGraphPanel::GetDrawnTickCounts(QPainter& painter) const
{
    GridTickCounts ticks;
    ticks.time = m_timeRuler->GetTickCountIn(painter, m_timeRuler->rect());
    if (m_valueRuler)
        ticks.value = m_valueRuler->GetTickCountIn(painter, m_valueRuler->rect());
    return ticks;
}

// Draws straight to the given painter without the off-screen image. The tick counts come from the
// caller, so an area of another size can keep the divisions of the screen.
void CGraphPanel::Render(QPainter& painter, const QRect& area, const GridTickCounts& ticks)
{
    DrawPlotArea(painter, area);
    DrawPlotGrid(painter, area, GridLinesOver(area, ticks), m_record.gridColor);
    DrawOverGrid(painter, area);
}

PlotGridLines CGraphPanel::GridLinesOver(const QRect& area, const GridTickCounts& ticks) const
{
    PlotGridLines lines;
    if (!(m_record.style & GraphPanelRecord::kGrid))
        return lines;
    lines.time = ComputeTicks(TimeMapOver(area, m_window), ticks.time).screen;
    if (m_valueRuler)
        lines.value = ComputeTicks(ValueMapOver(area, m_window.y1, m_window.y2), ticks.value).screen;
    return lines;
}

// Later layers cover earlier ones: curves, auxiliary lines, then value lines. The value lines get
// the panel's own width and time map even for another area, so the values printed there are those
// read on the screen.
void CGraphPanel::DrawOverGrid(QPainter& painter, const QRect& area) const
{
    DrawCurves(painter, area);
    const int marker = MarkerHalfSize();
    m_lines.DrawAuxLines(painter, area, marker);
    m_lines.DrawValueLines(painter, area, marker, width(), XMap(), AllCurves());
}

void CGraphPanel::DrawCurves(QPainter& painter, const QRect& area) const
{
    painter.save();
    painter.setClipRect(area);
    const AxisMap xMap = TimeMapOver(area, m_window);
    const int marker = MarkerHalfSize();
    for (const CGraphProps* curve : AllCurves()) {
        if (!curve->IsVisible() || curve->Points().IsEmpty())
            continue;
        // The curves share the time window, but each is drawn over its own value scale; the
        // window's y range serves the grid and the current ruler.
        const AxisMap yMap = ValueMapOver(area, curve->GetScale().minValue, curve->GetScale().maxValue);
        DrawCurve(painter, *curve, xMap, yMap, m_record.style, marker, m_window);
    }
    painter.restore();
}

// Draws one point and its segment into the existing image, which spares a running trend a full
// rendering for each sample. This works for a point at either end of the curve; one in the middle
// changes the line on both sides and renders everything.
void CGraphPanel::DrawNewPoint(const GraphCurveNotice& notice)
{
    if (!notice.redraw)
        return;
    const CGraphWnd* graph = GetGraphWnd();
    const CGraphProps* curve = graph ? graph->GetGraph(notice.curve) : nullptr;
    if (!curve || !curve->IsVisible() || !notice.redraw || m_offscreen.isNull())
        return;
    // The next paint renders the whole plot, this point with it.
    if (!m_rendered)
        return;
    const CPointsCollection& points = curve->Points();
    // With 10 points, index 9 (just appended) and index 0 (put in front) pass; index 4 goes to
    // Refresh.
    if (notice.point != 0 && points.GetCount() != notice.point + 1) {
        Refresh();
        return;
    }
    // Guards the access below when the collection is empty, as the test above lets index 0 through
    // at any count.
    if (notice.point < 0 || notice.point >= points.GetCount())
        return;
    const AxisMap xMap = XMap();
    const AxisMap yMap = ValueMapOver(rect(), curve->GetScale().minValue, curve->GetScale().maxValue);
    const auto pixelOf = [&](int index) {
        const GraphPoint& point = points.GetPoint(index);
        return QPoint(xMap.ToPixel(point.x), yMap.ToPixel(point.y));
    };
    const QPoint pixel = pixelOf(notice.point);
    const int marker = MarkerHalfSize();
    const QColor colour = ToQColor(curve->GetColor());
    const bool markers = (m_record.style & GraphPanelRecord::kMarkers) != 0;
    QPainter painter(&m_offscreen);
    painter.setClipRect(rect());
    QRect changed(pixel, pixel);
    if (points.GetCount() > 1) {
        // The single neighbour: the second point for one put in front, otherwise the point before
        // it. When both fall on the same pixel there is nothing new to show.
        const QPoint neighbour = pixelOf(notice.point == 0 ? 1 : notice.point - 1);
        if (neighbour == pixel)
            return;
        if (!(m_record.style & GraphPanelRecord::kNoLines)) {
            painter.setPen(QPen(colour, 1));
            painter.drawLine(pixel, neighbour);
        }
        changed = QRect(pixel, neighbour).normalized();
    }
    if (markers)
        painter.fillRect(QRect(pixel.x() - marker, pixel.y() - marker, 2 * marker + 1, 2 * marker + 1), colour);
    painter.end();
    // The margin covers the marker, which reaches beyond the segment's own rectangle.
    update(changed.adjusted(-(marker + 2), -(marker + 2), marker + 2, marker + 2));
}

void CGraphPanel::paintEvent(QPaintEvent* event)
{
    if (event->rect().isEmpty() || !HasOffscreenImage())
        return;
    if (!m_rendered)
        Refresh();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_offscreen, event->rect());
    // The zoom rectangle is painted on the widget and not into the image, so moving it needs no
    // new rendering.
    if (m_zoomToolOn || m_drawingZoomRect)
        m_tracker.Draw(painter);
}

void CGraphPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The image of the new size is made when the plot next renders: a
    // window laid out several times before it shows, or never shown, makes
    // none in between.
    if (m_offscreen.size() != size())
        m_offscreen = QImage();
    m_rendered = false;
}

void CGraphPanel::OnGraphNotify(int code, LPARAM record)
{
    switch (code) {
    case GN_POINT_ADDED: DrawNewPoint(*reinterpret_cast<const GraphCurveNotice*>(record)); break;
    case GN_POINT_REMOVED:
    case GN_POINT_EDITED:
    case GN_GRAPH_CLEARED:
        if (reinterpret_cast<const GraphCurveNotice*>(record)->redraw)
            Refresh();
        break;
    case GN_GRAPH_REMOVED: {
        const auto* notice = reinterpret_cast<const GraphCurveNotice*>(record);
        if (notice->redraw) {
            const CGraphWnd* graph = GetGraphWnd();
            // The curve still exists at this moment, so it is named as leaving for this one
            // rendering; reset afterwards, since the pointer soon refers to a curve that is gone.
            m_leavingCurve = graph ? graph->GetGraph(notice->curve) : nullptr;
            Refresh();
            m_leavingCurve = nullptr;
        }
        break;
    }
    case GN_STYLE_AND_WINDOW: {
        const auto* notice = reinterpret_cast<const GraphWindowNotice*>(record);
        SetStyle(notice->style, notice->redraw);
        SetWorldCoords({notice->x1, notice->x2, notice->y1, notice->y2}, notice->redraw);
        break;
    }
    case GN_AXIS_CHANGED: {
        const auto* notice = reinterpret_cast<const GraphAxisNotice*>(record);
        UpdateRulerTitle(notice->axis, notice->redraw);
        break;
    }
    case GN_UPDATE:
        // The record is a set of bits here: -1 has both set and repaints the panel and the rulers,
        // 4 just the rulers.
        if (record & kUpdatePanel)
            Refresh();
        if (record & kUpdateRulers) {
            m_timeRuler->update();
            if (m_valueRuler)
                m_valueRuler->update();
        }
        break;
    default: break;
    }
}

// Starts a gesture with no distance covered, so that the first step of MoveTo, ZoomX or ZoomY is
// measured from this point and not from where an earlier gesture ended.
void CGraphPanel::SetPanPoints(const QPoint& point)
{
    m_panPrevious = m_panCurrent = point;
}

// Shifts the window against the mouse so that the plot follows it. With 500 pixels over 0 to 100,
// a drag 10 pixels to the right gives dx -2 and the window -2 to 98.
void CGraphPanel::MoveTo(const QPoint& point)
{
    m_panPrevious = m_panCurrent;
    m_panCurrent = point;
    const AxisMap xMap = XMap();
    const AxisMap yMap = YMap();
    const double dx = xMap.ToWorld(m_panPrevious.x()) - xMap.ToWorld(m_panCurrent.x());
    const double dy = yMap.ToWorld(m_panPrevious.y()) - yMap.ToWorld(m_panCurrent.y());
    SetWorldCoords({m_window.x1 + dx, m_window.x2 + dx, m_window.y1 + dy, m_window.y2 + dy}, true);
}

// Widens or narrows the time window on both sides by the same amount. With 500 pixels over 0 to
// 100 and factor 1, 10 pixels to the left give d 2 and the window -2 to 102; the same way to the
// right narrows it.
void CGraphPanel::ZoomX(const QPoint& point, double factor)
{
    m_panPrevious = m_panCurrent;
    m_panCurrent = point;
    const AxisMap xMap = XMap();
    const double d = (xMap.ToWorld(m_panPrevious.x()) - xMap.ToWorld(m_panCurrent.x())) * factor;
    SetWorldCoords({m_window.x1 - d, m_window.x2 + d, m_window.y1, m_window.y2}, true);
}

void CGraphPanel::ZoomY(const QPoint& point, double factor)
{
    m_panPrevious = m_panCurrent;
    m_panCurrent = point;
    const AxisMap yMap = YMap();
    // Rows count downwards, so a drag down gives a positive d and widens the value range, a drag
    // up narrows it.
    const double d = (yMap.ToWorld(m_panPrevious.y()) - yMap.ToWorld(m_panCurrent.y())) * factor;
    SetWorldCoords({m_window.x1, m_window.x2, m_window.y1 - d, m_window.y2 + d}, true);
}

void CGraphPanel::ToggleZoomTool()
{
    // With the tool on and no rectangle ready, the next left press without Shift begins a new one.
    m_zoomRectReady = false;
    if (m_zoomToolOn) {
        m_zoomToolOn = false;
        update(m_tracker.Extent());
    } else {
        m_zoomToolOn = true;
        m_tracker.SetRect(QRect());
    }
    StateChanged();
}

void CGraphPanel::ApplyZoom()
{
    if (!m_zoomToolOn)
        return;
    m_zoomToolOn = false;
    m_zoomRectReady = false;
    const QRect r = m_tracker.GetTrueRect();
    const AxisMap xMap = XMap();
    const AxisMap yMap = YMap();
    // Uses x + width and y + height because Qt's right() and bottom() lie one pixel short of them;
    // the lower edge of the rectangle becomes the lower value.
    SetWorldCoords({xMap.ToWorld(r.left()), xMap.ToWorld(r.x() + r.width()), yMap.ToWorld(r.y() + r.height()),
                    yMap.ToWorld(r.top())},
                   true);
    // Asked for separately because SetWorldCoords returns early for an unchanged window, and the
    // zoom rectangle would then stay on the screen.
    update();
    StateChanged();
}

// Fits time to the graph's data range and values to the current curve, or to the graph's range
// when there is none. A fit to the width leaves the value range alone and a fit to the height
// leaves the time range.
void CGraphPanel::AutoFit(UINT command)
{
    const CGraphWnd* graph = GetGraphWnd();
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    if (!graph || !graph->GetDataRange(x1, x2, y1, y2))
        return;
    if (const CGraphProps* current = GetCurrentCurve()) {
        y1 = current->Points().GetMinY();
        y2 = current->Points().GetMaxY();
    }
    if (x1 == x2) {
        // One point in time: a window around it.
        const double half = std::max(0.1 * std::fabs(x1), 1.0);
        x2 = x1 + half;
        x1 -= half;
    }
    // A flat curve has no height to scale: at 100 it gets 90 to 110, at 0 it gets -1 to 1, and at
    // -10 the products -9 and -11 are swapped into order.
    if (std::fabs(y2 - y1) <= 0.0001) {
        y1 *= 0.9;
        y2 *= 1.1;
        if (std::fabs(y1) < 0.0001 || std::fabs(y2) < 0.0001) {
            y1 = -1.0;
            y2 = 1.0;
        }
        // A flat negative curve: 1.1 times is the lower end.
        if (y1 > y2)
            std::swap(y1, y2);
    }
    const double lower = y1 - 0.05 * (y2 - y1);
    // Measured from the lowered bottom, so the upper margin is slightly larger: values from 10 to
    // 30 give 9 and 31.05.
    const double upper = y2 + 0.05 * (y2 - lower);
    WorldWindow window = m_window;
    switch (command) {
    case ID_MENU_FIT_WIDTH:
        m_autoFitMode = kFitWidth;
        window.x1 = x1;
        window.x2 = x2;
        break;
    case ID_MENU_FIT_HEIGHT:
        m_autoFitMode = kFitHeight;
        window.y1 = lower;
        window.y2 = upper;
        break;
    case ID_MENU_FIT_PAGE:
        m_autoFitMode = kFitPage;
        window = {x1, x2, lower, upper};
        break;
    default: return;
    }
    SetWorldCoords(window, true);
    StateChanged();
}

// Compares rows at the mouse's time, each curve on its own scale. A curve counts when it is less
// than 5 pixels away; of two equally near, the first one wins.
CGraphProps* CGraphPanel::HitTestCurve(const QPoint& point) const
{
    const double t = XMap().ToWorld(point.x());
    CGraphProps* nearest = nullptr;
    int nearestDistance = kCurveHitPixels;
    for (const CGraphProps* curve : AllCurves()) {
        double value = 0.0;
        if (!curve->IsVisible() || !curve->Points().GetYAtX(t, value))
            continue;
        const int row = ValueMapOver(rect(), curve->GetScale().minValue, curve->GetScale().maxValue).ToPixel(value);
        const int distance = std::abs(point.y() - row);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = const_cast<CGraphProps*>(curve);
        }
    }
    return nearest;
}

CString CGraphPanel::FormatReadout(const QPoint& point) const
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph)
        return CString();
    CString time;
    CString value;
    graph->FormatAxisValue(XMap().ToWorld(point.x()), CGraphData::kTimeAxis, CAxisProps::kValueAndUnit, time);
    graph->FormatAxisValue(YMap().ToWorld(point.y()), CGraphData::kValueAxis, CAxisProps::kValueAndUnit, value);
    const CGraphProps* curve = GetCurrentCurve();
    if (graph->IsStandAlone()) {
        // The titles and units come from the current curve's own axes, or from the window's axes
        // when no curve is current.
        const CAxisProps& timeAxis = curve ? curve->GetAxisProps(CGraphData::kTimeAxis) : *graph->GetAxisProps(1);
        const CAxisProps& valueAxis = curve ? curve->GetAxisProps(CGraphData::kValueAxis) : *graph->GetAxisProps(0);
        CString readout;
        readout.Format("%s= %s %s , %s= %s %s", timeAxis.GetTitle().GetString(), time.GetString(),
                       timeAxis.GetUnit().GetString(), valueAxis.GetTitle().GetString(), value.GetString(),
                       valueAxis.GetUnit().GetString());
        return readout;
    }
    CString caption;
    // Read as a signed number, a negative ID means the curve has no data item, so the host is not
    // asked and the caption stays empty.
    if (curve && static_cast<std::int32_t>(curve->GetDataItemID()) >= 0 && graph->GetHost())
        caption = graph->GetHost()->GetDataItemCaption(curve->GetDataItemID());
    CString readout;
    readout.Format("T= %s s, %s= %s %s", time.GetString(), curve ? curve->GetTitle().GetString() : "Value",
                   value.GetString(), caption.GetString());
    return readout;
}

void CGraphPanel::SendReadout(const QPoint& point)
{
    // The string lives until this call returns, so a receiver that wants to keep the read-out has
    // to copy it.
    const CString readout = FormatReadout(point);
    SendToParent(GN_READOUT, reinterpret_cast<LPARAM>(&readout));
}

std::vector<double> CGraphPanel::GetValueLineTimes() const
{
    return m_lines.GetValueLineTimes(width(), XMap());
}

void CGraphPanel::AddAuxLine(int kind)
{
    if (m_lines.AddAuxLine(kind))
        Refresh();
}

void CGraphPanel::AddValueLine()
{
    if (m_lines.AddValueLine())
        Refresh();
}

void CGraphPanel::ClearAuxLines()
{
    if (m_lines.ClearAuxLines())
        Refresh();
}

void CGraphPanel::ClearValueLines()
{
    if (m_lines.ClearValueLines())
        Refresh();
}

// The first gesture that fits takes the press: pan with Shift, draw a zoom rectangle, change the
// existing one, drag a reading aid, drag a sample, and last select and pan a curve. A new
// gesture's place in this order decides what it hides.
void CGraphPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const Qt::KeyboardModifiers keys = event->modifiers();
    if (keys & Qt::ShiftModifier) {
        m_panning = true;
        SetPanPoints(point);
        return;
    }
    if ((!m_zoomToolOn && (keys & Qt::ControlModifier)) || (m_zoomToolOn && !m_zoomRectReady)) {
        m_drawingZoomRect = true;
        m_zoomAnchor = point;
        return;
    }
    if (m_zoomToolOn && m_tracker.BeginTrack(point))
        return;
    if (m_lines.BeginDrag(point, rect(), MarkerHalfSize()))
        return;
    // Index -1 means no sample was hit; mouseMoveEvent and mouseReleaseEvent take 0 or more as a
    // sample being dragged.
    if (m_pointEditing && (m_draggedPoint = HitTestPoint(point)) >= 0)
        return;
    if (CGraphProps* curve = HitTestCurve(point)) {
        SelectCurve(curve);
        // The window still has the value range of the ruler selected before; it takes over the new
        // ruler's range before panning starts.
        if (m_valueRuler)
            SetWorldCoords({m_window.x1, m_window.x2, m_valueRuler->GetRange().minValue,
                            m_valueRuler->GetRange().maxValue},
                           true);
        if (m_record.style & GraphPanelRecord::kReadout)
            SendReadout(point);
        m_panning = true;
        SetPanPoints(point);
    }
}

void CGraphPanel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_draggedPoint >= 0) {
        DragPointTo(point);
    } else if (m_lines.IsDragging()) {
        // The sample text stands for the widest value expected beside a value line and sets how
        // far to its right the repaint reaches.
        const QRect dirty =
            m_lines.DragTo(point, rect(), fontMetrics().horizontalAdvance(QStringLiteral("0000.000 Kg/M3")));
        Refresh(&dirty);
    } else if (m_tracker.IsTracking()) {
        const QRect before = m_tracker.Extent();
        m_tracker.TrackTo(point);
        update(before.united(m_tracker.Extent()));
    } else {
        if (m_record.style & GraphPanelRecord::kReadout) {
            // Thins out the read-out: from 4 the count falls to 2 and then to 0, so it is sent on
            // every second move.
            m_readoutCountdown -= 2;
            if (m_readoutCountdown < 1) {
                SendReadout(point);
                m_readoutCountdown = 4;
            }
        }
        if (m_panning) {
            MoveTo(point);
        } else if (m_drawingZoomRect) {
            const QRect before = m_tracker.Extent();
            m_tracker.SetRect(SpannedRect(m_zoomAnchor, point));
            update(before.united(m_tracker.Extent()).adjusted(-2, -2, 2, 2));
        }
    }
    setCursor(m_zoomToolOn ? CGraphRectTracker::CursorFor(m_tracker.HitTest(point)) : Qt::ArrowCursor);
    EndRulerDrags();
}

void CGraphPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (m_draggedPoint >= 0) {
        DragPointTo(point);
        m_draggedPoint = -1;
    }
    if (m_panning) {
        MoveTo(point);
        m_panning = false;
    }
    if (m_drawingZoomRect) {
        m_drawingZoomRect = false;
        const QRect before = m_tracker.Extent();
        m_tracker.SetRect(SpannedRect(m_zoomAnchor, point));
        // A Ctrl press let go on the same pixel draws no rectangle, so it does not switch the zoom
        // tool on.
        if (point != m_zoomAnchor)
            m_zoomToolOn = true;
        m_zoomRectReady = true;
        update(before.united(m_tracker.Extent()).adjusted(-2, -2, 2, 2));
        StateChanged();
    }
    if (m_tracker.IsTracking()) {
        const QRect before = m_tracker.Extent();
        if (m_tracker.EndTrack())
            update(before.united(m_tracker.Extent()));
    }
    m_lines.EndDrag(point, rect());
}

void CGraphPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_zoomToolOn)
        ApplyZoom();
}

// Each entry carries its command ID as the action's data, which ShowContextMenu reads back after
// the choice. The check marks are taken from the state at the moment the menu opens.
void CGraphPanel::AppendMenuItems(QMenu* menu)
{
    const auto addItem = [](QMenu* to, UINT id, const char* text, bool checked, bool enabled = true) {
        QAction* action = to->addAction(QString::fromUtf8(text));
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(checked);
        action->setEnabled(enabled);
        return action;
    };
    const auto addCommand = [](QMenu* to, UINT id, const char* text) {
        to->addAction(QString::fromUtf8(text))->setData(id);
    };
    const DWORD style = m_record.style;
    addItem(menu, ID_MENU_MARKERS, "数据点", style & GraphPanelRecord::kMarkers);
    addItem(menu, ID_MENU_NO_LINES, "离散化", style & GraphPanelRecord::kNoLines);
    addItem(menu, ID_MENU_READOUT, "显示鼠标坐标", style & GraphPanelRecord::kReadout);
    addItem(menu, ID_MENU_GRID, "坐标辅助线", style & GraphPanelRecord::kGrid);
    menu->addSeparator();
    QMenu* zoom = menu->addMenu(QStringLiteral("缩放"));
    addItem(zoom, ID_MENU_ZOOM_TOOL, "缩放工具", m_zoomToolOn);
    addCommand(zoom, ID_MENU_APPLY_ZOOM, "应用");
    zoom->actions().back()->setEnabled(m_zoomToolOn);
    QMenu* fit = menu->addMenu(QStringLiteral("自动调整..."));
    addCommand(fit, ID_MENU_FIT_WIDTH, "全宽度显示");
    addCommand(fit, ID_MENU_FIT_HEIGHT, "全高度显示");
    addCommand(fit, ID_MENU_FIT_PAGE, "全页显示");
    menu->addSeparator();
    addCommand(menu, CGraphFrame::ID_CLEAR_AUX_LINES, "清除辅助线");
    addCommand(menu, CGraphFrame::ID_CLEAR_VALUE_LINES, "清除数值显示轴");
    menu->addSeparator();
    addCommand(menu, ID_MENU_PROPERTIES, "属性");
    if (const CGraphWnd* graph = GetGraphWnd(); graph && graph->IsStandAlone())
        addCommand(menu, ID_MENU_POINT_EDITING, m_pointEditing ? "禁止按点改变曲线" : "允许按点改变曲线");
}

// Searches the current curve's samples in the window's own value range. The reach is the marker's
// half size plus 2 pixels, and the lowest index within it wins.
int CGraphPanel::HitTestPoint(const QPoint& point) const
{
    const CGraphProps* curve = GetCurrentCurve();
    if (!curve)
        return -1;
    const AxisMap x = XMap();
    const AxisMap y = YMap();
    const int reach = MarkerHalfSize() + 2;
    const CPointsCollection& points = curve->Points();
    for (int i = 0; i < points.GetCount(); ++i) {
        const QPoint at(static_cast<int>(x.ToScreen(points.GetPoint(i).x)),
                        static_cast<int>(y.ToScreen(points.GetPoint(i).y)));
        if (std::abs(at.x() - point.x()) <= reach && std::abs(at.y() - point.y()) <= reach)
            return i;
    }
    return -1;
}

void CGraphPanel::DragPointTo(const QPoint& point)
{
    CGraphProps* curve = GetCurrentCurve();
    CGraphWnd* graph = GetGraphWnd();
    // The curve may have lost samples since the press, so the index is checked again on each move.
    if (!curve || !graph || m_draggedPoint >= curve->Points().GetCount())
        return;
    curve->Points().ReplaceAt(m_draggedPoint, XMap().ToWorld(point.x()), YMap().ToWorld(point.y()));
    Refresh();
    // The notification names the curve by slot, which is found by comparing pointers.
    for (int slot = 0; slot < CGraphData::kMaxGraphs; ++slot) {
        if (graph->GetGraph(slot) == curve)
            graph->NotifyPointMoved(slot, m_draggedPoint);
    }
}

void CGraphPanel::ShowContextMenu(const QPoint& globalPosition)
{
    QMenu menu(this);
    NotifyGraphChain(this, GraphHook::AppendMenuItems, reinterpret_cast<std::intptr_t>(&menu));
    const QPoint at = globalPosition - QPoint(menu.sizeHint().width() / 2, 0);
    if (QAction* chosen = menu.exec(at); chosen && chosen->data().isValid())
        RunMenuCommand(chosen->data().toUInt());
}

// Relies on the IDs from ID_MENU_MARKERS to ID_MENU_PROPERTIES being one unbroken range that goes
// along the graph chain; a command outside it, such as clearing lines, goes to the frame.
void CGraphPanel::RunMenuCommand(UINT id)
{
    CGraphWnd* graph = GetGraphWnd();
    if (id == ID_MENU_POINT_EDITING)
        TogglePointEditing();
    else if (id >= ID_MENU_MARKERS && id <= ID_MENU_PROPERTIES)
        NotifyGraphChain(this, GraphHook::MenuCommand, id);
    else if (graph && graph->GetFrame())
        graph->GetFrame()->OnCommand(id);
}

void CGraphPanel::OnMenuCommand(UINT id)
{
    switch (id) {
    case ID_MENU_MARKERS: ToggleStyle(GraphPanelRecord::kMarkers, true); break;
    case ID_MENU_NO_LINES: ToggleStyle(GraphPanelRecord::kNoLines, true); break;
    // No redraw here, as the read-out is sent to the parent and is not part of the plot image.
    case ID_MENU_READOUT: ToggleStyle(GraphPanelRecord::kReadout, false); break;
    case ID_MENU_GRID: ToggleStyle(GraphPanelRecord::kGrid, true); break;
    case ID_MENU_ZOOM_TOOL: ToggleZoomTool(); break;
    case ID_MENU_APPLY_ZOOM: ApplyZoom(); break;
    case ID_MENU_FIT_WIDTH:
    case ID_MENU_FIT_HEIGHT:
    case ID_MENU_FIT_PAGE: AutoFit(id); break;
    case ID_MENU_PROPERTIES: ShowProperties(); break;
    default: break;
    }
}

// The order matters: the stored record is taken first, the pages are added and the sheet runs,
// then the closing notice lets their owners take over the values. After that the graph is
// repainted and compared with the record, so OK without a change to what is stored does not reach
// the host.
void CGraphPanel::ShowProperties()
{
    CGraphWnd* graph = GetGraphWnd();
    const std::optional<std::vector<BYTE>> before = graph ? StoredRecordOf(*graph) : std::nullopt;
    CPropertySheet sheet("Properties", this);
    NotifyGraphChain(this, GraphHook::AddPropertyPages, reinterpret_cast<std::intptr_t>(&sheet));
    const int result = sheet.DoModal();
    NotifyGraphChain(this, GraphHook::PropertySheetClosed, result);
    if (result != IDOK || graph == nullptr)
        return;
    graph->UpdateGraph(-1);
    // The window shows the mark when the sheet changed what the graph stores.
    if (graph->GetHost() && StoredRecordOf(*graph) != before)
        graph->GetHost()->OnGraphChangedByUser();
}

void CGraphPanel::AddPropertyPages(CPropertySheet* sheet)
{
    // The panel owns the page and the sheet gets a plain pointer, so the page has to live until
    // OnPropertySheetClosed has read it.
    m_generalPage = std::make_unique<CGraphPropertyPage>();
    m_generalPage->SetWindow(m_window);
    m_generalPage->SetShowPoints(m_record.style & GraphPanelRecord::kMarkers);
    m_generalPage->SetShowMousePosition(m_record.style & GraphPanelRecord::kReadout);
    m_generalPage->SetShowGrid(m_record.style & GraphPanelRecord::kGrid);
    sheet->AddPage(m_generalPage.get());
}

void CGraphPanel::OnPropertySheetClosed(int result)
{
    if (result == IDOK && m_generalPage) {
        // No redraw, and the style bits below are written directly, because ShowProperties
        // repaints once after all pages have been taken over.
        SetWorldCoords(m_generalPage->GetWindow(), false);
        const auto setBit = [this](DWORD bit, bool on) {
            m_record.style = on ? m_record.style | bit : m_record.style & ~bit;
        };
        setBit(GraphPanelRecord::kMarkers, m_generalPage->GetShowPoints());
        setBit(GraphPanelRecord::kReadout, m_generalPage->GetShowMousePosition());
        setBit(GraphPanelRecord::kGrid, m_generalPage->GetShowGrid());
        StateChanged();
    }
    // Dropped for any result; after Cancel the edited values go with it unread.
    m_generalPage.reset();
}
