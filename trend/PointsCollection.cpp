/*
 * Stores curve points in a deque and keeps their bounds up to date. AddPoint is the central path:
 * it makes room, then appends, replaces or inserts, and InsertAt and ReplaceAt lead to it wherever
 * order matters. WidenBounds adjusts the bounds cheaply after a point is stored, while
 * RecalcBounds scans the whole queue. The searches by x in a sorted store rely on ascending order,
 * so a change to the queue must keep it.
 */
#include "trend/PointsCollection.h"

#include <algorithm>
#include <cmath>

namespace {

// The argument orders differ because lower_bound calls its comparison with (element, value) and
// upper_bound with (value, element).
bool XBefore(const GraphPoint& point, double x) { return point.x < x; }
bool XAfter(double x, const GraphPoint& point) { return x < point.x; }

} // namespace

CPointsCollection::CPointsCollection(BOOL sorted, BOOL allowDuplicateX, int maxPoints)
    : m_sorted(sorted), m_allowDuplicateX(allowDuplicateX), m_maxPoints(maxPoints)
{
}

void CPointsCollection::DropOldestAtCapacity()
{
    // The empty test matters for a limit of 0 or less, where pop_front would otherwise run on an
    // empty queue.
    if (!m_points.empty() && GetCount() >= m_maxPoints)
        m_points.pop_front();
}

void CPointsCollection::WidenBounds(const GraphPoint& point, bool wasEmpty)
{
    if (wasEmpty) {
        m_minX = m_maxX = point.x;
        m_minY = m_maxY = point.y;
        return;
    }
    // Whether appended or inserted, the x bounds are the ends of the queue.
    m_minX = m_points.front().x;
    m_maxX = m_points.back().x;
    // The y bounds only widen here, since narrowing them would take a scan.
    m_minY = std::min(m_minY, point.y);
    m_maxY = std::max(m_maxY, point.y);
}

int CPointsCollection::AddPoint(BOOL recalc, double x, double y)
{
    DropOldestAtCapacity();
    const GraphPoint point{x, y};
    // Taken after the drop: at a capacity of 1 the queue is empty by now, and the new point must
    // start fresh bounds.
    const bool wasEmpty = m_points.empty();
    // A point without an order (NaN x) can only go to the end.
    if (!m_sorted || wasEmpty || x > m_points.back().x || std::isnan(x)) {
        m_points.push_back(point);
        WidenBounds(point, wasEmpty);
        return GetCount() - 1;
    }
    // The first stored point whose x is not below the new one's.
    const auto found = std::lower_bound(m_points.begin(), m_points.end(), x, XBefore);
    const int index = static_cast<int>(found - m_points.begin());
    // Having failed the append test, x is not above the last point, so the search cannot return
    // end and found may be dereferenced.
    if (found->x == x && !m_allowDuplicateX) {
        *found = point;
        if (recalc)
            RecalcBounds();
        return index;
    }
    // With duplicates allowed, the new point lands in front of those with the same x: adding 2 to
    // 1, 2, 3 returns index 1.
    m_points.insert(found, point);
    WidenBounds(point, false);
    return index;
}

int CPointsCollection::InsertAt(int index, double x, double y)
{
    if (index < 0 || index > GetCount())
        return -1;
    // A sorted store places the point by its x, so there the index serves only for the range
    // check.
    if (index == GetCount() || m_sorted)
        return AddPoint(TRUE, x, y);
    m_points.insert(m_points.begin() + index, GraphPoint{x, y});
    RecalcBounds();
    return index;
}

int CPointsCollection::ReplaceAt(int index, double x, double y)
{
    if (index < 0 || index >= GetCount())
        return -1;
    // Erasing first lowers the count, so a store filled to its limit does not also lose its oldest
    // point. In an unsorted store, replacing the last point then meets index == count and appends.
    m_points.erase(m_points.begin() + index);
    const int stored = m_sorted ? AddPoint(TRUE, x, y) : InsertAt(index, x, y);
    // AddPoint may only have widened the bounds, which could still include the erased point.
    RecalcBounds();
    return stored;
}

void CPointsCollection::RemoveAt(int index, BOOL recalc)
{
    if (index < 0 || index >= GetCount())
        return;
    m_points.erase(m_points.begin() + index);
    // Without recalc the bounds keep their old values until RecalcBounds runs, so several removals
    // can share one scan.
    if (recalc)
        RecalcBounds();
}

BOOL CPointsCollection::GetYAtX(double x, double& y) const
{
    if (m_points.empty() || x < m_minX || x > m_maxX)
        return FALSE;
    // There is no interpolation: with points at x 1 and 3, asking for 2 gives the y at 3. The
    // linear search serves unsorted stores, where a binary search would not hold.
    const auto found = m_sorted ? std::lower_bound(m_points.begin(), m_points.end(), x, XBefore)
                                : std::find_if(m_points.begin(), m_points.end(),
                                               [x](const GraphPoint& point) { return point.x >= x; });
    if (found == m_points.end())
        return FALSE;
    y = found->y;
    return TRUE;
}

void CPointsCollection::RecalcBounds()
{
    if (m_points.empty()) {
        m_minX = m_maxX = m_minY = m_maxY = 0.0;
        return;
    }
    m_minX = m_maxX = m_points.front().x;
    m_minY = m_maxY = m_points.front().y;
    for (const GraphPoint& point : m_points) {
        m_minX = std::min(m_minX, point.x);
        m_maxX = std::max(m_maxX, point.x);
        m_minY = std::min(m_minY, point.y);
        m_maxY = std::max(m_maxY, point.y);
    }
}

void CPointsCollection::Clear()
{
    m_points.clear();
    m_minX = m_maxX = m_minY = m_maxY = 0.0;
}

std::pair<int, int> CPointsCollection::GetVisibleRange(double x1, double x2) const
{
    // The negated comparison also catches a NaN limit, for which every point is answered.
    if (!m_sorted || !(x1 <= x2))
        return {0, GetCount()};
    const auto first = std::lower_bound(m_points.begin(), m_points.end(), x1, XBefore);
    const auto last = std::upper_bound(first, m_points.end(), x2, XAfter);
    // With points at x 0, 10, 20, 30, 40 and the range 12 to 28, the searches give 2 and 3;
    // widened, that is [1, 4), the points 10 to 30. The clamps keep the result within the queue.
    const int from = std::max(0, static_cast<int>(first - m_points.begin()) - 1);
    const int to = std::min(GetCount(), static_cast<int>(last - m_points.begin()) + 1);
    return {from, to};
}
