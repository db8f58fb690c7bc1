/*
 * Keeps a block's trends in owning slots. Both ways of adding a trend give it its slot number as
 * index, and the window uses that number to find the trend's curve. Refresh and zoom calls look
 * the slot up and hand over to the trend, so an empty or outside slot makes them do nothing. A
 * window is told of changes only while m_window is set.
 */
#include "trend/standalone/TrendBlock.h"

#include "trend/standalone/Trend.h"
#include "trend/standalone/TrendBlockView.h"
#include "trend/standalone/TrendWindows.h"

CTrendBlock::CTrendBlock() : m_trends(kDefaultMaxTrends) {}

// m_trends is built before m_settings, so CopyTrendsOf may use this block's address here but not
// its settings.
CTrendBlock::CTrendBlock(const CTrendBlock& other) : m_trends(CopyTrendsOf(other)), m_settings(other.m_settings) {}

CTrendBlock& CTrendBlock::operator=(const CTrendBlock& other)
{
    if (this != &other) {
        // The new slots are finished before the old trends are released, so a copy that throws
        // leaves this block's trends as they were.
        m_trends = CopyTrendsOf(other);
        m_settings = other.m_settings;
    }
    return *this;
}

Slots<CTrend> CTrendBlock::CopyTrendsOf(const CTrendBlock& other)
{
    Slots<CTrend> trends = CopySlots(other.m_trends);
    for (const std::unique_ptr<CTrend>& trend : trends) {
        // A copied CTrend still points to the block it was copied from; without this step it would
        // report to that block's window and dangle once that block is gone.
        if (trend)
            trend->SetBlock(this);
    }
    return trends;
}

CTrendBlock::~CTrendBlock() = default;

CTrend* CTrendBlock::AddTrend(COLORREF colour, const CString& title, CDataTagSource* source, long dataIndex,
                              int updateRate)
{
    const int slot = FirstFreeSlot(m_trends);
    if (slot < 0)
        return nullptr;
    auto& place = m_trends[static_cast<std::size_t>(slot)];
    place = std::make_unique<CTrend>(colour, title, TRUE, TRUE, slot, this, source, dataIndex, updateRate);
    // With no window open nothing is lost: the window makes a curve for each filled slot when it
    // opens.
    if (m_window)
        m_window->AddTrendCurve(*place);
    ++m_settings.trendCount;
    return place.get();
}

int CTrendBlock::AddTrend(CTrend* trend)
{
    const int slot = FirstFreeSlot(m_trends);
    // The refusal comes before the trend is touched, so the caller still owns it after -1. After 1
    // the slot deletes it, so it must come from new and have no other owner.
    if (slot < 0 || !trend)
        return -1;
    trend->SetIndex(slot);
    m_trends[static_cast<std::size_t>(slot)].reset(trend);
    ++m_settings.trendCount;
    return 1;
}

void CTrendBlock::RemoveTrend(int slot)
{
    // Removing the same slot twice lowers the count only once.
    if (!GetTrendByIndex(slot))
        return;
    m_trends[static_cast<std::size_t>(slot)].reset();
    --m_settings.trendCount;
}

CTrend* CTrendBlock::GetTrendByIndex(int slot) const
{
    return SlotContent(m_trends, slot);
}

void CTrendBlock::SetAxisXRange(double min, double max)
{
    m_settings.minX = min;
    m_settings.maxX = max;
}

void CTrendBlock::GetAxisXRange(double& min, double& max) const
{
    min = m_settings.minX;
    max = m_settings.maxX;
}

void CTrendBlock::SetAxisYRange(double min, double max)
{
    m_settings.minY = min;
    m_settings.maxY = max;
}

void CTrendBlock::GetAxisYRange(double& min, double& max) const
{
    min = m_settings.minY;
    max = m_settings.maxY;
}

void CTrendBlock::SetGraphWorldCoords(double x1, double x2, double y1, double y2, int)
{
    SetAxisXRange(x1, x2);
    SetAxisYRange(y1, y2);
}

void CTrendBlock::SetAxisProps(const CString& title, const CString& unit, int decimals, int axis, int)
{
    CAxisProps& props = axis == CTrend::kValueAxis ? m_settings.valueAxis : m_settings.timeAxis;
    props.SetTitle(title);
    props.SetUnit(unit);
    props.SetDecimals(decimals);
}

void CTrendBlock::SetAxisProps(const CTrend* trend, int axis)
{
    // The block's own axis records stay unchanged; the trend is only passed on to the window.
    if (m_window && trend)
        m_window->ApplyAxisProps(*trend, axis);
}

CAxisProps* CTrendBlock::GetAxisProps(int axis)
{
    return axis == CTrend::kTimeAxis ? &m_settings.timeAxis : &m_settings.valueAxis;
}

void CTrendBlock::SetDataTagSource(CDataTagSource* source)
{
    for (const std::unique_ptr<CTrend>& trend : m_trends) {
        if (trend)
            trend->SetDataTagSource(source);
    }
}

void CTrendBlock::ShowWnd()
{
    // The dialog records itself in the block while it runs, so a call made during that time ends
    // here.
    if (!m_window)
        TrendWindows().ShowBlock(*this);
}

bool CTrendBlock::SetTrendMaxCount(int count)
{
    if (count < 0)
        return false;
    // With 10 slots and a count of 6, slots 6 to 9 must be empty. A count above 10 skips the loop
    // and adds empty slots.
    for (std::size_t slot = static_cast<std::size_t>(count); slot < m_trends.size(); ++slot) {
        if (m_trends[slot])
            return false;
    }
    m_trends.resize(static_cast<std::size_t>(count));
    return true;
}

void CTrendBlock::Refresh(int slot)
{
    if (CTrend* trend = GetTrendByIndex(slot))
        trend->Refresh();
}

void CTrendBlock::ZoomX(int slot)
{
    if (CTrend* trend = GetTrendByIndex(slot))
        trend->ZoomX();
}

void CTrendBlock::ZoomY(int slot)
{
    if (CTrend* trend = GetTrendByIndex(slot))
        trend->ZoomY();
}

void CTrendBlock::ZoomXY(int slot)
{
    if (CTrend* trend = GetTrendByIndex(slot))
        trend->ZoomXY();
}
