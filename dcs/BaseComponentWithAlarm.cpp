/*
 * Judges the value a DCS shape shows against its limits, keeps one record per condition in the
 * alarm store and drives two lamps. StepAlarms is the entry point: it derives the alarm and
 * warning states first and then moves each lamp according to its state. State 0 means no
 * condition, 1 a raised one and 2 an acknowledged one. The limits and states are archived, the
 * lamps are not.
 */
#include "dcs/BaseComponentWithAlarm.h"

#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/HaldrinState.h"
#include "platform/afx/Archive.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace {

constexpr std::int32_t kAlarmVersion = 1;

// The number a text starts with, as the C library's atof reads it
// (whatever the program's locale): blanks and a sign may lead, anything
// may follow, and a text without a number reads 0.
double LeadingNumber(const CString& text)
{
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    while (first != last && std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    // from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
    if (first != last && *first == '+')
        ++first;
    double value = 0.0;
    // A number out of double's range is an error too and also gives 0. A text such as "12.5 %"
    // gives 12.5.
    if (std::from_chars(first, last, value).ec != std::errc())
        return 0.0;
    return value;
}

int NextLamp(int state, int lamp)
{
    switch (state) {
    case 0: return CBaseComponentWithAlarm::kLampOff;
    case 2: return CBaseComponentWithAlarm::kLampSteady;
    case 1:
        // Each step flips a blinking lamp. One that was off or steady goes dark first, then lit,
        // then dark again.
        return lamp == CBaseComponentWithAlarm::kLampDark ? CBaseComponentWithAlarm::kLampLit
                                                          : CBaseComponentWithAlarm::kLampDark;
    default: return lamp;
    }
}

} // namespace

// The active page's ID becomes part of the key under which this shape's records are filed. Loading
// replaces it with the stored one.
CBaseComponentWithAlarm::CBaseComponentWithAlarm() : m_nPageKey(CHaldrinState::GetActiveFormViewId()) {}

void CBaseComponentWithAlarm::SetInstrumentLimitDefaults()
{
    m_dBarHigh = 110;
    m_dBarLow = -10;
    m_dLowLimit = -3;
    m_dLowLowLimit = -5;
    m_dHighLimit = 95;
    m_dHighHighLimit = 100;
    m_dHysteresis = 5;
}

void CBaseComponentWithAlarm::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kAlarmVersion << std::int32_t{m_nPageKey} << m_strTag << m_strPageName << m_dBarHigh << m_dBarLow
           << m_dLowLimit << m_dLowLowLimit << m_dHighLimit << m_dHighHighLimit << m_dHysteresis
           << std::int32_t{m_nAlarmState} << std::int32_t{m_nWarningState};
        return;
    }
    std::int32_t version = 0;
    std::int32_t pageKey = 0;
    // Works on a copy and assigns it at the end, so a read that throws changes nothing, and fields
    // outside the record, such as the lamps, keep their values. A version 0 record has no
    // hysteresis, so the present one stays.
    CBaseComponentWithAlarm read(*this);
    ar >> version >> pageKey >> read.m_strTag >> read.m_strPageName >> read.m_dBarHigh >> read.m_dBarLow >>
        read.m_dLowLimit >> read.m_dLowLowLimit >> read.m_dHighLimit >> read.m_dHighHighLimit;
    if (version >= 1)
        ar >> read.m_dHysteresis;
    std::int32_t alarmState = 0;
    std::int32_t warningState = 0;
    ar >> alarmState >> warningState;
    read.m_nPageKey = pageKey;
    read.m_nAlarmState = alarmState;
    read.m_nWarningState = warningState;
    *this = read;
}

void CBaseComponentWithAlarm::StepAlarms(bool boundToItem)
{
    // With alarms disabled or no item bound, states, records and lamps stay as they are.
    if (!boundToItem || CHaldrinState::GetAlarmEnable() != 1)
        return;
    // Outside a run nothing is judged, and a lamp caught in its dark phase is lit so that it does
    // not stay dark.
    if (CHaldrinState::GetRunStatus() != 1) {
        LightBlinkingLamps();
        return;
    }
    // Before the shape has shown a value there is nothing to judge: an
    // empty text read as 0 would file a low-low alarm for any loop whose
    // range lies above 0.
    if (m_strValueText.IsEmpty())
        return;
    // The states have to be current before the lamps are derived from them.
    EvaluateAlarms();
    UpdateAlarmLamps();
}

double CBaseComponentWithAlarm::ShownValue() const { return LeadingNumber(m_strValueText); }

void CBaseComponentWithAlarm::EvaluateAlarms()
{
    const double v = ShownValue();
    // The hysteresis moves each limit inwards. With the defaults an alarm holds below 0 or above
    // 95 and a warning below 2 or above 90, so 92 is a warning only, while 96 is both and files
    // two records.
    const bool alarm = v < m_dLowLowLimit + m_dHysteresis || v > m_dHighHighLimit - m_dHysteresis;
    const bool warning = v < m_dLowLimit + m_dHysteresis || v > m_dHighLimit - m_dHysteresis;
    const int alarmState = StepCondition(alarm, m_nAlarmState, kDCSAlarmKind);
    const int warningState = StepCondition(warning, m_nWarningState, kDCSWarningKind);
    m_nAlarmState = alarmState;
    m_nWarningState = warningState;
}

// Returns the next state: 0 goes to 1 with a new record, 1 to 2 once that record is acknowledged,
// and 1 or 2 back to 0 when the condition ends. Without a store the state does not move.
int CBaseComponentWithAlarm::StepCondition(bool condition, int state, int kind) const
{
    CDCSAlarmReacordManager* store = CHaldrinState::GetAlarmRecordManager();
    if (store == nullptr)
        return state;
    if (condition) {
        if (state == 0) {
            store->AddAlarmRecord(m_nPageKey, m_strTag, m_strPageName, kind);
            return 1;
        }
        if (state == 1) {
            const CDCSAlarmRecord* record = store->FindAlarmRecord(m_nPageKey, m_strTag, kind);
            // A record that cannot be found counts as not acknowledged, so the state stays 1.
            return record && record->m_bAcknowledged ? 2 : 1;
        }
        return state;
    }
    if (state == 1 || state == 2) {
        // The record goes whether acknowledged or not. It is found by page key, tag and kind, so
        // these must not change while the state is 1 or 2.
        store->RemoveAlarmRecord(store->FindAlarmRecord(m_nPageKey, m_strTag, kind));
        return 0;
    }
    return state;
}

void CBaseComponentWithAlarm::LightBlinkingLamps()
{
    // Goes through pointers so that the members themselves change. Lamps that are off or steady
    // are left alone.
    for (int* lamp : {&m_nAlarmLamp, &m_nWarningLamp}) {
        if (*lamp == kLampDark)
            *lamp = kLampLit;
    }
}

void CBaseComponentWithAlarm::UpdateAlarmLamps()
{
    m_nAlarmLamp = NextLamp(m_nAlarmState, m_nAlarmLamp);
    m_nWarningLamp = NextLamp(m_nWarningState, m_nWarningLamp);
}
