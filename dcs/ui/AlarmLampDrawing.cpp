/*
 * Maps the kind to a colour set and the phase to a fill, then paints the box and its letter; an
 * unlisted phase returns before anything is painted.
 */
#include "dcs/ui/AlarmLampDrawing.h"

#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSAlarmRecord.h"

namespace {

struct LampLook {
    COLORREF lit;
    COLORREF dark;
    const char* letter;
    COLORREF letterColour;
};

// COLORREF holds blue, green, red from high to low byte: 0x0000FF is red, 0x00FFFF yellow.
constexpr LampLook kAlarmLook{0x0000FF, 0x333333, "A", 0xFFFFFF};
constexpr LampLook kWarningLook{0x00FFFF, 0x5A5A5A, "W", 0x000000};

} // namespace

void DrawAlarmLamp(CDC& dc, const CRect& box, int phase, int kind)
{
    const LampLook& look = kind == kDCSAlarmKind ? kAlarmLook : kWarningLook;
    COLORREF fill = 0;
    switch (phase) {
    case CBaseComponentWithAlarm::kLampSteady:
    case CBaseComponentWithAlarm::kLampLit: fill = look.lit; break;
    case CBaseComponentWithAlarm::kLampDark: fill = look.dark; break;
    default: return;
    }
    dc.FillSolidRect(box, fill);
    // Saving the state keeps the letter's colour out of the caller's later text.
    dc.SaveDC();
    dc.SetTextColor(look.letterColour);
    dc.DrawText(look.letter, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.RestoreDC();
}
