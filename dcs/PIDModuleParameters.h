#pragma once

// The settings of one PID controller, shared by its faceplate on a DCS page
// (which owns the record) and the control-logic PID block with the same tag.
// SettingsChanged says who owns the settings in the next step: 1 after an
// operator entry (the block takes them over and clears it), 0 while the block
// publishes its own state.

#include "platform/afx/String.h"

struct PIDModuleParameters {
    // SP, PV and the PV range are in PVUnit; OP and its limits in percent.
    double SP = 0;
    double PV = 0;
    double OP = 0;
    double PVHigh = 100;
    double PVLow = 0;
    double OPHigh = 100;
    double OPLow = 0;
    // 0 automatic, 1 manual, 2 cascade (set point from the block's SP input).
    int Mode = 1;
    CString Tag;
    CString PVUnit;
    double Gain = 0;
    // Integral and derivative time in seconds.
    double TI = 0;
    double TD = 0;
    // -1 or +1 once set; the faceplates show Kc = -ActionSign x Gain.
    int ActionSign = 0;
    // The block's SP input is linked, so cascade can be chosen.
    bool SPLinked = false;
    int SettingsChanged = 0;
};

// A record no controller publishes on shows none of the values a controller
// gave it: set point, PV and output 0, manual, no operator's change waiting.
// Its tag, ranges, limits, tuning and unit stay.
void ShowUnbound(PIDModuleParameters& record);
