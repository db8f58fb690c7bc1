#pragma once

// CShowWnd: the curve legend under the plot: one cell per curve, four to a
// row, each with the curve's colour swatch and title. A hidden curve shows
// a grey cross over its swatch and a grey title; clicking a swatch shows or
// hides its curve, and the plot repaints. In a legend bar the titles are
// bold and the mouse does nothing.

#include "trend/GraphData.h"

#include <QWidget>

#include <vector>

class CGraphPanel;

class CShowWnd : public QWidget {
public:
    static constexpr int kColumns = 4;

    enum class Style { kStrip, kBar };

    explicit CShowWnd(QWidget* parent, Style style = Style::kStrip);

    // The graph's curve slots, not owned.
    void SetCurveSlots(const CGraphData::Slots* curveSlots) { m_slots = curveSlots; }
    void SetPanel(CGraphPanel* panel) { m_panel = panel; }

    // -1 for n <= 0, -2 above the limit (35 once there are cells, 32
    // before); otherwise the number of cells becomes n.
    int SetItemCount(int n);
    // The number of cells whatever it is (0 after the last curve went).
    void SetCellCount(int n);
    int GetItemCount() const { return m_cellCount; }

    // The cells and swatches of the last paint, in cell order.
    const std::vector<QRect>& GetCellRects() const { return m_cells; }
    const std::vector<QRect>& GetSwatchRects() const { return m_swatches; }
    int GetHoveredCell() const { return m_hovered; }

    // Lays the cells out over the rectangle as painting does: the curves of
    // the slots in order, cell k in column k mod 4 and row k / 4.
    void LayOutCells(const QRect& area);
    // The legend drawn into a painter over the rectangle.
    void Draw(QPainter& painter, const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The curves present, in slot order.
    std::vector<CGraphProps*> Curves() const;
    // The area a hover frame of the cell covers.
    QRect HoverArea(int cell) const;
    void Unhover();

    Style m_style;
    int m_cellCount = 0;
    std::vector<QRect> m_cells;
    std::vector<QRect> m_swatches;
    CGraphPanel* m_panel = nullptr;
    const CGraphData::Slots* m_slots = nullptr;
    bool m_hoverCleared = true;
    int m_hovered = -1;
};
