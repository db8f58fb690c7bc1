/*
 * Draws a process value as a bar in a column, and copies, saves and configures the shape that does
 * so. Each drawing first reads the bound item into m_dValue, clamps it to the range, and then
 * paints column, scale, numbers and bar in that order. BarTop turns the value into a pixel row and
 * serves both the drawing and DrawnState, so the two agree on where the bar ends. The range, flags
 * and item ID are public and are set by the configuration dialog or by loading.
 */
#include "dcs/ui/LevelInstrumentShape.h"

#include "dcs/BaseComponent.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/DCSShapeFactory.h"
#include "dcs/ui/LevelInstrumentConfgDlg.h"
#include "platform/afx/Archive.h"
#include "platform/diagramkit/ArchiveFile.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "processdata/ProcessDataItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CLevelInstrumentShape, CFODrawPortsShape, 0 | VERSIONABLE_SCHEMA)

namespace {

constexpr COLORREF kColumn = 0x808080;
constexpr COLORREF kBar = 0x00FF00;
constexpr int kScaleOffset = 5;
constexpr int kTickEnd = 15;
constexpr int kNumberLift = 10;
// Room the scale numbers take right of the box and above it.
constexpr int kNumberWidth = 60;

const DCSShapeRegistration kLevelInstrumentRegistration(
    {kDCSLevelInstrumentType,
     []() -> std::unique_ptr<CFODrawShape> { return std::make_unique<CLevelInstrumentShape>(); }, "液位指示", nullptr});

} // namespace

CLevelInstrumentShape::CLevelInstrumentShape()
{
    SetType(kDCSLevelInstrumentType);
    SetFlat(TRUE);
}

std::unique_ptr<CFODrawShape> CLevelInstrumentShape::Copy() const
{
    // The copy constructor also takes the source's page key, alarm states and lamps, so they are
    // overwritten afterwards.
    auto copy = std::make_unique<CLevelInstrumentShape>(*this);
    copy->m_nPageKey = CHaldrinState::GetActiveFormViewId();
    copy->m_nAlarmState = 0;
    copy->m_nWarningState = 0;
    copy->m_nAlarmLamp = kLampOff;
    copy->m_nWarningLamp = kLampOff;
    return copy;
}

void CLevelInstrumentShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    CBaseComponentWithAlarm::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dValue << m_dMax << m_dMin << m_dwDataItemID << std::int32_t{m_bShowScale}
           << std::int32_t{m_bShowValues} << m_strTag;
        return;
    }
    // The fields are read into locals first, so an archive that ends early throws before one of
    // them is changed. The two base parts have been read by then, which is why OpenDocument works
    // on a whole copy.
    double value = 0.0;
    double maximum = 0.0;
    double minimum = 0.0;
    DWORD id = 0;
    std::int32_t showScale = 0;
    std::int32_t showValues = 0;
    CString tag;
    ar >> value >> maximum >> minimum >> id >> showScale >> showValues >> tag;
    m_dValue = value;
    m_dMax = maximum;
    m_dMin = minimum;
    m_dwDataItemID = id;
    m_bShowScale = showScale;
    m_bShowValues = showValues;
    m_strTag = std::move(tag);
}

BOOL CLevelInstrumentShape::OpenDocument(const CString& path)
{
    // Reading goes into a copy that replaces this shape only on success, so a failed load also
    // leaves the base parts alone.
    CLevelInstrumentShape read(*this);
    if (!LoadArchiveFile(path, [&read](CArchive& ar) { read.Serialize(ar); }))
        return FALSE;
    *this = read;
    return TRUE;
}

CRect CLevelInstrumentShape::GetMaxRect() const
{
    CRect box = CFODrawPortsShape::GetMaxRect();
    if (m_bShowScale || m_bShowValues) {
        box.right += kNumberWidth;
        box.top -= kNumberLift;
    }
    return box;
}

void CLevelInstrumentShape::OnDrawFlat(CDC* dc)
{
    CFODrawPortsShape::OnDrawFlat(dc);
    DrawColumn(dc);
}

void CLevelInstrumentShape::OnDraw3d(CDC* dc)
{
    CFODrawPortsShape::OnDraw3d(dc);
    DrawColumn(dc);
}

void CLevelInstrumentShape::Unbind()
{
    m_dwDataItemID = 0;
    // The unbound value is clamped like a read one, so the bar stays inside the column even when
    // the range does not contain that value.
    m_dValue = std::max(std::min(CBaseComponent::kUnboundValue, m_dMax), m_dMin);
}

// A height of 200 still gives 2 divisions; 201 gives 5.
int CLevelInstrumentShape::DivisionsFor(int height) { return height > 200 ? 5 : 2; }

int CLevelInstrumentShape::BarTop(int top, int bottom) const
{
    const double range = m_dMax - m_dMin;
    // Guards the division below; written as a negation, it also catches a range that is not a
    // number.
    if (!(range > 0.0))
        return bottom;
    const double height = bottom - top;
    // Rows grow downward, so the height is subtracted from the bottom. In a column from 100 to 300
    // with range 0 to 100, a value of 25 gives 300 - 25 * 200 / 100 = 250.
    return static_cast<int>(std::lround(bottom - (m_dValue - m_dMin) * height / range));
}

void CLevelInstrumentShape::ReadValue()
{
    CProcessDataItem* item = FindBoundItem(m_dwDataItemID);
    m_dValue = std::max(std::min(item ? item->GetData() : CBaseComponent::kUnboundValue, m_dMax), m_dMin);
}

CDrawnState CLevelInstrumentShape::DrawnState() const
{
    const CRect box = GetSnapRect();
    CDrawnState state;
    // The bar's row is recorded, not the value, so changes too small to move the bar by a pixel
    // give the same state.
    state << BarTop(box.top, box.bottom) << m_bShowScale << m_bShowValues << m_dMin << m_dMax;
    return state;
}

void CLevelInstrumentShape::DrawColumn(CDC* dc)
{
    ReadValue();
    const CRect box = GetSnapRect();
    const int height = box.Height();
    dc->FillSolidRect(box, kColumn);
    const int divisions = DivisionsFor(height);
    const int step = height / divisions;
    dc->SaveDC();
    dc->SelectPen(0x000000);
    if (m_bShowScale) {
        const int x = box.right + kScaleOffset;
        dc->MoveTo(CPoint(x, box.top));
        dc->LineTo(CPoint(x, box.bottom));
        // The bound is inclusive because both ends get a tick: a column 250 high has 5 divisions,
        // a step of 50 and 6 ticks.
        for (int i = 0; i <= divisions; ++i) {
            dc->MoveTo(CPoint(x, box.top + i * step));
            dc->LineTo(CPoint(box.right + kTickEnd, box.top + i * step));
        }
    }
    if (m_bShowValues) {
        const auto number = [&](double value, int y) {
            CString text;
            text.Format("%.1f", value);
            // A number longer than its room shows where it is cut.
            dc->DrawText(text, CRect(box.right + kTickEnd, y, box.right + kTickEnd + kNumberWidth, y + 2 * kNumberLift),
                         DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
        };
        // Each number's room starts kNumberLift above its row and is twice that high, so the row
        // runs through its middle.
        number(m_dMax, box.top - kNumberLift);
        number(m_dMin, box.bottom - kNumberLift);
        // The end values are already drawn, so only inner divisions remain. With height 250 and
        // range 0 to 100, i = 1 puts 20.0 at 50 pixels above the bottom.
        for (int i = 1; i < divisions; ++i)
            number(m_dMin + (m_dMax - m_dMin) * i / divisions, box.bottom - i * step - kNumberLift);
    }
    dc->RestoreDC();
    const int barTop = BarTop(box.top, box.bottom);
    // At the minimum the bar's top equals the bottom, and only the grey column shows.
    if (barTop < box.bottom)
        dc->FillSolidRect(CRect(box.left, barTop, box.right, box.bottom), kBar);
}

void CLevelInstrumentShape::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    if (flags == MK_LBUTTON)
        return;
    CLevelInstrumentConfgDlg dialog(QPoint(point.x, point.y), this);
    dialog.DoModal();
    Invalidate();
}
