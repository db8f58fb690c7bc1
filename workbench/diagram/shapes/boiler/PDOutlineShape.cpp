/*
 * Draws, hit-tests and stores shapes whose picture is a set of parts cut from one point array.
 * Create fills the array from the box, and from then on the area, hit test, fills and shadow walk
 * the same part list of m_traits, each part being a run of count points from index first. What
 * differs between classes is read from that traits row. HasOutline guards the walks, because the
 * part indexes fit only an array of the class's own length.
 */
#include "workbench/diagram/shapes/boiler/PDOutlineShape.h"

#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <algorithm>
#include <string>

void CreateBoilerPorts(CFODrawPortsShape& shape, std::span<const BoilerPort> ports)
{
    for (const BoilerPort& port : ports) shape.CreateDefaultPort(port.x, port.y);
}

// Only the address of the traits is kept, so the row must outlive the shape and its copies.
CPDOutlineShape::CPDOutlineShape(const BoilerShapeTraits& traits)
    : m_traits(&traits), m_nExtraData(traits.extraData.value_or(0))
{
    SetType(traits.kitType);
    SetPolyObject(TRUE);
}

// The extra int comes from the traits and not from the source, so a value loaded into the source
// does not pass to the copy.
CPDOutlineShape::CPDOutlineShape(const CPDOutlineShape& source)
    : CFODrawPortsShape(source), m_traits(source.m_traits), m_nExtraData(source.m_traits->extraData.value_or(0))
{
    SetPolyObject(TRUE);
}

void CPDOutlineShape::BuildOutline(const CRect& rect)
{
    const std::vector<CPoint> outline = m_traits->outline->build(rect);
    // The array is sized first, because the copy below writes straight into the kit's storage.
    AllocMemory(static_cast<int>(outline.size()));
    std::copy(outline.begin(), outline.end(), GetPoints());
}

BOOL CPDOutlineShape::Create(CRect& rect, const CString& caption)
{
    // The points must exist before the kit's creation, and the ports come last because their
    // fractions refer to the finished rectangle.
    BuildOutline(rect);
    CFODrawPortsShape::Create(rect, caption);
    CreateBoilerPorts(*this, m_traits->ports);
    UpdateComp();
    return TRUE;
}

bool CPDOutlineShape::HasOutline() const { return GetPointCount() == m_traits->outline->pointCount; }

void CPDOutlineShape::AddPartsTo(CFOArea& area) const
{
    const CPoint* points = GetPoints();
    for (const BoilerOutlinePart& part : m_traits->outline->parts) {
        const CPoint* first = points + part.first;
        switch (part.kind) {
        case BoilerPartKind::Polygon:
            area.AddPolygon(first, part.count);
            break;
        case BoilerPartKind::Bezier:
            area.AddBezier(first, part.count, TRUE);
            break;
        case BoilerPartKind::PointList:
            area.AddPointList(first, part.count, FALSE);
            break;
        }
    }
}

void CPDOutlineShape::GeometryUpdated(CFOArea* area)
{
    // Without a matching outline the area keeps its former content, since the return comes before
    // Clear.
    if (area == nullptr || !HasOutline()) return;
    area->Clear();
    AddPartsTo(*area);
    SetPosition(area->GetBoundingRect());
}

BOOL CPDOutlineShape::PtInShape(const CPoint& point) const
{
    // A shape not yet built still answers a hit test, through the kit's own.
    if (!HasOutline()) return CFODrawPortsShape::PtInShape(point);
    CFOArea area;
    AddPartsTo(area);
    return area.PtInArea(point) ? TRUE : FALSE;
}

// With the rule on, a Bezier part keeps brush 2 or 44, while brush 10 becomes the cylinder.
// Polygons and point lists keep the shape's brush whatever it is.
UINT CPDOutlineShape::PartBrush(const BoilerOutlinePart& part) const
{
    const UINT brush = GetBrushType();
    if (!m_traits->bezierBrushRule || part.kind != BoilerPartKind::Bezier) return brush;
    // The comparison is signed, so a brush value above the int range turns negative and counts as
    // at most 3.
    const int signedBrush = static_cast<int>(brush);
    const bool kept = signedBrush <= 3 || signedBrush == FO_BRUSH_SHADE_HORZ || signedBrush == FO_BRUSH_SHADE_VERT;
    return kept ? brush : static_cast<UINT>(FO_BRUSH_CYLINDER);
}

void CPDOutlineShape::FillParts(CDC* dc)
{
    if (!HasOutline()) return;
    const CPoint* points = GetPoints();
    for (const BoilerOutlinePart& part : m_traits->outline->parts) {
        const CPoint* first = points + part.first;
        // Point lists are filled as polygons here; they differ from them only in the area.
        if (part.kind == BoilerPartKind::Bezier)
            FillBezier(dc, first, part.count, GetBkColor(), GetPatternColor(), PartBrush(part));
        else
            FillPoly(dc, first, part.count, GetBkColor(), GetPatternColor(), PartBrush(part));
    }
}

// The kit's own body is a single polygon through every point, which these
// outlines are not: the parts are all there is to draw.
void CPDOutlineShape::OnDrawFlat(CDC* dc) { FillParts(dc); }

void CPDOutlineShape::OnDraw3d(CDC* dc) { FillParts(dc); }

void CPDOutlineShape::OnDrawShadow(CDC* dc)
{
    if (!HasOutline()) return;
    if (m_traits->shadow == BoilerShadow::OwnColours) {
        FillParts(dc);
        return;
    }
    const CPoint* points = GetPoints();
    for (const BoilerOutlinePart& part : m_traits->outline->parts) {
        if (part.kind == BoilerPartKind::Bezier) FillShadowBezier(dc, points + part.first, part.count);
        else FillShadowPoly(dc, points + part.first, part.count);
    }
}

void CPDOutlineShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    // A wrong count stops the load here, as the drawing methods would silently show nothing for
    // it.
    if (!ar.IsStoring() && !HasOutline())
        throw CArchiveException(CArchiveException::badIndex,
                                std::string(GetRuntimeClass()->m_lpszClassName) + ": " +
                                    std::to_string(GetPointCount()) + " outline points");
    // The order is part of the stored format: kit record, schema, extra int. An extraData value in
    // a row that is not versionable never reaches the archive.
    if (!m_traits->versionable) return;
    if (!ar.IsStoring()) ar.GetObjectSchema();
    if (!m_traits->extraData) return;
    if (ar.IsStoring()) ar << m_nExtraData;
    else ar >> m_nExtraData;
}
