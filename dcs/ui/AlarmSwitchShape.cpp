#include "dcs/ui/AlarmSwitchShape.h"

#include "dcs/HaldrinState.h"
#include "dcs/ui/AlarmSwitchDlg.h"
#include "dcs/ui/DCSShapeFactory.h"

#include <algorithm>

IMPLEMENT_SERIAL(CAlarmSwitchShape, CDCSPictureShape, 0 | VERSIONABLE_SCHEMA)

namespace {

constexpr COLORREF kLampOn = 0x00FF00;
constexpr COLORREF kLampOff = 0x808080;
constexpr COLORREF kCaptionColour = 0xC0C0C0;
constexpr int kCaptionWeight = 550;
const char* const kCaption = "AlarmEnable ";

const DCSShapeRegistration kRegistration({kDCSAlarmSwitchType, []() -> std::unique_ptr<CFODrawShape> {
                                              return std::make_unique<CAlarmSwitchShape>();
                                          },
                                          "", "pmdres/DCSController/Switch.png"});

// The pixel height of a font of so many tenths of a point on the page.
int HeightOfTenthsOfPoint(int tenths) { return std::max(1, tenths * 96 / 720); }

} // namespace

CAlarmSwitchShape::CAlarmSwitchShape()
{
    SetType(kDCSAlarmSwitchType);
    SetFontColor(kCaptionColour);
    SetWeight(kCaptionWeight);
}

std::unique_ptr<CFODrawShape> CAlarmSwitchShape::Copy() const { return std::make_unique<CAlarmSwitchShape>(*this); }

CRect CAlarmSwitchShape::LampRect(const CRect& position)
{
    const CRect box = position.Normalized();
    const int width = box.Width();
    const int height = box.Height();
    const int side = std::min(height / 2, 3 * width / 11);
    const int left = box.left + (3 * width / 11 - side) / 2;
    const int top = box.bottom - side / 2 - height / 4;
    return CRect(left, top, left + side, top + side);
}

void CAlarmSwitchShape::OnDrawFlat(CDC* dc)
{
    CDCSPictureShape::OnDrawFlat(dc);
    const CRect box = GetSnapRect().Normalized();
    CFont font;
    font.m_strFaceName = "Arial";
    font.m_nHeight = HeightOfTenthsOfPoint(box.Height() * 12 / 5);
    font.m_nWeight = kCaptionWeight;
    const CFont previous = dc->SelectFont(font);

    SetNullPen(FALSE);
    SetLineWidth(1);
    dc->SaveDC();
    dc->SelectPen(GetLineColor());
    dc->SelectSolidBrush(CHaldrinState::GetAlarmEnable() == 1 ? kLampOn : kLampOff);
    dc->Ellipse(LampRect(box));
    dc->RestoreDC();

    CRect captionBox = box;
    captionBox.top = box.top + 3 * box.Height() / 13 - dc->GetTextExtent(kCaption).cy / 2;
    dc->SetTextColor(kCaptionColour);
    DrawText(dc, kCaption, captionBox, DT_RIGHT);
    dc->SelectFont(previous);
}

void CAlarmSwitchShape::OnLButtonDblClk(UINT /*flags*/, const CPoint& /*point*/)
{
    CAlarmSwitchDlg dialog;
    dialog.DoModal();
    Invalidate();
}
