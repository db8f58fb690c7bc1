/*
 * Keeps a link's route, draws it with optional arrow heads and stores it with references to its
 * two ports. Once both ports are set, the route becomes the straight line between their spots;
 * with an end missing, the stored points stand in for it. Setting a port here changes only the
 * link's side: the link action tells the ports, and after loading Serialize does so itself.
 */
#include "platform/diagramkit/FOLinkShape.h"

#include "platform/afx/Archive.h"
#include "platform/diagramkit/FOPortShape.h"

#include <cmath>

IMPLEMENT_SERIAL(CFOLinkShape, CFODrawShape, VERSIONABLE_SCHEMA | 0)

CFOLinkShape::CFOLinkShape() { SetNullPen(FALSE); }

// The port pointers are left at their null defaults, so a copy never claims ports that do not know
// it.
CFOLinkShape::CFOLinkShape(const CFOLinkShape& source) : CFODrawShape(source)
{
    m_nStartArrow = source.m_nStartArrow;
    m_nEndArrow = source.m_nEndArrow;
}

// The ports are not assigned: this link stays on the ones it had, while its points and look come
// from the source.
CFOLinkShape& CFOLinkShape::operator=(const CFOLinkShape& source)
{
    if (this == &source) return *this;
    CFODrawShape::operator=(source);
    m_nStartArrow = source.m_nStartArrow;
    m_nEndArrow = source.m_nEndArrow;
    return *this;
}

CFOLinkShape::~CFOLinkShape() = default;

std::unique_ptr<CFODrawShape> CFOLinkShape::Copy() const { return std::make_unique<CFOLinkShape>(*this); }

BOOL CFOLinkShape::Create(const std::vector<CPoint>& points, CFOPortShape* from, CFOPortShape* to)
{
    SetPointArray(points);
    m_pFromPort = from;
    m_pToPort = to;
    // With both ports given, the points passed in are replaced by the two spots, so bends between
    // them are lost. With a port missing they are kept as the route.
    if (m_pFromPort != nullptr && m_pToPort != nullptr) RelayoutPoints();
    else UpdatePosition();
    return GetPointCount() >= 2 ? TRUE : FALSE;
}

void CFOLinkShape::SetFromPort(CFOPortShape* port)
{
    m_pFromPort = port;
    if (m_pFromPort != nullptr && m_pToPort != nullptr) RelayoutPoints();
}

void CFOLinkShape::SetToPort(CFOPortShape* port)
{
    m_pToPort = port;
    if (m_pFromPort != nullptr && m_pToPort != nullptr) RelayoutPoints();
}

// Both ends are tested, since a link may start and end on the same port. No new layout is made, so
// the route keeps its last points.
void CFOLinkShape::ForgetPort(const CFOPortShape* port)
{
    if (m_pFromPort == port) m_pFromPort = nullptr;
    if (m_pToPort == port) m_pToPort = nullptr;
}

CPoint CFOLinkShape::GetStartPoint() const
{
    if (m_pFromPort != nullptr) return m_pFromPort->GetSpotPoint();
    return GetPointCount() > 0 ? GetPoints()[0] : CPoint();
}

CPoint CFOLinkShape::GetEndPoint() const
{
    if (m_pToPort != nullptr) return m_pToPort->GetSpotPoint();
    return GetPointCount() > 0 ? GetPoints()[GetPointCount() - 1] : CPoint();
}

void CFOLinkShape::RelayoutPoints()
{
    // Both points are worked out before the array is replaced, so an end without a port can still
    // be read from the old route.
    SetPointArray({GetStartPoint(), GetEndPoint()});
    UpdatePosition();
}

void CFOLinkShape::UpdateComp() { UpdatePosition(); }

void CFOLinkShape::GeometryUpdated(CFOArea* area)
{
    // A route without points leaves the position as it is; otherwise the position is the box
    // around the points.
    if (area == nullptr || GetPointCount() == 0) return;
    area->Clear();
    area->AddPointList(GetPoints(), GetPointCount(), FALSE);
    SetPosition(area->GetBoundingRect());
}

BOOL CFOLinkShape::PtInShape(const CPoint& point) const
{
    // Measured to the line itself, not to its bounding box: a point 4 units away hits, one 5 away
    // does not.
    return DistanceToPolyline(GetPointArray(), point) <= kHitTolerance ? TRUE : FALSE;
}

// Fills a triangle with its point at tip, directed away from from. With line width 1 the size is
// 11 and half is 3.85, so a line from (0,50) to (100,50) gets its back corners at (89,54) and
// (89,46).
void CFOLinkShape::DrawArrow(CDC* dc, const CPoint& tip, const CPoint& from)
{
    const double dx = tip.x - from.x;
    const double dy = tip.y - from.y;
    const double length = std::hypot(dx, dy);
    // Ends that coincide give no direction, and the division below would be by zero.
    if (length < 1.0) return;
    const double ux = dx / length;
    const double uy = dy / length;
    const double size = 10.0 + GetLineWidth();
    const double half = size * 0.35;
    const double baseX = tip.x - ux * size;
    const double baseY = tip.y - uy * size;
    const CPoint head[] = {tip,
                           {static_cast<int>(std::lround(baseX - uy * half)), static_cast<int>(std::lround(baseY + ux * half))},
                           {static_cast<int>(std::lround(baseX + uy * half)), static_cast<int>(std::lround(baseY - ux * half))}};
    dc->SaveDC();
    dc->SelectSolidBrush(GetLineColor());
    dc->Polygon(head, 3);
    dc->RestoreDC();
}

void CFOLinkShape::DrawLine(CDC* dc)
{
    const int count = GetPointCount();
    if (count < 2) return;
    const CPoint* points = GetPoints();
    dc->Polyline(points, count);
    // Each head takes its direction from the neighbouring point, so on a route with bends it
    // follows the last or first segment.
    if (m_nEndArrow != FO_ARROW_NONE) DrawArrow(dc, points[count - 1], points[count - 2]);
    if (m_nStartArrow != FO_ARROW_NONE) DrawArrow(dc, points[0], points[1]);
}

void CFOLinkShape::OnDrawFlat(CDC* dc) { DrawLine(dc); }

void CFOLinkShape::OnDraw3d(CDC* dc) { DrawLine(dc); }

void CFOLinkShape::OnDrawShadow(CDC* dc)
{
    // A line width of 0 still gives a shadow one unit wide.
    dc->SelectPen(GetShadowColor(), std::max(1, GetLineWidth()));
    dc->Polyline(GetPoints(), GetPointCount());
}

void CFOLinkShape::OnDrawTrackCustom(CDC* dc)
{
    dc->SaveDC();
    dc->SelectPen(RGB(0, 0, 255), 1, PS_DASH);
    dc->Polyline(GetPoints(), GetPointCount());
    dc->RestoreDC();
}

// The ports are written as object references after the arrow types, and reading must keep that
// order.
void CFOLinkShape::Serialize(CArchive& ar)
{
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_nStartArrow) << static_cast<std::int32_t>(m_nEndArrow);
        ar << static_cast<const CObject*>(m_pFromPort) << static_cast<const CObject*>(m_pToPort);
        return;
    }
    std::int32_t startArrow = 0;
    std::int32_t endArrow = 0;
    ar >> startArrow >> endArrow;
    m_nStartArrow = startArrow;
    m_nEndArrow = endArrow;
    ar >> m_pFromPort >> m_pToPort;
    // Every port a link ends on was read with its owner before the link.
    for (CFOPortShape** end : {&m_pFromPort, &m_pToPort}) {
        if (*end != nullptr && (*end)->GetParentComp() == nullptr) {
            CFOPortShape* stray = *end;
            // Both ends may hold the same stray port, so each one that matches is cleared before
            // the single delete; otherwise the link would keep a pointer to a deleted port while
            // the exception unwinds.
            m_pFromPort = m_pFromPort == stray ? nullptr : m_pFromPort;
            m_pToPort = m_pToPort == stray ? nullptr : m_pToPort;
            delete stray;
            throw CArchiveException(CArchiveException::badIndex, "a link to a port of no shape");
        }
    }
    // The ports learn of the link here; their owners restore them (before
    // or after this link, the archive hands out one object per port).
    if (m_pFromPort != nullptr) m_pFromPort->AttachLink(this);
    if (m_pToPort != nullptr) m_pToPort->AttachLink(this);
}
