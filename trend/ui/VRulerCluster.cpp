/*
 * Divides a width evenly among the listed rulers, for the screen in Layout and for a painter in
 * Draw, and looks entries up by curve or ruler.
 */
#include "trend/ui/VRulerCluster.h"

#include "trend/ui/Ruler.h"

#include <QPainter>

#include <algorithm>

void FVRulerCluster::Layout(int totalWidth, int height) const
{
    if (m_entries.empty())
        return;
    // Whole pixels only: three rulers in a width of 100 get 33 each, at x 0, 33 and 66, and the
    // last pixel stays free. The empty test above also keeps this from dividing by zero.
    const int width = totalWidth / GetCount();
    for (int i = 0; i < GetCount(); ++i)
        m_entries[static_cast<std::size_t>(i)].ruler->setGeometry(i * width, 0, width, height);
}

void FVRulerCluster::Draw(QPainter& painter, const QRect& rect) const
{
    if (m_entries.empty())
        return;
    const int width = rect.width() / GetCount();
    for (int i = 0; i < GetCount(); ++i)
        m_entries[static_cast<std::size_t>(i)].ruler->Draw(
            painter, QRect(rect.x() + i * width, rect.y(), width, rect.height()));
}

// The pointer leads into the vector, so adding or removing entries can invalidate it. A null curve
// finds the first ruler that has no curve yet.
VRulerGraphStruct* FVRulerCluster::FindByCurve(const CGraphProps* curve)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [curve](const VRulerGraphStruct& entry) { return entry.curve == curve; });
    return found == m_entries.end() ? nullptr : &*found;
}

VRulerGraphStruct* FVRulerCluster::FindByRuler(const FVRuler* ruler)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [ruler](const VRulerGraphStruct& entry) { return entry.ruler == ruler; });
    return found == m_entries.end() ? nullptr : &*found;
}

int FVRulerCluster::TotalThickness(const QPaintDevice& device) const
{
    int total = 0;
    for (const VRulerGraphStruct& entry : m_entries)
        total += entry.ruler->GetThickness(device);
    return total;
}
