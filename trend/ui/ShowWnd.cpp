/*
 * Draws the legend of a graph as a grid of cells, one per curve, each with a colour swatch and a
 * title, and lets a click on a swatch show or hide its curve. Drawing lays out the grid afresh and
 * stores the cell and swatch rectangles; the mouse handlers then test against those stored
 * rectangles. Moving over a swatch records its index, and releasing the button toggles the curve
 * at that index. The bar style ignores the mouse.
 */
#include "trend/ui/ShowWnd.h"

#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/TextFaces.h"
#include "trend/ui/CellHeightFont.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/Ruler.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kCellLimitWithCells = 35;
constexpr int kCellLimitEmpty = 32;
const QColor kHiddenGrey(125, 125, 125);

// Two thirds of the cell height, jumping to a fixed 15 above 13: a cell of 20 gives 13, one of 21
// gives 15.
int TitleFontHeight(int cellHeight)
{
    const int twoThirds = cellHeight * 2 / 3;
    return twoThirds > 13 ? 15 : twoThirds;
}

} // namespace

CShowWnd::CShowWnd(QWidget* parent, Style style) : QWidget(parent), m_style(style)
{
    // Qt then doesn't clear the background first; Draw covers the whole area in white itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hovering needs move events while no button is pressed.
    setMouseTracking(style == Style::kStrip);
}

// Returns the count, -1 for zero or less, or -2 above the limit, which depends on whether cells
// exist already: 33 is refused while there are none and accepted afterwards.
int CShowWnd::SetItemCount(int n)
{
    if (n <= 0)
        return -1;
    if (n > (m_cellCount > 0 ? kCellLimitWithCells : kCellLimitEmpty))
        return -2;
    SetCellCount(n);
    return n;
}

void CShowWnd::SetCellCount(int n)
{
    m_cellCount = std::max(0, n);
    // Empty rectangles contain no point, so no swatch can be hit until the next drawing lays them
    // out.
    m_cells.assign(static_cast<std::size_t>(m_cellCount), QRect());
    m_swatches.assign(static_cast<std::size_t>(m_cellCount), QRect());
    update();
}

// Empty slots are skipped, so cell, swatch and hover indices count the existing curves and are not
// slot numbers.
std::vector<CGraphProps*> CShowWnd::Curves() const
{
    std::vector<CGraphProps*> curves;
    if (m_slots) {
        for (const std::unique_ptr<CGraphProps>& curve : *m_slots) {
            if (curve)
                curves.push_back(curve.get());
        }
    }
    return curves;
}

void CShowWnd::LayOutCells(const QRect& area)
{
    const std::vector<CGraphProps*> curves = Curves();
    const int n = static_cast<int>(curves.size());
    m_cellCount = n;
    m_cells.assign(curves.size(), QRect());
    m_swatches.assign(curves.size(), QRect());
    // At least one row, so that the height is never divided by zero when there are no curves.
    const int rows = n <= 0 ? 1 : (n - 1) / kColumns + 1;
    const int w = area.width() / kColumns;
    const int h = area.height() / rows;
    for (int k = 0; k < n; ++k) {
        const int left = area.x() + (k % kColumns) * w;
        const int top = area.y() + (k / kColumns) * h;
        m_cells[static_cast<std::size_t>(k)] = QRect(left, top, w, h);
        // The corners are inclusive, hence the -1: a cell 160 by 70 gets a swatch 20 wide and 10
        // high, 8 from its left and 30 from its top.
        m_swatches[static_cast<std::size_t>(k)] =
            QRect(QPoint(left + w / 20, top + 3 * h / 7), QPoint(left + w / 20 + w / 8 - 1, top + 4 * h / 7 - 1));
    }
}

void CShowWnd::Draw(QPainter& painter, const QRect& area)
{
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    LayOutCells(area);
    const std::vector<CGraphProps*> curves = Curves();
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const CGraphProps& curve = *curves[k];
        const QRect& cell = m_cells[k];
        const QRect& swatch = m_swatches[k];
        // The face has no cut lighter than its regular one: asked for a
        // lighter weight, the system would give a thin face of another, in
        // which shown and hidden titles look alike.
        QFont font = FontOfFace(QStringLiteral("Arial"));
        font.setWeight(m_style == Style::kBar ? QFont::Bold : QFont::Normal);
        painter.setFont(FontOfCellHeight(font, TitleFontHeight(cell.height())));
        const int fontHeight = painter.fontMetrics().height();
        painter.setPen(Qt::black);
        painter.setBrush(ToQColor(curve.GetColor()));
        painter.drawRect(swatch);
        const int w = cell.width();
        const QPoint titleAt(cell.x() + w / 20 + w / 8 + w / 20, cell.y() + cell.height() / 2 - fontHeight / 2);
        if (!curve.IsVisible()) {
            painter.setPen(QPen(kHiddenGrey, 2));
            const int right = swatch.x() + swatch.width();
            const int bottom = swatch.y() + swatch.height();
            painter.drawLine(swatch.x(), swatch.y() - 1, right, bottom + 1);
            painter.drawLine(swatch.x(), bottom + 1, right, swatch.y() - 1);
        }
        painter.setPen(curve.IsVisible() ? QColor(Qt::black) : kHiddenGrey);
        // drawText takes the baseline, so the ascent is added to the top of the vertically centred
        // title.
        painter.drawText(titleAt.x(), titleAt.y() + painter.fontMetrics().ascent(), ToQString(curve.GetTitle()));
    }
    if (m_hovered >= 0 && m_hovered < static_cast<int>(m_swatches.size())) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_swatches[static_cast<std::size_t>(m_hovered)].adjusted(-2, -2, 1, 1));
        m_hoverCleared = false;
    }
    painter.restore();
}

void CShowWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, rect());
}

// Reaches 2 pixels beyond the cell at left and top and 8 at right and bottom; an index out of
// range gives an empty rectangle, which repaints nothing.
QRect CShowWnd::HoverArea(int cell) const
{
    if (cell < 0 || cell >= static_cast<int>(m_cells.size()))
        return QRect();
    return m_cells[static_cast<std::size_t>(cell)].adjusted(-5, -5, 5, 5).translated(3, 3);
}

void CShowWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_style == Style::kBar)
        return;
    const QPoint point = event->position().toPoint();
    for (int i = 0; i < static_cast<int>(m_swatches.size()); ++i) {
        if (m_swatches[static_cast<std::size_t>(i)].contains(point)) {
            m_hovered = i;
            m_hoverCleared = false;
            update(HoverArea(i));
            return;
        }
    }
    Unhover();
    QWidget::mouseMoveEvent(event);
}

void CShowWnd::Unhover()
{
    if (!m_hoverCleared) {
        // Must come before the index is reset, as it locates the cell whose frame has to go.
        update(HoverArea(m_hovered));
        m_hoverCleared = true;
    }
    if (m_panel)
        m_panel->EndRulerDrags();
    m_hovered = -1;
}

void CShowWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_style == Style::kBar)
        return;
    const std::vector<CGraphProps*> curves = Curves();
    if (m_hovered >= 0 && m_hovered < static_cast<int>(curves.size())) {
        CGraphProps* curve = curves[static_cast<std::size_t>(m_hovered)];
        curve->SetVisible(!curve->IsVisible());
        if (m_panel)
            m_panel->Refresh();
        update(HoverArea(m_hovered));
    }
    QWidget::mouseReleaseEvent(event);
}
