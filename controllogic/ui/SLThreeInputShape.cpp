/*
 * Draws the block from one flat point array and a Look fixed at construction. Create fills the
 * array through Outline; GeometryUpdated derives the area from it, and the fill, shadow, label and
 * sketch code index it by position. A change to the points in Outline must therefore be matched in
 * kPolygonSizes, kTrianglePoint and kOutlinePoints. Derived classes supply their own page for the
 * property sheet.
 */
#include "controllogic/ui/SLThreeInputShape.h"

#include "controllogic/SLBaseXGModule.h"
#include "controllogic/ui/SLBasicPropConPage.h"
#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FOArea.h"
#include "platform/propertygrid/PropertySheet.h"

#include <algorithm>
#include <array>

IMPLEMENT_DYNAMIC(CSLThreeInputShape, CSLBaseShape)

namespace {

// The four polygons of the outline: point counts in order.
constexpr std::array<int, 4> kPolygonSizes{4, 4, 4, 3};
// The sum of kPolygonSizes, 4 + 4 + 4 + 3, and so the index of the first sketch point.
constexpr int kOutlinePoints = 15;
// The triangle's three points end the outline.
constexpr int kTrianglePoint = 12;
// A label never gets smaller than this (pixels).
constexpr int kSmallestLabelHeight = 6;

// Points in logical units (1/96 inch).
int PixelHeight(int points) { return (points * 96 + 36) / 72; }

} // namespace

CSLThreeInputShape::CSLThreeInputShape(UINT type, const Look& look) : CSLBaseShape(type), m_look(look) {}

std::vector<CPoint> CSLThreeInputShape::Outline(const CRect& box, std::span<const SketchLine> sketch)
{
    const int l = box.left;
    const int t = box.top;
    const int w = box.Width();
    const int h = box.Height();
    const int b = t + h;
    // Columns are thirteenths of the width in integer arithmetic: a box 130 wide at left 0 has its
    // cells from 30 to 50 and the triangle's tip at 120.
    const int x3 = l + 3 * w / 13;
    const int x5 = l + 5 * w / 13;
    std::vector<CPoint> points;
    // Each cell's bottom uses the same expression as the next one's top, so rounding opens no gap:
    // a height of 100 gives 0 to 33, 33 to 66 and 66 to 100.
    for (const auto& [top, bottom] : {std::pair{t, t + h / 3}, std::pair{t + h / 3, t + 2 * h / 3}, std::pair{t + 2 * h / 3, b}}) {
        points.insert(points.end(), {{x3, top}, {x5, top}, {x5, bottom}, {x3, bottom}});
    }
    points.insert(points.end(), {{x5, t}, {l + 12 * w / 13, t + h / 2}, {x5, b}});
    for (const SketchLine& line : sketch) {
        // Multiplying before dividing keeps the fraction: 1/2 of a width of 130 gives 65, while
        // 1/2 taken first would be 0. The denominators must not be zero.
        for (const SketchPoint& p : line) points.emplace_back(l + w * p.xn / p.xd, t + h * p.yn / p.yd);
    }
    return points;
}

BOOL CSLThreeInputShape::Create(CRect& rect, const CString& caption)
{
    // Normalizing turns swapped edges round, so Outline gets a width and height that aren't
    // negative and the cells stay on the left.
    SetPointArray(Outline(rect.Normalized(), m_look.sketch));
    return CSLBaseShape::Create(rect, caption);
}

void CSLThreeInputShape::GeometryUpdated(CFOArea* area)
{
    if (area == nullptr || GetPointCount() == 0) return;
    // Starting at the first point, not at an empty rectangle, keeps the origin out of the bounds.
    // The loop covers sketch points too, so one outside the outline would widen them.
    CRect bounds(GetPoints()[0], GetPoints()[0]);
    for (const CPoint& p : GetPointArray()) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    const CPoint corners[] = {bounds.TopLeft(), {bounds.right, bounds.top}, bounds.BottomRight(), {bounds.left, bounds.bottom}};
    area->Clear();
    // The area is the whole rectangle, so the empty corners beside the triangle belong to it as
    // well.
    area->AddPolygon(corners, 4);
    SetPosition(area->GetBoundingRect());
}

void CSLThreeInputShape::FillOutline(CDC* dc)
{
    const CPoint* points = GetPoints();
    for (const int count : kPolygonSizes) {
        // Stops before a polygon the array can't fill, so a shape with no points draws nothing and
        // no read goes past the end.
        if (points + count > GetPoints() + GetPointCount()) return;
        FillPoly(dc, points, count, GetBkColor(), GetPatternColor(), GetBrushType());
        points += count;
    }
}

void CSLThreeInputShape::OnDrawFlat(CDC* dc)
{
    CSLBaseShape::OnDrawFlat(dc);
    FillOutline(dc);
}

void CSLThreeInputShape::OnDraw3d(CDC* dc)
{
    // Calls this base directly, not CSLBaseShape as OnDrawFlat does. The order below matters: the
    // pen must be selected before the outline is drawn, and the symbol comes last because the fill
    // would cover it.
    CSLBlockShape<CFODrawPortsShape>::OnDraw3d(dc);
    if (m_look.statePens) SelectStatePen(dc, *GetModule());
    FillOutline(dc);
    DrawSymbol(dc);
}

void CSLThreeInputShape::OnDrawShadow(CDC* dc)
{
    const CPoint* points = GetPoints();
    for (const int count : kPolygonSizes) {
        if (points + count > GetPoints() + GetPointCount()) return;
        FillShadowPoly(dc, points, count);
        points += count;
    }
}

void CSLThreeInputShape::DrawSymbol(CDC* dc)
{
    if (m_look.sketch.empty()) DrawLabel(dc);
    else DrawSketch(dc);
}

void CSLThreeInputShape::DrawCaption(CDC*, const CRect&, UINT) {}

void CSLThreeInputShape::DrawSketch(CDC* dc)
{
    // Sketch points follow the outline in the order of m_look.sketch, so the lengths of its lines
    // are enough to split them up again.
    const CPoint* points = GetPoints() + kOutlinePoints;
    const CPoint* end = GetPoints() + GetPointCount();
    for (const SketchLine& line : m_look.sketch) {
        const auto count = static_cast<int>(line.size());
        if (points + count > end) return;
        dc->Polyline(points, count);
        points += count;
    }
}

std::vector<CRect> CSLThreeInputShape::LabelLines(CDC* dc) const
{
    const CRect box = GetSnapRect();
    // A box at left 10 with width 130 and labelAt 0.5 puts the label at 75.
    const int left = box.left + static_cast<int>(box.Width() * m_look.labelAt);
    const CSize label = dc->GetTextExtent(m_look.label);
    if (m_look.lowerLabel == nullptr) {
        const int top = static_cast<int>(box.top + box.Height() / 2.0 - label.cy / 2.0);
        return {CRect(left, top, left + label.cx, top + label.cy)};
    }
    const int top = box.top + box.Height() / 3;
    const CSize lower = dc->GetTextExtent(m_look.lowerLabel);
    // One unit is left free between the lines: in a box from 0 to 90 with a label 13 high, the
    // upper line starts at 30 and the lower at 44.
    const int lowerTop = top + label.cy + 1;
    return {CRect(left, top, left + label.cx, top + label.cy), CRect(left, lowerTop, left + lower.cx, lowerTop + lower.cy)};
}

void CSLThreeInputShape::DrawLabel(CDC* dc)
{
    const CRect box = GetSnapRect();
    // Paired with RestoreDC at the end, which gives the caller's font back; a return in between
    // would leave the label's font selected.
    dc->SaveDC();
    CFont font;
    font.m_strFaceName = "宋体";
    // Ten points become 13 pixels: (10 * 96 + 36) / 72, where the 36 rounds to the nearest.
    font.m_nHeight = PixelHeight(m_look.pointSize);
    font.m_bUnderline = m_look.lowerLabel != nullptr;
    dc->SelectFont(font);
    // Where the triangle is too small for the label's size (a block at its
    // default box among them), the label takes a smaller font that ends
    // inside it.
    const std::vector<CPoint> triangle(GetPoints() + kTrianglePoint, GetPoints() + kOutlinePoints);
    // The test measures the lines through dc at each call, so it judges the font selected at that
    // moment and not the one chosen above.
    dc->ShrinkFontToFit(kSmallestLabelHeight, [&] {
        const std::vector<CRect> lines = LabelLines(dc);
        return std::all_of(lines.begin(), lines.end(), [&](const CRect& line) { return TextEndInPolygon(triangle, line); });
    });
    const std::vector<CRect> lines = LabelLines(dc);
    const CString label(m_look.label);
    if (m_look.lowerLabel == nullptr) {
        DrawText(dc, label, CRect(lines[0].left, lines[0].top, box.right, box.bottom), DT_LEFT);
    } else {
        dc->DrawText(label, CRect(lines[0].left, lines[0].top, box.right, box.bottom), DT_LEFT);
        // Starts from the font now in dc, not from the local one, so the lower label keeps the
        // size the fitting arrived at and loses only the underline.
        font = dc->GetFont();
        font.m_bUnderline = false;
        dc->SelectFont(font);
        dc->DrawText(m_look.lowerLabel, CRect(lines[1].left, lines[1].top, box.right, box.bottom), DT_LEFT);
    }
    dc->RestoreDC();
}

bool CSLThreeInputShape::ConfigWendrelModuleProperty()
{
    CPropertySheet sheet("属性", GetParentWnd());
    // Declared outside the if because the sheet is given a raw pointer: the page has to live until
    // DoModal returns.
    std::unique_ptr<CSLBasicPropConPage> inputs;
    // For a module not derived from CSLBaseXGModule the cast gives null, and the sheet opens with
    // the block's own page alone.
    if (auto* module = dynamic_cast<CSLBaseXGModule*>(GetModule())) {
        inputs = std::make_unique<CSLBasicPropConPage>(*module, GetType());
        sheet.AddPage(inputs.get());
    }
    const std::unique_ptr<CPropertyPage> own = MakeOwnPage();
    sheet.AddPage(own.get());
    return sheet.DoModal() == IDOK;
}
