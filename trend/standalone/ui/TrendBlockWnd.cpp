/*
 * Links a trend block and its graph dialog both ways: trends reach the graph through the block's
 * window pointer, and curve deletions go back to the block by slot. A trend's index names its
 * curve, so it must equal its slot. The block is held by reference and must outlive the dialog.
 */
#include "trend/standalone/ui/TrendBlockWnd.h"

#include "trend/standalone/Trend.h"
#include "trend/standalone/TrendBlock.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/GraphWnd.h"

#include <QRect>

CTrendBlockWnd::CTrendBlockWnd(CTrendBlock& block, QWidget* parent) : CTrendGraphDialog(parent), m_block(block)
{
    const TrendBlockRect& r = block.GetTrendBlockRect();
    // QRect takes a width and a height: left 10 and right 110 give a width of 100.
    PlaceGraph(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    m_block.SetTrendBlockWnd(this);
    for (int slot = 0; slot < block.GetTrendMaxCount(); ++slot) {
        if (const CTrend* trend = block.GetTrendByIndex(slot))
            AddTrendCurve(*trend);
    }
}

CTrendBlockWnd::~CTrendBlockWnd()
{
    ForgetBlock();
}

void CTrendBlockWnd::ForgetBlock()
{
    // Both done and the destructor come here; the comparison keeps the later call from clearing
    // another window's entry.
    if (m_block.GetTrendBlockWnd() == this)
        m_block.SetTrendBlockWnd(nullptr);
}

void CTrendBlockWnd::done(int result)
{
    ForgetBlock();
    CTrendGraphDialog::done(result);
}

CTrend* CTrendBlockWnd::TrendInSlot(int slot) const
{
    return m_block.GetTrendByIndex(slot);
}

void CTrendBlockWnd::OnCurveDeleted(int slot)
{
    m_block.RemoveTrend(slot);
}

void CTrendBlockWnd::AppendLastPoint(const CTrend& trend)
{
    // The trend must hold at least one point, since back() on an empty deque is undefined.
    const GraphPoint& last = trend.GetPoints().back();
    GetGraph()->AddPoint(trend.GetIndex(), last.x, last.y, TRUE, -1);
}

void CTrendBlockWnd::ApplyAxisProps(const CTrend& trend, int axis)
{
    // Any axis but 0 becomes 1, so source and target are the same kind of record.
    const int which = axis == CTrend::kValueAxis ? CTrend::kValueAxis : CTrend::kTimeAxis;
    if (CGraphProps* curve = GetGraph()->GetGraph(trend.GetIndex())) {
        curve->GetAxisProps(which) = *trend.GetAxisProps(which);
        GetGraph()->UpdateGraph(-1);
    }
}

void CTrendBlockWnd::Zoom(const CTrend& trend, Fit fit)
{
    // The order must follow Fit, whose value is the index: kWidth 0, kHeight 1, kPage 2.
    static constexpr UINT kFitCommands[] = {CGraphPanel::ID_MENU_FIT_WIDTH, CGraphPanel::ID_MENU_FIT_HEIGHT,
                                            CGraphPanel::ID_MENU_FIT_PAGE};
    GetGraph()->ZoomCurve(trend.GetIndex(), kFitCommands[static_cast<int>(fit)]);
}
