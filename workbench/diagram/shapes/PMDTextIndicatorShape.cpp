/*
 * Shows a data item's value between a prefix and a unit. Step builds the line with TextNow and
 * stores it, DrawnState reports it and OnDraw3d paints it over the base drawing; before the first
 * step, GetShownText builds it on the spot. The shape holds the item's ID, not a pointer, and
 * looks the item up again for each new text.
 */
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"

#include "platform/afx/Archive.h"
#include "platform/diagramkit/FOShownNumber.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "workbench/VelmoraProject.h"
#include "workbench/diagram/shapes/PMDTextIndicatorConfigDlg.h"
#include "workbench/diagram/shapes/TextShapeDrawing.h"

#include <cstdint>

IMPLEMENT_SERIAL(CPMDTextIndicatorShape, CFOStaticShape, VERSIONABLE_SCHEMA | 0)

namespace {

// The shown value of the item, or empty when it cannot be reached.
CString LiveValueText(int dataItemID)
{
    CVelmoraProject* project = GetCurrentProject();
    CProcessHoldane* center = project ? project->GetHoldane() : nullptr;
    CProcessDataItem* item = center ? center->GetProcessDataItemByID(static_cast<DWORD>(dataItemID)) : nullptr;
    // A missing item gives an empty text instead of a number, so it cannot be mistaken for a
    // reading of zero.
    return item ? FOFixedText(item->GetData(), 4) : CString();
}

} // namespace

CPMDTextIndicatorShape::CPMDTextIndicatorShape()
{
    SetType(kShapeType);
    SetPolyObject(TRUE);
    // The live text is painted by the 3-D drawing.
    SetFlat(FALSE);
}

CPMDTextIndicatorShape::CPMDTextIndicatorShape(const CPMDTextIndicatorShape& source)
    : CFOStaticShape(source), CPMDItemBinder(source), CFOLiveShape(source), m_dataItemID(source.m_dataItemID),
      m_prefix(source.m_prefix), m_unit(source.m_unit)
{
    SetPolyObject(TRUE);
}

std::unique_ptr<CFODrawShape> CPMDTextIndicatorShape::Copy() const
{
    return std::make_unique<CPMDTextIndicatorShape>(*this);
}

CString CPMDTextIndicatorShape::GetShownText() const { return HasStepped() ? m_shownText : TextNow(); }

// Prefix "T", value text "21.5" and unit "C" give "T: 21.5 C". The separators stay when the value
// is empty, which leaves two spaces between the colon and the unit.
CString CPMDTextIndicatorShape::TextNow() const { return m_prefix + ": " + LiveValueText(m_dataItemID) + " " + m_unit; }

void CPMDTextIndicatorShape::Step() { m_shownText = TextNow(); }

CDrawnState CPMDTextIndicatorShape::DrawnState() const
{
    CDrawnState state;
    // The state holds the finished text, so a change of value too small to alter the shown digits
    // leaves it the same.
    state << m_shownText;
    return state;
}

void CPMDTextIndicatorShape::Serialize(CArchive& ar)
{
    CFOStaticShape::Serialize(ar);
    if (ar.IsStoring()) {
        // The cast fixes the stored width of the ID at 32 bits; the reading below has to keep the
        // same type and order.
        ar << static_cast<std::int32_t>(m_dataItemID) << m_prefix << m_unit;
        return;
    }
    std::int32_t id = 0;
    CString prefix;
    CString unit;
    ar >> id >> prefix >> unit;
    m_dataItemID = id;
    m_prefix = prefix;
    m_unit = unit;
}

void CPMDTextIndicatorShape::OnLButtonDblClk(UINT /*flags*/, const CPoint& /*point*/)
{
    CPMDTextIndicatorConfigDlg dialog;
    dialog.SetShape(this);
    dialog.exec();
}

void CPMDTextIndicatorShape::OnDraw3d(CDC* dc)
{
    CFOStaticShape::OnDraw3d(dc);
    DrawTextOverOutline(*this, dc, GetShownText());
}
