/*
 * Shows the value of a process data item on a DCS page, converted to the display unit, with tag,
 * unit and alarm lamps over the plate picture. Step refreshes the value and the page name and then
 * runs the alarms; drawing refreshes the value too but leaves the alarms alone. RefreshValue also
 * feeds the faceplate, whose pointer is set only while OnLButtonDblClk runs it. Drawing first
 * searches for the largest text size that fits beside the lamps, then places value and unit from
 * the right.
 */
#include "dcs/ui/DataInstrumentShape.h"

#include "dcs/BaseComponent.h"
#include "dcs/DCSAlarmRecord.h"
#include "dcs/DCSUnits.h"
#include "dcs/HaldrinState.h"
#include "dcs/UINameManager.h"
#include "dcs/ui/AlarmLampDrawing.h"
#include "dcs/ui/DCSShapeFactory.h"
#include "dcs/ui/DCSShapeFont.h"
#include "dcs/ui/DataInstrumentConfgDlg.h"
#include "dcs/ui/DataInstrumentDlg.h"
#include "platform/afx/Archive.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "platform/diagramkit/FittingSize.h"
#include "processdata/ProcessDataItem.h"

#include <algorithm>

IMPLEMENT_SERIAL(CDataInstrumentShape, CDCSPictureShape, 1 | VERSIONABLE_SCHEMA)

namespace {

constexpr COLORREF kBackground = 0xFFFFFF;
constexpr COLORREF kDataTagColour = 0xC0C0C0;
constexpr COLORREF kUnitColour = 0x000000;
constexpr COLORREF kDataValueColour = 0x008000;
constexpr int kTagWeight = 550;
constexpr int kUnitWeight = 500;
constexpr int kValueWeight = 550;

// Enters the type in the factory's map during static initialisation. The map is a local static of
// its access function, so the order in which the source files are initialised does not matter.
const DCSShapeRegistration kDataInstrumentRegistration({kDCSDataInstrumentType, []() -> std::unique_ptr<CFODrawShape> {
                                              return std::make_unique<CDataInstrumentShape>();
                                          },
                                          "", "pmdres/DCSController/DataInstrument.png"});

// A text as the instrument draws it: followed by one blank.
CString Padded(const CString& text) { return text + " "; }

// The plate picture's light window (x 50 to 158, y 13 to 28.5 of its
// 160 x 30), where the value and its unit stand.
CRect ValueWindow(const CRect& box)
{
    // 57/60 is 28.5/30 in whole numbers. A 320 x 60 box at the origin gives x 100 to 316 and y 26
    // to 57.
    return CRect(box.left + box.Width() * 50 / 160, box.top + box.Height() * 13 / 30,
                 box.left + box.Width() * 158 / 160, box.top + box.Height() * 57 / 60);
}

} // namespace

CDataInstrumentShape::CDataInstrumentShape()
{
    SetType(kDCSDataInstrumentType);
    SetBkColor(kBackground);
    m_strTag = "位号";
    m_strValueText = kUnboundValueText;
    SetInstrumentLimitDefaults();
}

CDataInstrumentShape::CDataInstrumentShape(const CDataInstrumentShape& source)
    : CDCSPictureShape(source), CBaseComponentWithAlarm(source), CDCSBoundShape(source), CFOLiveShape(source),
      m_dwDataItemID(source.m_dwDataItemID),
      m_strItemUnit(source.m_strItemUnit), m_strDisplayUnit(source.m_strDisplayUnit)
{
    // A copy belongs to the page active when it is made, which need not be the source's, and
    // starts with its alarms and lamps at rest.
    m_nPageKey = CHaldrinState::GetActiveFormViewId();
    m_nAlarmState = 0;
    m_nWarningState = 0;
    m_nAlarmLamp = kLampOff;
    m_nWarningLamp = kLampOff;
}

CDataInstrumentShape::~CDataInstrumentShape() = default;

std::unique_ptr<CFODrawShape> CDataInstrumentShape::Copy() const
{
    return std::make_unique<CDataInstrumentShape>(*this);
}

// Both branches must keep the same order: the picture shape, the alarm part, then the item, its
// unit and the display unit.
void CDataInstrumentShape::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CDCSPictureShape::Serialize(ar);
        CBaseComponentWithAlarm::Serialize(ar);
        ar << m_dwDataItemID << m_strItemUnit << m_strDisplayUnit;
        return;
    }
    // Asked for once and before the base classes read, as the archive's schema belongs to the
    // object being loaded at this moment.
    const UINT schema = ar.GetObjectSchema();
    CDCSPictureShape::Serialize(ar);
    CBaseComponentWithAlarm::Serialize(ar);
    // Read into locals first, so an archive exception here leaves these three members unchanged.
    DWORD id = 0;
    CString itemUnit;
    ar >> id >> itemUnit;
    // Schema 0 holds no display unit; the item's own unit is taken, so the value is shown
    // unconverted.
    CString displayUnit = itemUnit;
    if (schema >= 1)
        ar >> displayUnit;
    m_dwDataItemID = id;
    m_strItemUnit = std::move(itemUnit);
    m_strDisplayUnit = std::move(displayUnit);
}

// Only the item and the value text go; the tag, units and limits stay for a later binding.
void CDataInstrumentShape::Unbind()
{
    m_dwDataItemID = kNoItem;
    m_strValueText = kUnboundValueText;
}

bool CDataInstrumentShape::RefreshValue()
{
    // Looked up by its id at every refresh, so an item that has gone turns the text back to the
    // unbound one. The result tells Step whether an item was found.
    CProcessDataItem* item = FindBoundItem(m_dwDataItemID);
    if (item != nullptr)
        m_strValueText = m_shownValue.Of(ConvertUnit(m_strItemUnit, m_strDisplayUnit, item->GetData()));
    else
        m_strValueText = kUnboundValueText;
    // Null except while the faceplate is open.
    if (m_pFaceplateDlg != nullptr)
        m_pFaceplateDlg->ShowValue(m_strValueText);
    return item != nullptr;
}

// Sized from the picture: for 320 x 60 at the origin the lamp spans x 106 to 160 and y 42 to 60.
// The margin f stays 0 below a height of 100.
CRect CDataInstrumentShape::AlarmLampRect(const CRect& picture)
{
    const int height = picture.Height();
    const int x1 = picture.left + picture.Width() / 3;
    const int x2 = picture.left + picture.Width() / 2;
    const int f = height / 100;
    return CRect(x1, picture.bottom - 3 * height / 10 - f, x2, picture.bottom - f);
}

CRect CDataInstrumentShape::WarningLampRect(const CRect& picture)
{
    const CRect alarm = AlarmLampRect(picture);
    // The same width as the alarm lamp, one pixel to its right: 106 to 160 there gives 161 to 215
    // here.
    return CRect(alarm.right + 1, alarm.top, 2 * alarm.right - alarm.left + 1, alarm.bottom);
}

void CDataInstrumentShape::Step()
{
    // Comes before the alarms, which then work on this step's value and learn whether there is an
    // item at all.
    const bool bound = RefreshValue();
    // The page's name first, so a record raised now carries it.
    if (const CUINameManager* names = CHaldrinState::GetUINameManager())
        m_strPageName = names->GetUIName(m_nPageKey);
    StepAlarms(bound);
}

CDrawnState CDataInstrumentShape::DrawnState() const
{
    // Lists the values the drawing varies with. Anything else that gets drawn must be added, or
    // its change goes unnoticed when two states are compared.
    CDrawnState state;
    state << m_strTag << m_strValueText << m_strDisplayUnit << CHaldrinState::GetAlarmEnable() << m_nAlarmLamp
          << m_nWarningLamp;
    return state;
}

void CDataInstrumentShape::OnDrawFlat(CDC* dc)
{
    const CRect box = PictureRect();
    CDCSPictureShape::OnDrawFlat(dc);
    // Refreshed here as well, so a unit or item just changed in the configuration dialog shows
    // without waiting for a step.
    RefreshValue();
    DrawTexts(dc, box);
    if (CHaldrinState::GetAlarmEnable() == 1) {
        const CFont previous = dc->SelectFont(DCSShapeFont(box.Height() * 11 / 5, kValueWeight));
        DrawAlarmLamp(*dc, AlarmLampRect(box), m_nAlarmLamp, kDCSAlarmKind);
        DrawAlarmLamp(*dc, WarningLampRect(box), m_nWarningLamp, kDCSWarningKind);
        dc->SelectFont(previous);
    }
}

void CDataInstrumentShape::DrawTexts(CDC* dc, const CRect& box)
{
    const int tenths = box.Height() * 11 / 5;
    const int height = box.Height();
    dc->SaveDC();

    dc->SelectFont(DCSShapeFont(tenths, kTagWeight));
    const CString tag = Padded(m_strTag);
    CRect tagBox = box;
    // Centres the tag a sixth of the way down: at height 60 its middle lies 10 below the top.
    tagBox.top = box.top + height / 6 - dc->GetTextExtent(tag).cy / 2;
    dc->SetTextColor(kDataTagColour);
    DrawText(dc, tag, tagBox, DT_RIGHT);

    // The value and its unit stand right-aligned in the picture's light
    // window: as large as the window holds them beside the lamps, and where
    // they are too long for that, at the tag's size above the lamps. Each is
    // drawn in the font it is measured in, in a box wider than itself.
    const CRect window = ValueWindow(box);
    const CString unit = Padded(m_strDisplayUnit);
    const CString value = Padded(m_strValueText);
    CFont unitFont = DCSShapeFont(tenths, kUnitWeight);
    CFont valueFont = DCSShapeFont(tenths, kValueWeight);
    const int tagSize = unitFont.m_nHeight;
    // The room right of both lamps: 316 - 215 = 101 for the 320 x 60 box.
    const int besideLamps = window.right - WarningLampRect(box).right;
    // Besides measuring, this leaves both fonts at the given size, and the drawing below relies on
    // that.
    auto measure = [&](int size) {
        unitFont.m_nHeight = valueFont.m_nHeight = size;
        dc->SelectFont(unitFont);
        const CSize unitSize = dc->GetTextExtent(unit);
        dc->SelectFont(valueFont);
        const CSize valueSize = dc->GetTextExtent(value);
        return CSize(unitSize.cx + valueSize.cx, std::max(unitSize.cy, valueSize.cy));
    };
    const int size = LargestFittingSize(tagSize, window.Height(), [&](int candidate) {
        const CSize measured = measure(candidate);
        return measured.cx <= besideLamps && measured.cy <= window.Height();
    });
    // The search may have ended on another candidate, so this call sets both fonts to the chosen
    // size again.
    const CSize reading = measure(size);
    // A size above the tag's fits beside the lamps and is centred in the window. Otherwise the
    // text moves up: at height 60 its middle lies 2 + 30 = 32 below the top, while the lamps begin
    // at 42.
    const int top = size > tagSize ? window.top + (window.Height() - reading.cy) / 2
                                   : box.top + height / 30 + height / 2 - reading.cy / 2;

    dc->SelectFont(unitFont);
    // The value ends where the unit begins, so the unit's width is taken in the unit's own font,
    // before the value's font is selected.
    const int unitWidth = dc->GetTextExtent(unit).cx;
    dc->SetTextColor(kUnitColour);
    DrawText(dc, unit, CRect(box.left, top, window.right, box.bottom), DT_RIGHT);
    dc->SelectFont(valueFont);
    dc->SetTextColor(kDataValueColour);
    DrawText(dc, value, CRect(box.left, top, window.right - unitWidth, box.bottom), DT_RIGHT);
    dc->RestoreDC();
}

void CDataInstrumentShape::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    const QPoint at(point.x, point.y);
    // The left button alone opens the faceplate; with a further flag, such as a held Ctrl or
    // Shift, the configuration opens instead.
    if (flags != MK_LBUTTON) {
        CDataInstrumentConfgDlg dialog(at, this);
        dialog.DoModal();
        Invalidate();
        return;
    }
    CDataInstrumentDlg faceplate(at, this);
    // Set before the modal loop so that refreshes reach the faceplate while it is open, and
    // cleared straight after, since the dialog lives on this stack frame.
    m_pFaceplateDlg = &faceplate;
    faceplate.DoModal();
    m_pFaceplateDlg = nullptr;
    Invalidate();
}
