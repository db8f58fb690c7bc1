/*
 * Keeps a port as one point with a small box around it. Create stores the point, GetSpotPoint
 * reads it back, and GeometryUpdated builds the box from it and the port size. Links are plain
 * pointers that this class neither deletes nor writes out, so a link has to be detached before it
 * is destroyed. UpdateComp makes the attached links lay themselves out again.
 */
#include "platform/diagramkit/FOPortShape.h"

#include "platform/afx/Archive.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/OutlineBounds.h"

#include <algorithm>

IMPLEMENT_SERIAL(CFOPortShape, CFODrawShape, VERSIONABLE_SCHEMA | 0)

CFOPortShape::CFOPortShape() { SetBkColor(RGB(255, 255, 255)); }

// m_links stays empty here, because the source's links still end on the source.
CFOPortShape::CFOPortShape(const CFOPortShape& source) : CFODrawShape(source)
{
    m_dScaleX = source.m_dScaleX;
    m_dScaleY = source.m_dScaleY;
    m_nPortWidth = source.m_nPortWidth;
    m_nPortHeight = source.m_nPortHeight;
}

CFOPortShape& CFOPortShape::operator=(const CFOPortShape& source)
{
    if (this == &source) return *this;
    // The port assigned to keeps its own links; nothing below touches m_links.
    CFODrawShape::operator=(source);
    m_dScaleX = source.m_dScaleX;
    m_dScaleY = source.m_dScaleY;
    m_nPortWidth = source.m_nPortWidth;
    m_nPortHeight = source.m_nPortHeight;
    return *this;
}

CFOPortShape::~CFOPortShape() = default;

std::unique_ptr<CFODrawShape> CFOPortShape::Copy() const { return std::make_unique<CFOPortShape>(*this); }

BOOL CFOPortShape::Create(const CPoint& point, CFODrawShape* owner)
{
    AllocMemory(1);
    GetPoints()[0] = point;
    SetParentComp(owner);
    UpdatePosition();
    return TRUE;
}

CPoint CFOPortShape::GetSpotPoint() const
{
    if (GetPointCount() > 0) return GetPoints()[0];
    // Before Create has stored a point, the centre of the snap rectangle stands in.
    return GetSnapRect().CenterPoint();
}

void CFOPortShape::AddLinkShape(CFOLinkShape* link) { AttachLink(link); }

void CFOPortShape::RemoveLinkShape(CFOLinkShape* link) { DetachLink(link); }

BOOL CFOPortShape::HasLink(const CFOLinkShape* link) const
{
    return std::find(m_links.begin(), m_links.end(), link) != m_links.end() ? TRUE : FALSE;
}

void CFOPortShape::AttachLink(CFOLinkShape* link)
{
    // Skipping duplicates keeps a link in the list once, so UpdateComp lays it out once and one
    // DetachLink removes it.
    if (link != nullptr && !HasLink(link)) m_links.push_back(link);
}

void CFOPortShape::DetachLink(CFOLinkShape* link) { std::erase(m_links, link); }

void CFOPortShape::UpdateComp()
{
    UpdatePosition();
    // RelayoutPoints must not attach or detach links of this port, as changing m_links would
    // invalidate this loop.
    for (CFOLinkShape* link : m_links) link->RelayoutPoints();
}

void CFOPortShape::GeometryUpdated(CFOArea* area)
{
    if (area == nullptr) return;
    const CPoint spot = GetSpotPoint();
    // The halves are integer divisions: spot (100, 100) with size 8 by 8 gives 96 to 104 both
    // ways, and a width of 9 gives the same.
    const CRect box(spot.x - m_nPortWidth / 2, spot.y - m_nPortHeight / 2, spot.x + m_nPortWidth / 2,
                    spot.y + m_nPortHeight / 2);
    area->Clear();
    const CPoint corners[] = {box.TopLeft(), {box.right, box.top}, box.BottomRight(), {box.left, box.bottom}};
    area->AddPolygon(corners, 4);
    SetPosition(box);
}

BOOL CFOPortShape::PtInShape(const CPoint& point) const
{
    CRect box = GetSnapRect();
    box.InflateRect(2, 2);
    // PtInRect leaves out the right and bottom edges, so one more unit makes the reach equal on
    // all sides: a box from 96 to 104 is hit from 94 to 106.
    box.right += 1;
    box.bottom += 1;
    return box.PtInRect(point) ? TRUE : FALSE;
}

void CFOPortShape::DrawMark(CDC* dc)
{
    // A small cross in a box: where links are joined, an editing aid that
    // paper leaves out. Ports that draw marks of their own (pins, the flow's
    // direction) print them.
    if (dc->IsPrinting()) return;
    const CRect box = GetSnapRect();
    const CPoint spot = GetSpotPoint();
    dc->Rectangle(box);
    dc->MoveTo({box.left, spot.y});
    dc->LineTo({box.right, spot.y});
    dc->MoveTo({spot.x, box.top});
    dc->LineTo({spot.x, box.bottom});
}

void CFOPortShape::OnDrawFlat(CDC* dc) { DrawMark(dc); }

void CFOPortShape::OnDraw3d(CDC* dc) { DrawMark(dc); }

void CFOPortShape::Serialize(CArchive& ar)
{
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dScaleX << m_dScaleY << static_cast<std::int32_t>(m_nPortWidth)
           << static_cast<std::int32_t>(m_nPortHeight);
        return;
    }
    // Reads in the order written. The sizes go through 32-bit locals, matching the stored width,
    // and reach the members only after their checks.
    std::int32_t width = 0;
    std::int32_t height = 0;
    ar >> m_dScaleX >> m_dScaleY >> width >> height;
    CheckOutlineScale(m_dScaleX);
    CheckOutlineScale(m_dScaleY);
    CheckOutlineLength(width, kMaxOutlineCoordinate);
    CheckOutlineLength(height, kMaxOutlineCoordinate);
    m_nPortWidth = width;
    m_nPortHeight = height;
}
