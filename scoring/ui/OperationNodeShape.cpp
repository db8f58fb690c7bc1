#include "scoring/ui/OperationNodeShape.h"

#include "platform/afx/StoredRecordCopy.h"
#include "platform/diagramkit/FOArea.h"
#include "platform/diagramkit/FODataModel.h"
#include "scoring/OperationBaseModule.h"
#include "scoring/ui/OperationLinkShape.h"
#include "scoring/ui/OperationPortShape.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The caption font: 10 points, and the least it gives way to.
constexpr int kCaptionHeightPixels = 13;
constexpr int kSmallestCaptionHeight = 6;
// A node whose text wraps widens for its text's widest line up to this width
// of text, which a step drawn at the usual size holds.
constexpr int kLeastWrappingWidth = 100;
// The least room above and below a node's one line of text.
constexpr int kOneLineMargin = 2;

// The points mapped from one box onto another.
std::vector<CPoint> Scaled(std::vector<CPoint> points, const CRect& from, const CRect& to)
{
    const double sx = static_cast<double>(to.Width()) / std::max(1, from.Width());
    const double sy = static_cast<double>(to.Height()) / std::max(1, from.Height());
    for (CPoint& point : points)
        point = {to.left + static_cast<int>(std::lround((point.x - from.left) * sx)),
                 to.top + static_cast<int>(std::lround((point.y - from.top) * sy))};
    return points;
}

CFont CaptionFont()
{
    CFont font;
    font.m_nHeight = kCaptionHeightPixels;
    return font;
}

} // namespace

COperationNodeShape::COperationNodeShape(UINT type, std::unique_ptr<COperationBaseModule> module, bool flat)
    : m_module(std::move(module))
{
    SetType(type);
    SetFlat(flat);
    SetShadow(!flat);
}

COperationNodeShape::COperationNodeShape(const COperationNodeShape& source,
                                         std::unique_ptr<COperationBaseModule> module)
    : CFODrawPortsShape(source), m_module(std::move(module))
{
    CopyStoredRecord(*source.m_module, *m_module);
    SyncPortList();
}

COperationNodeShape::~COperationNodeShape() = default;

BOOL COperationNodeShape::Create(CRect& rect, const CString& caption)
{
    SetPointArray(Outline(rect.Normalized()));
    if (!CFODrawPortsShape::Create(rect, caption))
        return FALSE;
    for (const OperationPortPlace& place : PortPlaces())
        CreatePortWithClass(std::make_unique<COperationPortShape>(place.direction, place.index), place.x, place.y);
    SyncPortList();
    UpdateComp();
    return TRUE;
}

void COperationNodeShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    m_module->Serialize(ar);
}

void COperationNodeShape::SyncPortList()
{
    COperationPortList& ports = m_module->Ports();
    ports.Clear();
    for (int i = 0; i < GetPortsCount(); ++i) {
        const auto* port = dynamic_cast<const COperationPortShape*>(GetPortAt(i));
        // A port of another kind (only a damaged file holds one) takes a
        // place no module has, so that a run start names it.
        const std::size_t position = port ? ports.AddPort(port->GetDirection(), port->GetIndex()) : ports.AddPort(-1, -1);
        for (CFOLinkShape* link : GetPortAt(i)->GetLinks()) {
            if (auto* operationLink = dynamic_cast<COperationLinkShape*>(link))
                ports.AttachLink(position, operationLink->GetLink());
        }
    }
}

bool COperationNodeShape::InitModuleConnections()
{
    return m_module->InitConnections();
}

void COperationNodeShape::OnLButtonDblClk(UINT, const CPoint&)
{
    if (!IsConfigurable() || !m_module->DoConfig())
        return;
    // Growing only enlarges the box: redrawing the grown box covers the old.
    GrowToCaption();
    Invalidate();
}

void COperationNodeShape::GrowToCaption()
{
    const CString text = CaptionText();
    if (text.IsEmpty())
        return;
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    CDC dc(&painter);
    dc.SelectFont(CaptionFont());
    const CRect box = GetSnapRect();
    const CRect grown = WrapsCaption() ? BoxForWrappedCaption(dc, text) : BoxForOneLineCaption(dc, text);
    if (grown != box)
        ScaleShape(box, grown);
}

CRect COperationNodeShape::BoxForWrappedCaption(CDC& dc, const CString& text) const
{
    const CRect box = GetSnapRect();
    const CPoint origin = CaptionOrigin(&dc, text, box);
    const CSize inset(origin.x - box.left, origin.y - box.top);
    const int widest = dc.GetTextExtentIn(text, kLeastWrappingWidth, 0).cx;
    const int width = std::max(box.Width() - 2 * inset.cx, std::min(widest, kLeastWrappingWidth));
    const CSize wrapped = dc.GetTextExtentIn(text, width, DT_WORDBREAK);
    return {box.left, box.top, std::max(box.right, box.left + wrapped.cx + 2 * inset.cx),
            std::max(box.bottom, origin.y + wrapped.cy + inset.cy)};
}

CRect COperationNodeShape::BoxForOneLineCaption(CDC& dc, const CString& text) const
{
    const CRect box = GetSnapRect();
    const CSize extent = dc.GetTextExtent(text);
    const std::vector<CPoint> outline = GetPointArray();
    const int height = std::max(box.Height(), extent.cy + 2 * kOneLineMargin);
    // Wider one unit at a time, the outline scaled with the box as growing
    // scales it, until the line ends inside it as far from the right as it
    // starts from the left.
    const int widest = box.Width() + 2 * extent.cx + 4 * kOneLineMargin + 20;
    for (int width = box.Width();; ++width) {
        const CRect grown(box.left, box.top, box.left + width, box.top + height);
        const CPoint origin = CaptionOrigin(&dc, text, grown);
        const CRect line(origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy);
        if (width >= widest || TextEndInPolygon(Scaled(outline, box, grown), line, origin.x - grown.left))
            return grown;
    }
}

CString COperationNodeShape::CaptionText() const
{
    return {};
}

CPoint COperationNodeShape::CaptionOrigin(CDC* dc, const CString& text, const CRect& box) const
{
    const int textHeight = dc->GetTextExtent(text.IsEmpty() ? CString("A") : text).cy;
    return {box.left + box.Width() / 13, box.top + box.Height() / 2 - textHeight / 2};
}

void COperationNodeShape::DrawBody(CDC* dc)
{
    FillPoly(dc, GetPoints(), GetPointCount(), FillColour(), GetPatternColor(), GetBrushType());
}

COLORREF COperationNodeShape::FillColour() const
{
    return GetBkColor();
}

void COperationNodeShape::DrawCaption(CDC* dc)
{
    const CString text = CaptionText();
    if (text.IsEmpty())
        return;
    const CFont previous = dc->SelectFont(CaptionFont());
    if (KeepsCaptionInOutline()) {
        // A node too small for the caption's size (a gate at its default
        // box among them) gets a smaller font that ends inside it.
        const std::vector<CPoint> outline = GetPointArray();
        dc->ShrinkFontToFit(kSmallestCaptionHeight, [&] {
            const CPoint start = CaptionOrigin(dc, text, GetSnapRect());
            const CSize extent = dc->GetTextExtent(text);
            return TextEndInPolygon(outline, CRect(start.x, start.y, start.x + extent.cx, start.y + extent.cy));
        });
    }
    const CPoint origin = CaptionOrigin(dc, text, GetSnapRect());
    const CRect box = GetSnapRect();
    const int right = WrapsCaption() ? box.right - (origin.x - box.left) : box.right;
    DrawText(dc, text, {origin.x, origin.y, std::max(origin.x, right), std::max(origin.y, box.bottom)},
             WrapsCaption() ? DT_WORDBREAK : 0);
    dc->SelectFont(previous);
}

void COperationNodeShape::OnDraw3d(CDC* dc)
{
    DrawBody(dc);
    DrawCaption(dc);
}

void COperationNodeShape::OnDrawFlat(CDC* dc)
{
    DrawBody(dc);
    DrawCaption(dc);
}
