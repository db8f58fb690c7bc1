/*
 * Holds what diagram shapes have in common: an outline with its box, a look, a caption, painting
 * and an archive record. Moving, scaling, turning and mirroring each go through MapPoints, which
 * maps the outline, or the box when there is no outline, and then calls UpdateComp to refresh the
 * box and lay out attached links. OnDraw paints the shadow, then the body and caption, each
 * between a prepare and a clear call. Ports are reached through GetPortsCount and GetPortAt, so
 * the same code serves shapes with and without them.
 */
#include "platform/diagramkit/FODrawShape.h"

#include "platform/afx/Archive.h"
#include "platform/diagramkit/ArchiveFile.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "platform/diagramkit/FOPortShape.h"
#include "platform/diagramkit/OutlineBounds.h"

#include <QPainter>

#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(CFODrawShape, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Leads each stored record; Serialize refuses a version below 1 or above this one.
constexpr std::int32_t kShapeVersion = 1;

CPoint RoundPoint(double x, double y) { return {RoundValue(x), RoundValue(y)}; }

// Byte length of the UTF-8 character that starts with lead.
int Utf8Length(unsigned char lead)
{
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes, and 0xE2 >> 4
    // is 0xE, so three. A stray byte that fits no pattern counts as one, so a caller's walk still
    // moves forward.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

} // namespace

CFODrawShape::CFODrawShape() = default;

CFODrawShape::CFODrawShape(const CFODrawShape& source)
    : CObject(source), CBaseWendrelShape(), CBaseProcessModelDiagramShape()
{
    *this = source;
}

CFOLiveShape* CFODrawShape::GetLiveShape()
{
    // The flag is kept apart from the pointer so that a null answer is remembered too. A first
    // call from a base constructor would store null for good, as the derived part does not exist
    // yet at that time.
    if (!m_bLiveShapeKnown) {
        m_pLiveShape = dynamic_cast<CFOLiveShape*>(this);
        m_bLiveShapeKnown = true;
    }
    return m_pLiveShape;
}

CFODrawShape& CFODrawShape::operator=(const CFODrawShape& source)
{
    // The model, the parent and the remembered live shape are not taken over: they depend on which
    // object this is and where it sits, not on how it looks.
    if (this == &source) return *this;
    m_nType = source.m_nType;
    // Goes through the setter so that a model holding this shape hears of the new name.
    SetNameAndCaption(source.m_strName, source.m_strCaption);
    m_rcPosition = source.m_rcPosition;
    m_points = source.m_points;
    m_bPolyObject = source.m_bPolyObject;
    m_bVisible = source.m_bVisible;
    m_bShadow = source.m_bShadow;
    m_bMultiLine = source.m_bMultiLine;
    m_bNullPen = source.m_bNullPen;
    m_crBk = source.m_crBk;
    m_crPattern = source.m_crPattern;
    m_crLine = source.m_crLine;
    m_crShadow = source.m_crShadow;
    m_nBrushType = source.m_nBrushType;
    m_nLineWidth = source.m_nLineWidth;
    m_nTextHorz = source.m_nTextHorz;
    m_nTextVert = source.m_nTextVert;
    m_properties = source.m_properties;
    m_nRotateAngle = source.m_nRotateAngle;
    m_bMirrorHorz = source.m_bMirrorHorz;
    m_bMirrorVert = source.m_bMirrorVert;
    return *this;
}

CFODrawShape::~CFODrawShape() = default;

void CFODrawShape::SetNameAndCaption(CString name, CString caption)
{
    // Both members change before the model is told, so the model finds the new name and caption on
    // the shape and gets the former ones as arguments.
    const CString formerName = std::exchange(m_strName, std::move(name));
    const CString formerCaption = std::exchange(m_strCaption, std::move(caption));
    if (m_pModel != nullptr) m_pModel->OnShapeRenamed(*this, formerName, formerCaption);
}

BOOL CFODrawShape::Create(CRect& rect, const CString& caption)
{
    SetObjectCaption(caption);
    // An outline that is already there is kept. UpdatePosition then takes the box from that
    // outline, whatever rect was given.
    if (m_points.empty()) {
        m_points = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    }
    m_rcPosition = rect.Normalized();
    UpdatePosition();
    return TRUE;
}

std::unique_ptr<CFODrawShape> CFODrawShape::Copy() const { return std::make_unique<CFODrawShape>(*this); }

void CFODrawShape::UpdatePosition()
{
    CFOArea area;
    GeometryUpdated(&area);
}

void CFODrawShape::UpdateComp()
{
    UpdatePosition();
    for (CFODrawShape* shape : GetAttachedLinks()) shape->AsLink()->RelayoutPoints();
}

void CFODrawShape::GeometryUpdated(CFOArea* area)
{
    // Without an outline the box stays as it is; MapPoints counts on this when it has moved the
    // box itself.
    if (area == nullptr || m_points.empty()) return;
    area->Clear();
    area->AddPolygon(m_points.data(), GetPointCount());
    m_rcPosition = area->GetBoundingRect();
}

// Drops the former points rather than keeping them; a negative count gives an empty outline.
void CFODrawShape::AllocMemory(int count) { m_points.assign(static_cast<std::size_t>(std::max(0, count)), CPoint()); }

CRect CFODrawShape::GetMaxRect() const
{
    CRect rect = GetSnapRect();
    // A width of 0 still counts as one pixel, so the box grows by at least 2 on each side; a width
    // of 3 grows it by 4. The shadow adds room only at the right and bottom, the way
    // PrepareShadowDC shifts it.
    const int pen = std::max(1, m_nLineWidth);
    rect.InflateRect(pen + 1, pen + 1);
    if (m_bShadow) {
        rect.right += kShadowOffset;
        rect.bottom += kShadowOffset;
    }
    return rect;
}

CFODataModel* CFODrawShape::GetModel() const
{
    // A child such as a port may have no model of its own, so the question goes up the chain of
    // parents.
    if (m_pModel == nullptr && m_pParent != nullptr) return m_pParent->GetModel();
    return m_pModel;
}

void CFODrawShape::Invalidate()
{
    if (CFODataModel* model = GetModel()) model->NotifyObserver(FO_HINT_REDRAW, this);
}

CFODrawShapeList CFODrawShape::GetAttachedLinks() const
{
    CFODrawShapeList links;
    for (int i = 0; i < GetPortsCount(); ++i) {
        for (CFOLinkShape* link : GetPortAt(i)->GetLinks()) {
            // A link with both ends on this shape turns up at two ports but is listed once, so
            // UpdateComp lays it out once.
            if (std::find(links.begin(), links.end(), link) == links.end()) links.push_back(link);
        }
    }
    return links;
}

void CFODrawShape::OffsetShape(int dx, int dy)
{
    MapPoints([dx, dy](const CPoint& p) { return CPoint(p.x + dx, p.y + dy); });
}

void CFODrawShape::ScaleShape(const CRect& from, const CRect& to)
{
    const CRect source = from.Normalized();
    // A box with no width or height has no ratio to scale by, so the shape is only shifted along
    // that axis. Otherwise, going from 100..200 to 50..250 gives a factor of 2, and x 130 lands on
    // 50 + 30 * 2 = 110.
    const double sx = source.Width() == 0 ? 1.0 : static_cast<double>(to.Width()) / source.Width();
    const double sy = source.Height() == 0 ? 1.0 : static_cast<double>(to.Height()) / source.Height();
    MapPoints([&](const CPoint& p) {
        return RoundPoint(to.left + (p.x - source.left) * sx, to.top + (p.y - source.top) * sy);
    });
}

void CFODrawShape::RotateShape(int angle, double x, double y)
{
    const double radians = angle * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // As y grows downwards, a positive angle turns clockwise: by 90 degrees about the origin, (10,
    // 0) goes to (0, 10).
    MapPoints([&](const CPoint& p) {
        const double dx = p.x - x;
        const double dy = p.y - y;
        return RoundPoint(x + dx * c - dy * s, y + dx * s + dy * c);
    });
    // The points already hold the turn; this keeps the running total. The remainder of a negative
    // number is negative in C++, hence the added 360: from 0, a turn of -90 gives 270.
    m_nRotateAngle = ((m_nRotateAngle + angle) % 360 + 360) % 360;
}

void CFODrawShape::MirrorShape(BOOL horizontal)
{
    // The sums are taken before any point moves. With a box from 10 to 30 the sum is 40, so x 12
    // goes to 28 and the two edges change places, which leaves the box where it was.
    const CRect box = GetSnapRect();
    const int sumX = box.left + box.right;
    const int sumY = box.top + box.bottom;
    if (horizontal) {
        MapPoints([sumX](const CPoint& p) { return CPoint(sumX - p.x, p.y); });
        m_bMirrorHorz = !m_bMirrorHorz;
    } else {
        MapPoints([sumY](const CPoint& p) { return CPoint(p.x, sumY - p.y); });
        m_bMirrorVert = !m_bMirrorVert;
    }
}

CFOShapeGeometry CFODrawShape::CaptureGeometry() const
{
    CFOShapeGeometry geometry;
    geometry.points = m_points;
    geometry.position = m_rcPosition;
    geometry.rotateAngle = m_nRotateAngle;
    geometry.mirrorHorz = m_bMirrorHorz;
    geometry.mirrorVert = m_bMirrorVert;
    // The children are stored in port order, with no other key; RestoreGeometry pairs them by
    // index.
    for (int i = 0; i < GetPortsCount(); ++i) geometry.children.push_back(GetPortAt(i)->CaptureGeometry());
    return geometry;
}

void CFODrawShape::RestoreGeometry(const CFOShapeGeometry& geometry)
{
    m_points = geometry.points;
    m_rcPosition = geometry.position;
    m_nRotateAngle = geometry.rotateAngle;
    m_bMirrorHorz = geometry.mirrorHorz;
    m_bMirrorVert = geometry.mirrorVert;
    // If the number of ports has changed since the capture, only the pairs that exist on both
    // sides are restored. With three ports and two stored entries, the third port stays where it
    // is.
    const int children = std::min(GetPortsCount(), static_cast<int>(geometry.children.size()));
    for (int i = 0; i < children; ++i) GetPortAt(i)->RestoreGeometry(geometry.children[static_cast<std::size_t>(i)]);
    // Comes after the ports are back in place, as the links are laid out from here.
    UpdateComp();
}

void CFODrawShape::MapPoints(const std::function<CPoint(const CPoint&)>& map)
{
    if (m_points.empty()) {
        // A shape without an outline moves by its box.
        const CPoint a = map(m_rcPosition.TopLeft());
        const CPoint b = map(m_rcPosition.BottomRight());
        // A mirror or a turn can swap the corners: mirrored about a sum of 40, left 10 and right
        // 30 come back as 30 and 10, so the box is put in order again.
        m_rcPosition = CRect(a, b).Normalized();
    }
    for (CPoint& p : m_points) p = map(p);
    UpdateComp();
}

void CFODrawShape::OnLButtonDblClk(UINT /*flags*/, const CPoint& /*point*/) {}

void CFODrawShape::OnLButtonDown(UINT /*flags*/, const CPoint& /*point*/) {}

void CFODrawShape::OnLButtonUp(UINT /*flags*/, const CPoint& /*point*/) {}

BOOL CFODrawShape::PtInShape(const CPoint& point) const
{
    // Fewer than three points enclose no area. The box is tested instead, grown by 2 so that a
    // flat or very thin shape can still be hit.
    if (m_points.size() >= 3) {
        CFOArea area;
        area.AddPolygon(m_points.data(), GetPointCount());
        return area.PtInArea(point) ? TRUE : FALSE;
    }
    CRect box = GetSnapRect();
    box.InflateRect(2, 2);
    return box.PtInRect(point) ? TRUE : FALSE;
}

void CFODrawShape::OnDraw(CDC* dc)
{
    if (!IsVisible()) return;
    // The shadow is painted first so that the body covers the part of it that lies beneath.
    if (GetShadow()) {
        PrepareShadowDC(dc);
        OnDrawShadow(dc);
        ClearShadowDC(dc);
    }
    PrepareDC(dc);
    if (m_properties.IsFlat()) OnDrawFlat(dc);
    else OnDraw3d(dc);
    ClearDC(dc);
}

void CFODrawShape::OnDrawFlat(CDC* dc) { DrawBodyAndCaption(dc, false); }

void CFODrawShape::OnDraw3d(CDC* dc) { DrawBodyAndCaption(dc, true); }

void CFODrawShape::DrawBodyAndCaption(CDC* dc, bool raised)
{
    const CRect box = GetSnapRect();
    if (m_points.size() >= 3) FillPoly(dc, m_points.data(), GetPointCount(), m_crBk, m_crPattern, m_nBrushType);
    else dc->Rectangle(box);
    if (raised && box.Width() > 4 && box.Height() > 4) {
        // A raised edge: light along the top and left, dark along the others.
        dc->SaveDC();
        dc->SelectPen(RGB(255, 255, 255));
        dc->MoveTo({box.left + 1, box.bottom - 2});
        dc->LineTo({box.left + 1, box.top + 1});
        dc->LineTo({box.right - 2, box.top + 1});
        // Changing the pen leaves the current position at the top right corner, so the dark edge
        // carries on from where the light one ended.
        dc->SelectPen(RGB(128, 128, 128));
        dc->LineTo({box.right - 2, box.bottom - 2});
        dc->LineTo({box.left + 1, box.bottom - 2});
        dc->RestoreDC();
    }
    DrawCaption(dc, box, GetDrawFormatType());
}

CRect CFODrawShape::GetCaptionBox(CDC* /*dc*/) { return CRect(); }

void CFODrawShape::DrawCaption(CDC* dc, const CRect& rect, UINT format)
{
    if (m_bCaptionEditing || m_strCaption.IsEmpty()) return;
    if (!(format & DT_WORDBREAK)) {
        DrawText(dc, m_strCaption, rect, format);
        return;
    }
    // The lines CreateTextArray gives for the rectangle, which is what a
    // shape measures to make room for its caption.
    std::vector<CString> lines;
    CreateTextArray(dc, m_strCaption, rect, lines);
    CString broken;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (n > 0) broken += '\n';
        broken += lines[n];
    }
    // The lines are already broken, so the word break flag is taken out; otherwise the text could
    // be broken a second time at other places.
    DrawText(dc, broken, rect, format & ~static_cast<UINT>(DT_WORDBREAK));
}

void CFODrawShape::OnDrawShadow(CDC* dc)
{
    if (m_points.size() >= 3) FillShadowPoly(dc, m_points.data(), GetPointCount());
    else dc->Rectangle(GetSnapRect());
}

void CFODrawShape::PrepareDC(CDC* dc)
{
    // Saved here and restored in ClearDC. An override of either one has to keep the pair balanced,
    // or the pen, brush and font would leak into the next shape.
    dc->SaveDC();
    if (m_bNullPen) dc->SelectNullPen();
    else dc->SelectPen(m_crLine, m_nLineWidth);
    dc->SelectBrush(m_crBk, m_crPattern, static_cast<int>(m_nBrushType));
    dc->SelectFont(m_properties.GetFont());
    dc->SetTextColor(m_properties.GetFontColor());
}

void CFODrawShape::ClearDC(CDC* dc) { dc->RestoreDC(); }

void CFODrawShape::PrepareShadowDC(CDC* dc)
{
    dc->SaveDC();
    // Shifts the painter rather than the points, so OnDrawShadow can use the shape's own
    // coordinates.
    dc->GetPainter()->translate(kShadowOffset, kShadowOffset);
    dc->SelectNullPen();
    dc->SelectSolidBrush(m_crShadow);
}

void CFODrawShape::ClearShadowDC(CDC* dc) { dc->RestoreDC(); }

void CFODrawShape::OnDrawTrackCustom(CDC* dc)
{
    dc->SaveDC();
    dc->SelectPen(RGB(0, 0, 255), 1, PS_DASH);
    dc->SelectNullBrush();
    if (m_points.size() >= 2) dc->Polygon(m_points.data(), GetPointCount());
    else dc->Rectangle(GetSnapRect());
    dc->RestoreDC();
}

int CFODrawShape::CreateTextArray(CDC* dc, const CString& text, const CRect& box, std::vector<CString>& lines)
{
    lines.clear();
    if (text.IsEmpty()) return 0;
    const std::string& all = text.str();
    const int width = box.Normalized().Width();
    std::size_t start = 0;
    while (true) {
        // Line ends in the text are always kept: "a\n\nb" gives three lines with an empty one in
        // the middle, and a newline at the very end gives an empty last line.
        const std::size_t end = all.find('\n', start);
        std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The search stops at the newline, so text with CR LF line ends would otherwise carry the
        // CR into each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Single-line shapes and boxes without width are not wrapped, only split at newlines.
        if (!m_bMultiLine || width <= 0 || dc->GetTextExtent(line).cx <= width) {
            lines.emplace_back(line);
        } else {
            // Break the line where it gets wider than the box: after its
            // last space when it has one, else before the character that
            // does not fit, keeping at least one character per line.
            std::string current;
            for (std::size_t i = 0; i < line.size();) {
                // Moves by whole characters so that a break does not split a UTF-8 sequence. One
                // cut short at the end of the line is taken as far as it goes, since substr stops
                // at the end.
                const std::size_t length = static_cast<std::size_t>(Utf8Length(static_cast<unsigned char>(line[i])));
                const std::string next = current + line.substr(i, length);
                if (!current.empty() && dc->GetTextExtent(next).cx > width) {
                    // If seven characters of equal width fit, "one two six" overflows at the
                    // second space: "one" is stored and "two " carried on, which then grows to
                    // "two six". A word without spaces, "abcdefghij", gives "abcdefg" and "hij". A
                    // space at index 0 is passed over, as breaking there would store an empty
                    // line.
                    const std::size_t space = current.rfind(' ');
                    if (space != std::string::npos && space > 0) {
                        lines.emplace_back(current.substr(0, space));
                        current = current.substr(space + 1) + line.substr(i, length);
                    } else {
                        lines.emplace_back(current);
                        current = line.substr(i, length);
                    }
                } else {
                    current = next;
                }
                i += length;
            }
            // Stores what is left after the last break, which the loop itself does not do.
            lines.emplace_back(current);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return static_cast<int>(lines.size());
}

UINT CFODrawShape::GetDrawFormatType() const
{
    UINT format = m_bMultiLine ? DT_WORDBREAK : DT_SINGLELINE;
    // Left needs no flag, because DT_LEFT is zero.
    if (m_nTextHorz == FO_TEXT_CENTER) format |= DT_CENTER;
    else if (m_nTextHorz == FO_TEXT_RIGHT) format |= DT_RIGHT;
    // DrawText heeds DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so the vertical
    // setting is left out for wrapped text.
    if (!m_bMultiLine) {
        if (m_nTextVert == FO_TEXT_VCENTER) format |= DT_VCENTER;
        else if (m_nTextVert == FO_TEXT_BOTTOM) format |= DT_BOTTOM;
    }
    return format;
}

void CFODrawShape::DrawText(CDC* dc, const CString& text, const CRect& rect, UINT format)
{
    dc->DrawText(text, rect, format);
}

void CFODrawShape::FillPoly(CDC* dc, const CPoint* points, int count, COLORREF fill, COLORREF pattern, UINT brushType)
{
    // The inner save brings back the brush chosen by PrepareDC once the polygon is filled.
    dc->SaveDC();
    dc->SelectBrush(fill, pattern, static_cast<int>(brushType));
    dc->Polygon(points, count);
    dc->RestoreDC();
}

void CFODrawShape::FillBezier(CDC* dc, const CPoint* points, int count, COLORREF fill, COLORREF pattern,
                              UINT brushType)
{
    dc->SaveDC();
    dc->SelectBrush(fill, pattern, static_cast<int>(brushType));
    dc->PolyBezier(points, count, true);
    dc->RestoreDC();
}

// Sets no brush of its own: it paints with the shadow brush and null pen that PrepareShadowDC
// selected.
void CFODrawShape::FillShadowPoly(CDC* dc, const CPoint* points, int count) { dc->Polygon(points, count); }

void CFODrawShape::FillShadowBezier(CDC* dc, const CPoint* points, int count) { dc->PolyBezier(points, count, true); }

void CFODrawShape::Serialize(CArchive& ar)
{
    // Both branches must name the fields in the same order, as the record has no field tags. The
    // casts fix the width of each number in the file, whatever type the member has.
    if (ar.IsStoring()) {
        ar << kShapeVersion << static_cast<DWORD>(m_nType) << m_strName << m_strCaption;
        ar << static_cast<std::int32_t>(m_rcPosition.left) << static_cast<std::int32_t>(m_rcPosition.top)
           << static_cast<std::int32_t>(m_rcPosition.right) << static_cast<std::int32_t>(m_rcPosition.bottom);
        ar << static_cast<std::int32_t>(m_points.size());
        for (const CPoint& p : m_points) ar << static_cast<std::int32_t>(p.x) << static_cast<std::int32_t>(p.y);
        ar << m_bPolyObject << m_bVisible << m_bShadow << m_bMultiLine << m_bNullPen;
        ar << static_cast<DWORD>(m_crBk) << static_cast<DWORD>(m_crPattern) << static_cast<DWORD>(m_crLine)
           << static_cast<DWORD>(m_crShadow) << static_cast<DWORD>(m_nBrushType)
           << static_cast<std::int32_t>(m_nLineWidth);
        ar << static_cast<std::int32_t>(m_nTextHorz) << static_cast<std::int32_t>(m_nTextVert);
        m_properties.Serialize(ar);
        ar << static_cast<std::int32_t>(m_nRotateAngle) << m_bMirrorHorz << m_bMirrorVert;
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    // Tested before anything else is read, because the layout of the remaining fields depends on
    // it.
    if (version < 1 || version > kShapeVersion)
        throw CArchiveException(CArchiveException::badSchema, "unknown shape record version");
    DWORD type = 0;
    CString name;
    CString caption;
    ar >> type >> name >> caption;
    m_nType = type;
    SetNameAndCaption(name, caption);
    std::int32_t l = 0, t = 0, r = 0, b = 0;
    ar >> l >> t >> r >> b;
    m_rcPosition = CRect(l, t, r, b);
    CheckOutlineRect(m_rcPosition);
    std::int32_t count = 0;
    ar >> count;
    // A stored point takes 8 bytes, two 32-bit coordinates. The check has to come before the
    // assign, which reserves memory according to the count.
    ar.CheckCount(count, 8);
    m_points.assign(static_cast<std::size_t>(count), CPoint());
    for (CPoint& p : m_points) {
        std::int32_t x = 0, y = 0;
        ar >> x >> y;
        p = CPoint(x, y);
        CheckOutlinePoint(p);
    }
    ar >> m_bPolyObject >> m_bVisible >> m_bShadow >> m_bMultiLine >> m_bNullPen;
    // Read into variables of the stored width first, then copied to the members, whose types may
    // differ.
    DWORD bk = 0, pattern = 0, line = 0, shadow = 0, brush = 0;
    std::int32_t lineWidth = 0, horz = 0, vert = 0, angle = 0;
    ar >> bk >> pattern >> line >> shadow >> brush >> lineWidth >> horz >> vert;
    m_crBk = bk;
    m_crPattern = pattern;
    m_crLine = line;
    m_crShadow = shadow;
    m_nBrushType = brush;
    // A pen wider than a page is damage (the shape's reach grows with it).
    CheckOutlineLength(std::max(0, lineWidth), kMaxPageSide);
    m_nLineWidth = lineWidth;
    m_nTextHorz = horz;
    m_nTextVert = vert;
    m_properties.Serialize(ar);
    ar >> angle >> m_bMirrorHorz >> m_bMirrorVert;
    m_nRotateAngle = angle;
}

BOOL CFODrawShape::SaveDocument(const CString& path)
{
    // Serialize is virtual, so a derived shape writes its own data as well, such as the ports of a
    // CFODrawPortsShape.
    return SaveArchiveFile(path, [this](CArchive& ar) { Serialize(ar); }) ? TRUE : FALSE;
}

BOOL CFODrawShape::OpenDocument(const CString& path)
{
    return LoadArchiveFile(path, [this](CArchive& ar) { Serialize(ar); }) ? TRUE : FALSE;
}
