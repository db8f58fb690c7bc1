/*
 * Stores and loads one curve and makes the reduced copy that stands for it during editing. Storing
 * and loading share one Serialize, so the order of fields in its two branches must stay the same.
 * Loading fills locals first and hands them to the members at the end.
 */
#include "trend/GraphProps.h"

#include "platform/afx/Archive.h"

#include <cstdint>

namespace {

// Two doubles per stored point.
constexpr std::uint64_t kPointBytes = 16;

} // namespace

CGraphProps::CGraphProps(COLORREF colour, const CString& title, BOOL sorted, BOOL allowDuplicateX, int maxPoints)
    : m_points(sorted, allowDuplicateX, maxPoints), m_colour(colour), m_title(title)
{
}

CGraphProps CGraphProps::WorkingCopy(const CGraphProps& curve)
{
    // Scale, axis settings and points are not taken over; the constructor's defaults make the copy
    // sorted and without duplicate x.
    CGraphProps copy(curve.m_colour, curve.m_title);
    copy.m_visible = curve.m_visible;
    copy.m_index = curve.m_index;
    copy.m_dataItemId = curve.m_dataItemId;
    copy.m_tag = curve.m_tag;
    return copy;
}

void CGraphProps::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t{m_visible} << m_colour << m_title << m_tag << m_dataItemId;
        ar << m_scale.minValue << m_scale.maxValue;
        ar << std::int32_t{m_points.GetCount()};
        for (const GraphPoint& point : m_points.GetPoints())
            ar << point.x << point.y;
        return;
    }
    std::int32_t visible = 0;
    COLORREF colour = 0;
    CString title;
    CString tag;
    DWORD dataItemId = 0;
    ValueScale scale;
    std::int32_t count = 0;
    ar >> visible >> colour >> title >> tag >> dataItemId >> scale.minValue >> scale.maxValue >> count;
    // The count is checked against 16 bytes per point before the loop, so a damaged count does not
    // drive it.
    ar.CheckCount(count, kPointBytes);
    // Order, duplicate rule and capacity are not in the record, so the new store takes them from
    // the present one.
    CPointsCollection points(m_points.IsSorted(), m_points.AllowsDuplicateX(), m_points.GetMaxPoints());
    for (std::int32_t index = 0; index < count; ++index) {
        GraphPoint point;
        ar >> point.x >> point.y;
        points.AddPoint(FALSE, point.x, point.y);
    }
    // Members change only from here on: an exception during the reading above leaves the curve as
    // it was.
    m_visible = visible;
    m_colour = colour;
    m_title = title;
    m_tag = tag;
    m_dataItemId = dataItemId;
    m_scale = scale;
    m_points = std::move(points);
}
