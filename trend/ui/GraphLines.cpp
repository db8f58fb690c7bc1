/*
 * Keeps the auxiliary and value lines as fractions of a rectangle and turns them into pixels anew
 * for drawing and hit testing. BeginDrag notes in m_drag which line was gripped, by kind and
 * index; DragTo rewrites that line's fractions and returns the area to repaint, and EndDrag
 * forgets the drag and may erase the line. As m_drag points into the vectors by index, whatever
 * clears or erases lines has to drop it as well. Nothing here repaints: the caller acts on the
 * returned flags and rectangles.
 */
#include "trend/ui/GraphLines.h"

#include "platform/afx/PromptService.h"
#include "platform/diagramkit/QtBridge.h"
#include "trend/AxisMap.h"
#include "trend/GraphProps.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kLineColour(255, 128, 0);
// The slant lines' y fractions at single precision.
constexpr double kSlantTop = static_cast<double>(0.1f);
constexpr double kSlantBottom = static_cast<double>(0.9f);
constexpr int kLineHit = 3;
constexpr int kHorizontalHit = 2;
constexpr int kValueLineHit = 2;

const char* const kClearQuestion = "您确定要清除所有的辅助线吗？";

bool AskToClear()
{
    return AfxMessageBox(kClearQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The square marker around a pixel, outlined in the pen and filled white.
void DrawMarker(QPainter& painter, const QPoint& at, int marker)
{
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(at.x() - marker, at.y() - marker, 2 * marker, 2 * marker));
}

// Both corners belong to the square, so it is 2 * marker + 1 pixels wide, the same as DrawMarker
// covers with a one-pixel pen: with marker 2 and x 80, columns 78 to 82.
QRect MarkerSquare(const QPoint& at, int marker)
{
    return QRect(QPoint(at.x() - marker, at.y() - marker), QPoint(at.x() + marker, at.y() + marker));
}

} // namespace

// Truncates to whole pixels: 0.2 of a width of 400 from x 0 is column 80. Fraction 1 gives the
// column or row one past the rectangle.
QPoint CGraphLines::Pixel(double fx, double fy, const QRect& rect)
{
    return QPoint(static_cast<int>(rect.x() + rect.width() * fx), static_cast<int>(rect.y() + rect.height() * fy));
}

QRect CGraphLines::SpanOf(const sAuxLine& line, const QRect& rect)
{
    return QRect(Pixel(line.x1, line.y1, rect), Pixel(line.x2, line.y2, rect)).normalized();
}

int CGraphLines::CountOfKind(double kind) const
{
    return static_cast<int>(std::count_if(m_auxLines.begin(), m_auxLines.end(), [kind](const sAuxLine& line) {
        return (line.kind == sAuxLine::kHorizontal) == (kind == sAuxLine::kHorizontal);
    }));
}

bool CGraphLines::AddAuxLine(int kind)
{
    const int horizontal = CountOfKind(sAuxLine::kHorizontal);
    const int slant = CountOfKind(sAuxLine::kSlant);
    if ((kind == 0 && horizontal >= kMostHorizontal) || (kind != 0 && slant >= kMostSlant)) {
        AfxMessageBox("辅助线数量已经达到最大值！", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (kind == 0) {
        const double y = 0.2 * (horizontal + 1);
        m_auxLines.push_back({0.0, y, 1.0, y, sAuxLine::kHorizontal});
    } else {
        // Each further slant line is the first one moved right by a tenth: the first runs from 0.2
        // at the top to 0.1 at the bottom, the fourth from 0.5 to 0.4.
        m_auxLines.push_back({0.2 + 0.1 * slant, kSlantTop, 0.1 + 0.1 * slant, kSlantBottom, sAuxLine::kSlant});
    }
    return true;
}

bool CGraphLines::AddValueLine()
{
    const int count = static_cast<int>(m_valueLines.size());
    if (count >= kMostValueLines) {
        AfxMessageBox("曲线数值显示轴数量已经达到最大值！", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_valueLines.push_back({0.2 * (count + 1)});
    return true;
}

bool CGraphLines::ClearAuxLines()
{
    if (!AskToClear())
        return false;
    m_auxLines.clear();
    // A drag in progress may hold an index into the lines just cleared; left set, the next DragTo
    // would reach past the end of the vector.
    m_drag.reset();
    return true;
}

bool CGraphLines::ClearValueLines()
{
    if (!AskToClear())
        return false;
    m_valueLines.clear();
    m_drag.reset();
    return true;
}

void CGraphLines::DrawAuxLines(QPainter& painter, const QRect& rect, int marker) const
{
    painter.save();
    painter.setPen(QPen(kLineColour, 1));
    for (const sAuxLine& line : m_auxLines) {
        const QPoint first = Pixel(line.x1, line.y1, rect);
        const QPoint second = Pixel(line.x2, line.y2, rect);
        painter.drawLine(first, second);
        DrawMarker(painter, first, marker);
        DrawMarker(painter, second, marker);
    }
    painter.restore();
}

// Goes through the whole pixel column rather than the fraction itself, so the time is that of the
// column where the line stands on the plot.
std::vector<double> CGraphLines::GetValueLineTimes(int clientWidth, const AxisMap& timeMap) const
{
    std::vector<double> times;
    for (const sValueLine& line : m_valueLines)
        times.push_back(timeMap.ToWorld(static_cast<int>(clientWidth * line.x)));
    return times;
}

void CGraphLines::DrawValueLines(QPainter& painter, const QRect& rect, int marker, int clientWidth,
                                 const AxisMap& timeMap, const std::vector<const CGraphProps*>& curves) const
{
    painter.save();
    const int top = rect.y();
    const int bottom = rect.y() + rect.height();
    const std::vector<double> times = GetValueLineTimes(clientWidth, timeMap);
    for (std::size_t i = 0; i < m_valueLines.size(); ++i) {
        const int x = static_cast<int>(rect.x() + rect.width() * m_valueLines[i].x);
        painter.setPen(QPen(kLineColour, 1));
        painter.drawLine(x, top, x, bottom);
        for (const CGraphProps* curve : curves) {
            double value = 0.0;
            if (!curve->Points().GetYAtX(times[i], value))
                continue;
            // Each curve has a scale of its own, so the same value may lie on different rows for
            // two curves; the minimum is at the bottom because rows count downwards.
            const AxisMap rows(bottom, top, curve->GetScale().minValue, curve->GetScale().maxValue);
            const int row = rows.ToPixel(value);
            if (row <= top || row >= bottom)
                continue;
            const QColor colour = ToQColor(curve->GetColor());
            painter.setPen(QPen(colour, 2));
            DrawMarker(painter, QPoint(x, row), marker);
            painter.setPen(colour);
            painter.drawText(QRect(x + 2, row, 98, 50), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             QString::asprintf("%.3f", value));
        }
    }
    painter.restore();
}

bool CGraphLines::BeginDrag(const QPoint& point, const QRect& client, int marker)
{
    // Slant ends come first because an end also lies on its own line: tested later, the press
    // would move the whole line instead of turning it.
    for (std::size_t i = 0; i < m_auxLines.size(); ++i) {
        const sAuxLine& line = m_auxLines[i];
        if (line.kind != sAuxLine::kSlant)
            continue;
        for (const bool firstEnd : {true, false}) {
            const QPoint end = firstEnd ? Pixel(line.x1, line.y1, client) : Pixel(line.x2, line.y2, client);
            if (MarkerSquare(end, marker).contains(point)) {
                m_drag = Drag{DragKind::SlantEnd, i, firstEnd, point};
                return true;
            }
        }
    }
    for (std::size_t i = 0; i < m_auxLines.size(); ++i) {
        const sAuxLine& line = m_auxLines[i];
        const QPoint first = Pixel(line.x1, line.y1, client);
        const QPoint second = Pixel(line.x2, line.y2, client);
        bool hit = false;
        if (line.kind == sAuxLine::kHorizontal) {
            hit = std::abs(point.y() - first.y()) <= kHorizontalHit;
        } else {
            // Near the straight line through both ends, across or along.
            const float slope = static_cast<float>(first.y() - second.y()) / static_cast<float>(first.x() - second.x());
            // The first test measures the gap along the row, the second along the column, and one
            // is enough. With ends (80, 40) and (40, 360) the slope is -8; a press at (62, 200) is
            // 2 pixels off along the row and hits, though it is 16 off along the column. A
            // vertical line gives an infinite slope, which turns the first test into a plain
            // comparison of columns.
            hit = std::fabs((point.y() - second.y()) / slope + second.x() - point.x()) <= kLineHit ||
                  std::fabs(slope * (point.x() - second.x()) + second.y() - point.y()) <= kLineHit;
        }
        if (hit) {
            m_drag = Drag{DragKind::AuxLine, i, true, point};
            return true;
        }
    }
    for (std::size_t i = 0; i < m_valueLines.size(); ++i) {
        if (std::abs(static_cast<int>(client.x() + client.width() * m_valueLines[i].x) - point.x()) <= kValueLineHit) {
            m_drag = Drag{DragKind::ValueLine, i, true, point};
            return true;
        }
    }
    return false;
}

QRect CGraphLines::DragTo(const QPoint& point, const QRect& client, int textWidth)
{
    if (!m_drag)
        return QRect();
    const double width = std::max(1, client.width());
    const double height = std::max(1, client.height());
    const double fx = (point.x() - client.x()) / width;
    const double fy = (point.y() - client.y()) / height;
    QRect dirty;
    switch (m_drag->kind) {
    case DragKind::SlantEnd:
    case DragKind::AuxLine: {
        sAuxLine& line = m_auxLines[m_drag->index];
        const QRect before = SpanOf(line, client);
        if (m_drag->kind == DragKind::SlantEnd) {
            (m_drag->firstEnd ? line.x1 : line.x2) = fx;
            (m_drag->firstEnd ? line.y1 : line.y2) = fy;
        } else if (line.kind == sAuxLine::kHorizontal) {
            line.y1 = line.y2 = fy;
        } else {
            // A slant line moves by the step since the last call, which keeps its length and the
            // spot where it was gripped; a horizontal one jumps to the mouse row. Neither is held
            // inside the plot, as EndDrag has to see a line leave it.
            const double dx = (point.x() - m_drag->last.x()) / width;
            const double dy = (point.y() - m_drag->last.y()) / height;
            line.x1 += dx;
            line.x2 += dx;
            line.y1 += dy;
            line.y2 += dy;
        }
        if (line.kind == sAuxLine::kHorizontal && m_drag->kind == DragKind::AuxLine) {
            dirty = QRect(QPoint(client.x(), std::min(m_drag->last.y(), point.y()) - 4),
                          QPoint(client.x() + client.width(), std::max(m_drag->last.y(), point.y()) + 4));
        } else {
            dirty = before.united(SpanOf(line, client)).adjusted(-4, -4, 4, 4);
        }
        break;
    }
    case DragKind::ValueLine:
        m_valueLines[m_drag->index].x = fx;
        // The strip reaches textWidth to the right because the curve values stand on that side of
        // the line.
        dirty = QRect(QPoint(std::min(m_drag->last.x(), point.x()) - 4, client.y()),
                      QPoint(std::max(m_drag->last.x(), point.x()) + textWidth, client.y() + client.height()));
        break;
    }
    m_drag->last = point;
    return dirty;
}

void CGraphLines::EndDrag(const QPoint& point, const QRect& client)
{
    if (!m_drag)
        return;
    // Copied and reset first, so that no path out of the switch leaves a drag whose index an erase
    // has made invalid.
    const Drag drag = *m_drag;
    m_drag.reset();
    const int right = client.x() + client.width();
    const int bottom = client.y() + client.height();
    switch (drag.kind) {
    case DragKind::SlantEnd: return;
    case DragKind::AuxLine: {
        const sAuxLine& line = m_auxLines[drag.index];
        // A horizontal line goes by where the mouse was let go, a slant one by its own span: it
        // stays while that span still touches the plot.
        const bool out = line.kind == sAuxLine::kHorizontal
                             ? point.y() < client.y() || point.y() > bottom
                             : !SpanOf(line, client).adjusted(0, 0, 1, 1).intersects(client);
        if (out)
            m_auxLines.erase(m_auxLines.begin() + static_cast<std::ptrdiff_t>(drag.index));
        return;
    }
    case DragKind::ValueLine:
        if (point.x() < client.x() || point.x() > right)
            m_valueLines.erase(m_valueLines.begin() + static_cast<std::ptrdiff_t>(drag.index));
        return;
    }
}
