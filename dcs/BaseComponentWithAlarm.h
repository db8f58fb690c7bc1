#pragma once

// CBaseComponentWithAlarm: the limits (LL, L, H, HH), hysteresis and alarm
// states of an instrument shape on a DCS page. While the module runs with
// alarms switched on, the shape evaluates its shown value once at every
// step of its shown page: the alarm (LL/HH side) and the warning (L/H side)
// are two conditions, and each one that arises files a record in the
// module's alarm store; the record goes when the condition goes. The lamp
// phases follow the states.

#include "platform/afx/String.h"

class CArchive;

class CBaseComponentWithAlarm {
public:
    // The page key is the active page's.
    CBaseComponentWithAlarm();
    virtual ~CBaseComponentWithAlarm() = default;

    // The limits the data instrument and PID shapes start with: bar -10..110,
    // LL -5, L -3, H 95, HH 100, hysteresis 5.
    void SetInstrumentLimitDefaults();

    // Version 1, page key, tag, page name, bar ends, L, LL, H, HH,
    // hysteresis (only from version 1), alarm state, warning state. The
    // value text and the lamps are not stored.
    virtual void Serialize(CArchive& ar);

    // What the owning shape calls at each step of its page: evaluation and
    // a lamp step, only while the module runs with alarms switched on and
    // only for an instrument bound to a data item (an unbound one shows no
    // value). Out of a run a blinking lamp stands lit, as the console's do.
    void StepAlarms(bool boundToItem);
    // Compares the number the value text starts with (0 when none) with the
    // limits, each moved inside by the hysteresis, and files or removes
    // records in the module's alarm store.
    void EvaluateAlarms();
    // State 0: lamp off; 2: steady; 1: the lamp alternates between the dark
    // (2) and the lit (3) phase on every call, starting dark.
    void UpdateAlarmLamps();
    // A lamp in its dark phase turns lit (the run has stopped).
    void LightBlinkingLamps();
    // The number the value text starts with, as the evaluation reads it.
    double ShownValue() const;

    // Lamp phases.
    static constexpr int kLampOff = 0;
    static constexpr int kLampSteady = 1;
    static constexpr int kLampDark = 2;
    static constexpr int kLampLit = 3;

    int m_nPageKey = 0;
    CString m_strTag;
    // The page's name, copied in by the shape at each step and when the
    // page or its section is renamed; the description of its records.
    CString m_strPageName;
    CString m_strValueText;
    double m_dBarHigh = 0.0;
    double m_dBarLow = 0.0;
    double m_dLowLimit = 0.0;
    double m_dLowLowLimit = 0.0;
    double m_dHighLimit = 0.0;
    double m_dHighHighLimit = 0.0;
    double m_dHysteresis = 0.0;
    // 0 none, 1 active and unacknowledged, 2 active and acknowledged.
    int m_nAlarmState = 0;
    int m_nWarningState = 0;
    int m_nAlarmLamp = kLampOff;
    int m_nWarningLamp = kLampOff;

protected:
    CBaseComponentWithAlarm(const CBaseComponentWithAlarm&) = default;
    CBaseComponentWithAlarm& operator=(const CBaseComponentWithAlarm&) = default;

private:
    // One condition's step: the new state.
    int StepCondition(bool condition, int state, int kind) const;
};
