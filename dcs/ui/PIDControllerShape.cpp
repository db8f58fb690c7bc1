#include "dcs/ui/PIDControllerShape.h"

#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/DCSUnits.h"
#include "dcs/HaldrinState.h"
#include "dcs/PIDRecordArchive.h"
#include "dcs/UINameManager.h"
#include "dcs/DCSAlarmRecord.h"
#include "dcs/ui/AlarmLampDrawing.h"
#include "dcs/ui/DCSShapeFactory.h"
#include "dcs/ui/DCSShapeFont.h"
#include "dcs/ui/InstrumentColours.h"
#include "dcs/ui/PIDControllerConfgDlg.h"
#include "dcs/ui/PIDControllerDlg.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "platform/diagramkit/LaidOutText.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/QtText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CPIDControllerShape, CDCSPictureShape, 1 | VERSIONABLE_SCHEMA)

namespace {

constexpr UINT kPIDOperateFlags = 1;

constexpr COLORREF kPIDTagColour = RGB(200, 200, 200);
constexpr COLORREF kSetPointColour = RGB(0, 0, 255);
constexpr COLORREF kPIDValueColour = RGB(0, 128, 0);
constexpr COLORREF kOutputColour = RGB(255, 0, 0);
constexpr COLORREF kAutoBox = RGB(0, 255, 0);

const DCSShapeRegistration kPIDControllerRegistration({kDCSPIDControllerType, []() -> std::unique_ptr<CFODrawShape> {
                                              return std::make_unique<CPIDControllerShape>();
                                          },
                                          "", "pmdres/DCSController/PID.png"});

// How much the selected font is narrowed to an average character width of
// charWidth, as a font created with that width would be (1 when the font
// has no width to measure).
double CondensedScale(CDC* dc, int charWidth)
{
    const int natural = QFontMetrics(dc->GetPainter()->font()).averageCharWidth();
    return natural > 0 && charWidth > 0 ? static_cast<double>(charWidth) / natural : 1.0;
}

// A text of the condensed font, its top at top: its left edge is at left
// minus half its (condensed) width when centred, else at left. It is drawn
// from that corner and never clipped to its measured width: under a view's
// zoom the glyphs run a little wider than the font measures them.
void DrawCondensedAt(CDC* dc, const CString& text, double scale, int left, bool centred, int top, COLORREF colour)
{
    const CSize extent = dc->GetTextExtent(text);
    const double width = extent.cx * scale;
    QPainter& painter = *dc->GetPainter();
    painter.save();
    painter.translate(centred ? left - width / 2 : left, 0);
    painter.scale(scale, 1.0);
    painter.setPen(ToQColor(colour));
    DrawLaidOutText(painter, QRect(0, top, extent.cx, extent.cy), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                    ToQString(text));
    painter.restore();
}

// Room kept free inside the face's edges: the picture's frame (3 of its 160
// pixels a side, scaled to the face) and 2 pixels, so a text ending there
// does not run into the frame.
int FaceMargin(const CRect& box) { return 2 + box.Width() * 3 / 160; }

// 1 when a text width fits the room, else the narrowing that makes it fit
// (none when there is no room at all).
double FittingScale(int width, int room)
{
    if (width <= room)
        return 1.0;
    return room > 0 ? static_cast<double>(room) / width : 0.0;
}

} // namespace

CPIDControllerShape::CPIDControllerShape() : m_pParameters(std::make_unique<PIDModuleParameters>())
{
    SetType(kDCSPIDControllerType);
    SetBkColor(kInstrumentWhite);
    SetInstrumentLimitDefaults();
}

CPIDControllerShape::CPIDControllerShape(const CPIDControllerShape& source)
    : CDCSPictureShape(source), CBaseComponentWithAlarm(source), CFOLiveShape(source),
      m_pParameters(std::make_unique<PIDModuleParameters>(*source.m_pParameters)),
      m_strDisplayUnit(source.m_strDisplayUnit)
{
    // Bound to no controller, it shows none of the source's live values:
    // set point, PV, output, mode and an operator's pending change are a
    // new record's until a tag binds it.
    m_pParameters->Tag.Empty();
    ShowUnbound(*m_pParameters);
    m_nPageKey = CHaldrinState::GetActiveFormViewId();
    m_strTag.Empty();
    m_strValueText.Empty();
    m_nAlarmState = 0;
    m_nWarningState = 0;
    m_nAlarmLamp = kLampOff;
    m_nWarningLamp = kLampOff;
}

CPIDControllerShape::~CPIDControllerShape()
{
    if (CControllerModuleParameterCenter* center = GetModuleParameterCenter())
        center->RemoveModuleParameterRecord(m_pParameters.get());
}

std::unique_ptr<CFODrawShape> CPIDControllerShape::Copy() const
{
    return std::make_unique<CPIDControllerShape>(*this);
}

void CPIDControllerShape::Serialize(CArchive& ar)
{
    CDCSPictureShape::Serialize(ar);
    CBaseComponentWithAlarm::Serialize(ar);
    if (ar.IsStoring()) {
        WritePIDRecord(ar, *m_pParameters, m_strDisplayUnit);
        return;
    }
    const StoredPIDRecord stored = ReadPIDRecord(ar);
    CControllerModuleParameterCenter* center = GetModuleParameterCenter();
    if (center)
        center->RemoveModuleParameterRecord(m_pParameters.get());
    *m_pParameters = stored.record;
    m_strDisplayUnit = stored.displayUnit;
    if (center)
        center->AddModuleParameter(m_pParameters.get());
}

CString CPIDControllerShape::FaceNumberText(double value)
{
    CString text;
    if (value == std::trunc(value))
        text.Format("%0.0f.", value);
    else
        text.Format("%0.2f", value);
    return text;
}

void CPIDControllerShape::ReadRecord(bool judgeAlarms)
{
    const PIDModuleParameters& p = *m_pParameters;
    if (m_pFaceplateDlg)
        m_pFaceplateDlg->Refresh();
    // Alarm records carry the controller's current tag; a faceplate without
    // one is no controller's (a pasted copy) and judges nothing. The PV is
    // judged as the face showed it before this step.
    m_strTag = p.Tag;
    if (judgeAlarms)
        StepAlarms(!p.Tag.IsEmpty());
    m_strValueText = m_shownPV.Of(ConvertUnit(p.PVUnit, m_strDisplayUnit, p.PV));
    if (const CUINameManager* names = CHaldrinState::GetUINameManager())
        m_strPageName = names->GetUIName(m_nPageKey);
}

void CPIDControllerShape::Step() { ReadRecord(true); }

CDrawnState CPIDControllerShape::DrawnState() const
{
    const PIDModuleParameters& p = *m_pParameters;
    CDrawnState state;
    state << p.Tag << FaceNumberText(ConvertUnit(p.PVUnit, m_strDisplayUnit, p.SP))
          << FaceNumberText(ConvertUnit(p.PVUnit, m_strDisplayUnit, p.PV)) << FaceNumberText(p.OP)
          << m_strDisplayUnit << (IsAutomatic() ? 1 : 0) << CHaldrinState::GetAlarmEnable() << m_nAlarmLamp
          << m_nWarningLamp;
    return state;
}

bool CPIDControllerShape::IsAutomatic() const { return m_pParameters->Mode == 0 || m_pParameters->Mode == 2; }

void CPIDControllerShape::OnDrawFlat(CDC* dc)
{
    CDCSPictureShape::OnDrawFlat(dc);
    const CRect box = PictureRect();
    ReadRecord(false);
    const CFont previous = dc->SelectFont(DCSShapeFont(box.Height() * 50 / 40, 550));
    DrawFace(dc, box);
    DrawModeAndAlarmBoxes(dc, box);
    dc->SelectFont(previous);
}

void CPIDControllerShape::DrawFace(CDC* dc, const CRect& box)
{
    const PIDModuleParameters& p = *m_pParameters;
    const int h = box.Height();
    const int f = h / 5;
    const int centre = box.left + box.Width() / 2;

    const CString tag = dc->ElidedText(p.Tag + " ", box.Width());
    const CSize tagExtent = dc->GetTextExtent(tag);
    dc->SetTextColor(kPIDTagColour);
    dc->DrawText(tag, CRect(box.left, box.top + f - (f + tagExtent.cy) / 2, box.right, box.bottom),
                 DT_RIGHT | DT_SINGLELINE);

    struct Row {
        CString number;
        COLORREF colour;
        int fifths;
        CString unit;
    };
    const Row rows[] = {
        {FaceNumberText(ConvertUnit(p.PVUnit, m_strDisplayUnit, p.SP)), kSetPointColour, 2, CString()},
        {FaceNumberText(ConvertUnit(p.PVUnit, m_strDisplayUnit, p.PV)), kPIDValueColour, 3, m_strDisplayUnit},
        {FaceNumberText(p.OP), kOutputColour, 4, CString("%")},
    };
    // A number ends at centre + 16 and its unit starts at centre + 18; one
    // too wide for its side of the face is condensed to stay inside.
    const int numberRight = centre + 16;
    const int unitLeft = centre + 18;
    for (const Row& row : rows) {
        const CSize extent = dc->GetTextExtent(row.number);
        const int rowLine = box.top + row.fifths * h / 5;
        const double numberScale = FittingScale(extent.cx, numberRight - box.left - FaceMargin(box));
        DrawCondensedAt(dc, row.number, numberScale, static_cast<int>(numberRight - extent.cx * numberScale), false,
                        rowLine - (extent.cy + f) / 2, row.colour);
        if (!row.unit.IsEmpty()) {
            const CSize unitExtent = dc->GetTextExtent(row.unit);
            DrawCondensedAt(dc, row.unit, FittingScale(unitExtent.cx, box.right - FaceMargin(box) - unitLeft), unitLeft,
                            false, rowLine - (unitExtent.cy + f) / 2, kInstrumentBlack);
        }
    }
}

void CPIDControllerShape::DrawModeAndAlarmBoxes(CDC* dc, const CRect& box)
{
    const int w = box.Width();
    const int h = box.Height();
    const int boxTop = box.bottom - h / 100 - 3 * h / 14;
    const int boxBottom = box.bottom - h / 100;
    const bool automatic = IsAutomatic();
    if (automatic)
        dc->FillSolidRect(CRect(box.left + w / 100, boxTop, box.left + w / 100 + w / 6, boxBottom), kAutoBox);

    CFont font;
    font.m_strFaceName = "Calibri";
    font.m_nHeight = std::max(1, h / 4);
    font.m_nWeight = 700;
    const CFont previous = dc->SelectFont(font);
    // Created w / 15 wide on average: condensed so the letter fits its box.
    const double scale = CondensedScale(dc, w / 15);
    const CString letter = automatic ? "A" : "M";
    DrawCondensedAt(dc, letter, scale, box.left + w / 12, true, box.bottom - dc->GetTextExtent(letter).cy,
                    kInstrumentBlack);
    DrawCondensedAt(dc, "I", scale, box.left + w / 20 + w / 6, false, box.bottom - dc->GetTextExtent("I").cy,
                    kInstrumentBlack);

    if (CHaldrinState::GetAlarmEnable() == 1) {
        const int left = box.left + 3 * w / 7;
        const int right = box.left + 4 * w / 7;
        DrawAlarmLamp(*dc, CRect(left, boxTop, right, boxBottom), m_nAlarmLamp, kDCSAlarmKind);
        DrawAlarmLamp(*dc, CRect(right + 1, boxTop, right + 1 + (right - left), boxBottom), m_nWarningLamp,
                      kDCSWarningKind);
    }
    dc->SelectFont(previous);
}

void CPIDControllerShape::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    if (flags != kPIDOperateFlags) {
        CPIDControllerConfgDlg dialog(*m_pParameters, m_strDisplayUnit);
        dialog.SetPosition(QPoint(point.x, point.y));
        if (dialog.DoModal() == IDOK)
            m_strDisplayUnit = dialog.GetDisplayUnit();
        Invalidate();
        return;
    }
    m_pParameters->SettingsChanged = 1;
    CPIDControllerDlg faceplate(*m_pParameters, *this, m_strDisplayUnit);
    faceplate.SetPosition(QPoint(point.x, point.y));
    m_pFaceplateDlg = &faceplate;
    faceplate.DoModal();
    // SettingsChanged stays as it is: an entry made just before closing is
    // the control block's to take over.
    m_pFaceplateDlg = nullptr;
    Invalidate();
}
