/*
 * Holds the points and settings of one trend and passes changes on to the window of its block. The
 * methods that notify store the data first and then ask OpenView for the window, so a trend
 * without a block or an open window still keeps its data. The zoom methods change nothing in the
 * trend and do nothing without a window.
 */
#include "trend/standalone/Trend.h"

#include "trend/standalone/TrendBlock.h"
#include "trend/standalone/TrendBlockView.h"

CTrend::CTrend(CTrendBlock* block)
    : m_block(block)
{
}

// Block and source are kept as plain pointers; a null block is valid and means there is no window
// to notify.
CTrend::CTrend(COLORREF colour, const CString& title, BOOL visible, BOOL resourcesPrivate, int index,
               CTrendBlock* block, CDataTagSource* source, long dataIndex, int updateRate)
    : m_title(title),
      m_colour(colour),
      m_updateRate(updateRate),
      m_visible(visible),
      m_dataIndex(dataIndex),
      m_resourcesPrivate(resourcesPrivate),
      m_index(index),
      m_block(block),
      m_source(source)
{
}


namespace {
// The open window of the trend's block, or null.
CTrendBlockView* OpenView(const CTrendBlock* block)
{
    // Asked anew on each call rather than kept, so the answer follows the block's current window.
    return block ? block->GetTrendBlockWnd() : nullptr;
}
} // namespace

void CTrend::AddPoint(double x, double y)
{
    if (static_cast<int>(m_points.size()) >= m_pointLimit)
        m_points.pop_front();
    m_points.push_back({x, y});
    // The view is given only the trend, not the coordinates, so the point must already be at the
    // end of the queue.
    if (CTrendBlockView* view = OpenView(m_block))
        view->AppendLastPoint(*this);
}

void CTrend::AddPoints(const double* xs, const double* ys, int count)
{
    // Going through AddPoint applies the point limit and notifies the view for each pair. Both
    // arrays must hold at least count values; a count of 0 or less adds nothing.
    for (int i = 0; i < count; ++i)
        AddPoint(xs[i], ys[i]);
}

void CTrend::EditPoint(int index, double x, double y)
{
    // An index outside the stored points is ignored; the number and order of the points do not
    // change.
    if (index >= 0 && index < static_cast<int>(m_points.size()))
        m_points[static_cast<std::size_t>(index)] = {x, y};
}

void CTrend::Refresh()
{
    // Without points there is no last one to hand over, so an empty trend is left out.
    if (CTrendBlockView* view = OpenView(m_block); view && !m_points.empty())
        view->AppendLastPoint(*this);
}

void CTrend::ZoomX()
{
    if (CTrendBlockView* view = OpenView(m_block))
        view->Zoom(*this, CTrendBlockView::Fit::kWidth);
}

void CTrend::ZoomY()
{
    if (CTrendBlockView* view = OpenView(m_block))
        view->Zoom(*this, CTrendBlockView::Fit::kHeight);
}

void CTrend::ZoomXY()
{
    if (CTrendBlockView* view = OpenView(m_block))
        view->Zoom(*this, CTrendBlockView::Fit::kPage);
}

void CTrend::SetAxisProps(const CString& title, const CString& unit, int decimals, int axis, int)
{
    // A reference, so the setters below change the trend's own settings, with or without an open
    // window.
    CAxisProps& props = axis == kValueAxis ? m_valueAxis : m_timeAxis;
    props.SetTitle(title);
    props.SetUnit(unit);
    props.SetDecimals(decimals);
    // Told last, when title, unit and decimals are all in place.
    if (CTrendBlockView* view = OpenView(m_block))
        view->ApplyAxisProps(*this, axis);
}

CAxisProps* CTrend::GetAxisProps(int axis)
{
    // Any number other than kTimeAxis gives the value axis, so the result is never null. The
    // pointer leads into the trend and is valid only as long as the trend lives.
    return axis == kTimeAxis ? &m_timeAxis : &m_valueAxis;
}

const CAxisProps* CTrend::GetAxisProps(int axis) const
{
    return axis == kTimeAxis ? &m_timeAxis : &m_valueAxis;
}

void CTrend::SetTrendProps(const CString& title, COLORREF colour)
{
    m_title = title;
    m_colour = colour;
}
