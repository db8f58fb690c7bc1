/*
 * Manages a fixed row of owned trends and hands them to the plot window. The vector gets its 20
 * places at construction, and adding or removing only fills or empties a place, so slot numbers
 * stay stable. Calls for a single slot go through GetTrend, which answers null for a bad or empty
 * one.
 */
#include "trend/standalone/PlotWnd.h"

#include "platform/afx/PromptService.h"
#include "trend/standalone/Trend.h"
#include "trend/standalone/TrendWindows.h"

CPlotWnd::CPlotWnd() : m_trends(kCapacity) {}

CPlotWnd::CPlotWnd(const CPlotWnd& other) : m_trends(CopySlots(other.m_trends)) {}

CPlotWnd& CPlotWnd::operator=(const CPlotWnd& other)
{
    if (this != &other) {
        // The copies are complete before the assignment releases the old trends, and each keeps
        // its slot number.
        m_trends = CopySlots(other.m_trends);
    }
    return *this;
}

// Defined here because the header only declares CTrend, and unique_ptr needs the complete type to
// delete it.
CPlotWnd::~CPlotWnd() = default;

int CPlotWnd::AddTrend(COLORREF colour, const CString& title)
{
    const int slot = FirstFreeSlot(m_trends);
    if (slot < 0) {
        AfxMessageBox("曲线数目已满！");
        return -1;
    }
    // The trend gets no block, so its own methods find no block window to update and just store
    // what they are given.
    m_trends[static_cast<std::size_t>(slot)] =
        std::make_unique<CTrend>(colour, title, TRUE, TRUE, slot, nullptr, nullptr, 0, 0);
    return slot;
}

CTrend* CPlotWnd::GetTrend(int slot) const
{
    return SlotContent(m_trends, slot);
}

void CPlotWnd::AddPoint(int slot, double x, double y)
{
    if (CTrend* trend = GetTrend(slot))
        trend->AddPoint(x, y);
}

void CPlotWnd::SetAxisProps(int slot, const CString& title, const CString& unit, int decimals, int axis, int)
{
    if (CTrend* trend = GetTrend(slot))
        trend->SetAxisProps(title, unit, decimals, axis);
}

void CPlotWnd::RemoveTrend(int slot)
{
    if (GetTrend(slot))
        m_trends[static_cast<std::size_t>(slot)].reset();
}

void CPlotWnd::ClearTrend()
{
    // The places themselves remain, as FirstFreeSlot looks only at existing ones.
    for (std::unique_ptr<CTrend>& trend : m_trends)
        trend.reset();
}

void CPlotWnd::Show()
{
    TrendWindows().ShowPlot(*this);
}
