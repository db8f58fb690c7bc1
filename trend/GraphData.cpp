/*
 * Keeps the curves in a fixed array of owning pointers, where null marks a free slot. Adding and
 * removing move ownership in and out and adjust m_count in step, so the count matches the filled
 * slots without a scan. Lookups and the first/next walk go through GetGraph, whose range check
 * accepts any int.
 */
#include "trend/GraphData.h"

#include <algorithm>

CGraphData::CGraphData(int pointLimit) : m_pointLimit(pointLimit) {}

int CGraphData::AddGraph(std::unique_ptr<CGraphProps> curve)
{
    // Searching from the front for a null pointer yields the lowest free slot.
    const auto free = std::find(m_slots.begin(), m_slots.end(), nullptr);
    if (free == m_slots.end())
        return -1;
    *free = std::move(curve);
    ++m_count;
    return static_cast<int>(free - m_slots.begin());
}

int CGraphData::AddGraphAt(int slot, std::unique_ptr<CGraphProps> curve)
{
    if (slot < 0 || slot >= kMaxGraphs || m_slots[static_cast<std::size_t>(slot)])
        return -1;
    m_slots[static_cast<std::size_t>(slot)] = std::move(curve);
    ++m_count;
    return slot;
}

std::unique_ptr<CGraphProps> CGraphData::RemoveGraph(int slot)
{
    if (!GetGraph(slot))
        return nullptr;
    --m_count;
    // Moving out of the unique_ptr leaves it null, which is what frees the slot.
    return std::move(m_slots[static_cast<std::size_t>(slot)]);
}

CGraphProps* CGraphData::GetGraph(int slot) const
{
    return slot >= 0 && slot < kMaxGraphs ? m_slots[static_cast<std::size_t>(slot)].get() : nullptr;
}

CGraphProps* CGraphData::GetFirstGraph(int* pos) const
{
    *pos = -1;
    return GetNextGraph(pos);
}

CGraphProps* CGraphData::GetNextGraph(int* pos) const
{
    // A pos of -1 starts the walk at slot 0 and a pos of 4 at slot 5; max keeps smaller values
    // from starting below 0.
    for (int slot = std::max(*pos + 1, 0); slot < kMaxGraphs; ++slot) {
        if (CGraphProps* curve = GetGraph(slot)) {
            *pos = slot;
            return curve;
        }
    }
    *pos = -1;
    return nullptr;
}

BOOL CGraphData::GetDataRange(double& minX, double& maxX, double& minY, double& maxY) const
{
    BOOL found = FALSE;
    for (const std::unique_ptr<CGraphProps>& curve : m_slots) {
        if (!curve || !curve->IsVisible() || curve->Points().IsEmpty())
            continue;
        const CPointsCollection& points = curve->Points();
        // The first curve that counts sets all four outputs, so the caller's initial values never
        // enter the comparison. Without such a curve they stay untouched.
        if (!found) {
            minX = points.GetMinX();
            maxX = points.GetMaxX();
            minY = points.GetMinY();
            maxY = points.GetMaxY();
            found = TRUE;
            continue;
        }
        minX = std::min(minX, points.GetMinX());
        maxX = std::max(maxX, points.GetMaxX());
        minY = std::min(minY, points.GetMinY());
        maxY = std::max(maxY, points.GetMaxY());
    }
    return found;
}
