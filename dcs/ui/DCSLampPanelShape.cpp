/*
 * Draws the picture, then the lamp as a filled ellipse, then the caption, so that both lie over
 * the picture. The subclass supplies the state and the caption text; every size and place comes
 * from the shape's box.
 */
#include "dcs/ui/DCSLampPanelShape.h"

#include "dcs/ui/DCSShapeFont.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDCSLampPanelShape, CDCSPictureShape)

namespace {

constexpr COLORREF kLampOn = 0x00FF00;
constexpr COLORREF kLampOff = 0x808080;
constexpr COLORREF kCaptionColour = 0xC0C0C0;
constexpr int kCaptionWeight = 550;

} // namespace

CDCSLampPanelShape::CDCSLampPanelShape()
{
    SetFontColor(kCaptionColour);
    SetWeight(kCaptionWeight);
}

CRect CDCSLampPanelShape::LampRect(const CRect& position)
{
    const CRect box = position.Normalized();
    const int width = box.Width();
    const int height = box.Height();
    // The smaller bound keeps the lamp round and inside its strip: a 110 x 100 box gives min(50,
    // 30) = 30, so the lamp reaches from 40 to 10 above the bottom, its centre a quarter of the
    // height up.
    const int side = std::min(height / 2, 3 * width / 11);
    const int left = box.left + (3 * width / 11 - side) / 2;
    const int top = box.bottom - side / 2 - height / 4;
    return CRect(left, top, left + side, top + side);
}

CString CDCSLampPanelShape::GetToolTipText() const
{
    CString caption = PanelCaption();
    return caption.Trim();
}

void CDCSLampPanelShape::OnDrawFlat(CDC* dc)
{
    const CRect box = GetSnapRect();
    CDCSPictureShape::OnDrawFlat(dc);
    // Selected before the caption is cut and measured, as both depend on the font.
    const CFont previous = dc->SelectFont(DCSShapeFont(box.Height() * 12 / 5, kCaptionWeight));

    SetNullPen(FALSE);
    SetLineWidth(1);
    const bool on = IsLampOn();
    dc->SaveDC();
    dc->SelectPen(GetLineColor());
    dc->SelectSolidBrush(on ? kLampOn : kLampOff);
    dc->Ellipse(LampRect(box));
    dc->RestoreDC();

    // A tag wider than the shape is cut in its middle; the tip shows it whole.
    const CString caption = dc->ElidedText(PanelCaption(), box.Width());
    CRect captionBox = box;
    captionBox.top = box.top + 3 * box.Height() / 13 - dc->GetTextExtent(caption).cy / 2;
    dc->SetTextColor(kCaptionColour);
    DrawText(dc, caption, captionBox, DT_RIGHT);
    dc->SelectFont(previous);
}
