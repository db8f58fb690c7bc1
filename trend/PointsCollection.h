#pragma once

// The points of one curve: a bounded queue of (x, y), oldest first, that may
// keep its points in ascending x. It keeps its bounds as it grows, so that
// drawing and automatic scaling never scan the points: appending and dropping
// the oldest point at the capacity take constant time; only removing,
// replacing, inserting before the end and clearing look at every point.

#include "platform/afx/AfxTypes.h"

#include <deque>
#include <utility>

struct GraphPoint {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

class CPointsCollection {
public:
    static constexpr int kDefaultMaxPoints = 50000;

    explicit CPointsCollection(BOOL sorted = FALSE, BOOL allowDuplicateX = FALSE, int maxPoints = kDefaultMaxPoints);

    // Stores a point: at the capacity the oldest point goes first. Unsorted,
    // the point is appended; sorted, it goes before the first point of larger
    // x, or beside (allowDuplicateX) or in place of (otherwise) a point of the
    // same x, whose replacement recomputes the bounds when recalc is set.
    // Returns the point's index.
    int AddPoint(BOOL recalc, double x, double y);
    // At index == count, or in a sorted store: AddPoint(TRUE, x, y); else
    // before the point at index. -1 for an index outside 0..count.
    int InsertAt(int index, double x, double y);
    // The point at index gives way to the new one, which a sorted store puts
    // in order; the new index, or -1 for an index outside 0..count-1.
    int ReplaceAt(int index, double x, double y);
    // Nothing for an index outside 0..count-1.
    void RemoveAt(int index, BOOL recalc);
    // The y of the first point whose x is at least x, when x lies within the
    // bounds and there is such a point.
    BOOL GetYAtX(double x, double& y) const;
    // The bounds over every point; all 0 when empty.
    void RecalcBounds();
    // Every point dropped, the bounds 0.
    void Clear();

    int GetCount() const { return static_cast<int>(m_points.size()); }
    bool IsEmpty() const { return m_points.empty(); }
    // 0 is the oldest; the caller passes a valid index.
    const GraphPoint& GetPoint(int index) const { return m_points[static_cast<std::size_t>(index)]; }
    const std::deque<GraphPoint>& GetPoints() const { return m_points; }

    double GetMinX() const { return m_minX; }
    double GetMaxX() const { return m_maxX; }
    double GetMinY() const { return m_minY; }
    double GetMaxY() const { return m_maxY; }

    BOOL IsSorted() const { return m_sorted; }
    BOOL AllowsDuplicateX() const { return m_allowDuplicateX; }
    int GetMaxPoints() const { return m_maxPoints; }

    // The index range [first, last) of the points whose x lies within
    // [x1, x2], widened by one point on each side so that the segments
    // entering and leaving the range are included. Only meaningful when
    // sorted; an unsorted store answers every point.
    std::pair<int, int> GetVisibleRange(double x1, double x2) const;

private:
    // The bounds after a point was stored (not by replacement).
    void WidenBounds(const GraphPoint& point, bool wasEmpty);
    void DropOldestAtCapacity();

    std::deque<GraphPoint> m_points;
    double m_maxX = 0.0;
    double m_maxY = 0.0;
    double m_minX = 0.0;
    double m_minY = 0.0;
    BOOL m_sorted;
    BOOL m_allowDuplicateX;
    int m_maxPoints;
};
