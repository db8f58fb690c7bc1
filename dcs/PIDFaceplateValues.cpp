/*
 * Translates between a PID controller's record and what its faceplates show, and applies the
 * operator's entries. Refresh copies the record into texts and display-unit numbers; DescribeEntry
 * takes a field's bounds and start value from those copies and from the shape, and ApplyEntry
 * clamps with the same bounds. A Refresh must therefore come before the first entry is described
 * or applied. Controller entries write the record and raise SettingsChanged, while bar and alarm
 * entries change only the shape.
 */
#include "dcs/PIDFaceplateValues.h"

#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSUnits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Stands in for a missing bound, so that such fields can pass through the same clamping as the
// others.
constexpr double kUnbounded = 1e20;
constexpr int kModeCascade = 2;

CString Formatted(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// Above the high bound gives the high bound, else below the low bound the
// low bound.
double Bounded(double value, double high, double low)
{
    if (value > high)
        return high;
    if (value < low)
        return low;
    return value;
}

} // namespace

// Reads nothing from the record yet: texts are empty and the mode is manual until the first
// Refresh.
CPIDFaceplateValues::CPIDFaceplateValues(PIDModuleParameters& record, CBaseComponentWithAlarm& alarms,
                                         const CString& displayUnit)
    : m_record(record), m_alarms(alarms), m_strDisplayUnit(displayUnit)
{
}

double CPIDFaceplateValues::TextValue(const CString& text)
{
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    while (first != last && *first == ' ')
        ++first;
    double value = 0;
    if (std::from_chars(first, last, value).ec != std::errc())
        return 0;
    return value;
}

double CPIDFaceplateValues::ToDisplay(double value) const
{
    return ConvertUnit(m_record.PVUnit, m_strDisplayUnit, value);
}

double CPIDFaceplateValues::ToRecord(double value) const
{
    return ConvertUnit(m_strDisplayUnit, m_record.PVUnit, value);
}

void CPIDFaceplateValues::Refresh()
{
    m_strTag = m_record.Tag;
    m_strPVUnit = m_record.PVUnit;
    m_strPV = Formatted("%0.2f", ToDisplay(m_record.PV));
    m_strManual = Formatted("%0.2f", m_record.OP);
    m_strOutput = m_strManual;
    m_dSPHigh = ToDisplay(m_record.PVHigh);
    m_dSPLow = ToDisplay(m_record.PVLow);
    m_dOPHigh = m_record.OPHigh;
    m_dOPLow = m_record.OPLow;
    // One record mode sets two boxes: cascade shows as Auto with an external source. An unknown
    // mode leaves both boxes as they were.
    switch (m_record.Mode) {
    case 0:
        m_nModeIndex = kModeAuto;
        m_nSourceIndex = kSourceInternal;
        break;
    case 1:
        m_nModeIndex = kModeManual;
        m_nSourceIndex = kSourceInternal;
        break;
    case kModeCascade:
        m_nModeIndex = kModeAuto;
        m_nSourceIndex = kSourceExternal;
        break;
    default:
        break;
    }
    // Adding 0 turns a negative zero into a plain one; the sign is negated
    // as a number, as a damaged record may hold any integer there.
    m_strGain = Formatted("%0.3f", -static_cast<double>(m_record.ActionSign) * m_record.Gain + 0.0);
    m_strTI = Formatted("%0.3f", m_record.TI);
    m_strTD = Formatted("%0.3f", m_record.TD);
    // Cuts toward zero instead of rounding: 1.2349 becomes 1234.9, then 1234, then 1.234. The
    // record's SP keeps its full precision.
    m_dDisplayedSP = std::trunc(ToDisplay(m_record.SP) * 1000.0) / 1000.0;
}

bool CPIDFaceplateValues::OffersModeChoice()
{
    if (m_record.Mode != kModeCascade)
        return true;
    m_nModeIndex = kModeAuto;
    return false;
}

// The box index is also the record's mode code, 0 automatic and 1 manual. Refresh then sets the
// source box to internal, which both codes imply.
void CPIDFaceplateValues::ChooseMode(int index)
{
    m_nModeIndex = index;
    m_record.Mode = index;
    Refresh();
    MarkChanged();
}

void CPIDFaceplateValues::ChooseSource(int index)
{
    m_nSourceIndex = index;
    if (index == kSourceExternal) {
        m_nModeIndex = kModeAuto;
        m_record.Mode = kModeCascade;
    } else {
        // Leaving cascade gives automatic (0), because cascade shows as Auto in the mode box.
        m_record.Mode = m_nModeIndex;
    }
    Refresh();
    MarkChanged();
}

bool CPIDFaceplateValues::CanEnter(PIDEntry entry) const
{
    return entry != PIDEntry::Manual || IsManualEntryOpen();
}

// Neighbouring limits bound each other. With alarm limits LL 10, L 20, H 80 and HH 90, a new L is
// accepted between 10 and 80. Gain, Ti and Td start from their texts, so the dialog opens with the
// three decimals shown.
PIDEntryRequest CPIDFaceplateValues::DescribeEntry(PIDEntry entry) const
{
    const CBaseComponentWithAlarm& a = m_alarms;
    const CString& unit = m_strDisplayUnit;
    switch (entry) {
    case PIDEntry::SetPoint: return {"SP", m_dSPHigh, m_dSPLow, unit, m_dDisplayedSP};
    case PIDEntry::Manual: return {"MAN", m_dOPHigh, m_dOPLow, "%", TextValue(m_strManual)};
    case PIDEntry::Gain: return {"Kc", kUnbounded, -kUnbounded, "", TextValue(m_strGain)};
    case PIDEntry::IntegralTime: return {"Ti", kUnbounded, 0, "s", TextValue(m_strTI)};
    case PIDEntry::DerivativeTime: return {"Td", kUnbounded, 0, "s", TextValue(m_strTD)};
    case PIDEntry::SetPointHigh: return {"PV上限", kUnbounded, m_dSPLow, unit, m_dSPHigh};
    case PIDEntry::SetPointLow: return {"PV下限", m_dSPHigh, -kUnbounded, unit, m_dSPLow};
    case PIDEntry::ManualHigh: return {"OP上限", kUnbounded, m_dOPLow, "%", m_dOPHigh};
    case PIDEntry::ManualLow: return {"OP下限", m_dOPHigh, -kUnbounded, "%", m_dOPLow};
    case PIDEntry::BarHigh: return {"柱状图坐标上限", kUnbounded, a.m_dBarLow, unit, a.m_dBarHigh};
    case PIDEntry::BarLow: return {"柱状图坐标下限", a.m_dBarHigh, -kUnbounded, unit, a.m_dBarLow};
    case PIDEntry::HighHighAlarm:
        return {"PV高高报警界限", kUnbounded, a.m_dHighLimit, unit, a.m_dHighHighLimit};
    case PIDEntry::HighAlarm: return {"PV高报警界限", a.m_dHighHighLimit, a.m_dLowLimit, unit, a.m_dHighLimit};
    case PIDEntry::LowAlarm: return {"PV低报警界限", a.m_dHighLimit, a.m_dLowLowLimit, unit, a.m_dLowLimit};
    case PIDEntry::LowLowAlarm: return {"PV低低报警界限", a.m_dLowLimit, -kUnbounded, unit, a.m_dLowLowLimit};
    case PIDEntry::Hysteresis: return {"Hysteresis", kUnbounded, 0, unit, a.m_dHysteresis};
    }
    return {};
}

void CPIDFaceplateValues::SetManual(double value)
{
    // The record takes its value back from the rounded text, so both agree: 45.678 becomes "45.68"
    // and OP 45.68.
    m_strManual = Formatted("%0.2f", Bounded(value, m_dOPHigh, m_dOPLow));
    m_record.OP = TextValue(m_strManual);
}

void CPIDFaceplateValues::ApplyEntry(PIDEntry entry, double value)
{
    if (!CanEnter(entry))
        return;
    // Worked out again from the current values, so a limit changed since the dialog opened counts.
    const PIDEntryRequest bounds = DescribeEntry(entry);
    const double bounded = Bounded(value, bounds.high, bounds.low);
    CBaseComponentWithAlarm& a = m_alarms;
    switch (entry) {
    case PIDEntry::SetPoint:
        m_dDisplayedSP = bounded;
        m_record.SP = ToRecord(bounded);
        break;
    case PIDEntry::Manual: SetManual(bounded); break;
    case PIDEntry::Gain:
        // Splits Kc into sign and size, the reverse of Refresh: -2.5 is stored as ActionSign 1 and
        // Gain 2.5, and 2.5 as ActionSign -1 and Gain 2.5. Zero counts as positive.
        m_record.ActionSign = value >= 0 ? -1 : 1;
        m_record.Gain = std::abs(value);
        m_strGain = Formatted("%0.3f", value);
        break;
    case PIDEntry::IntegralTime:
        m_record.TI = bounded;
        m_strTI = Formatted("%0.3f", bounded);
        break;
    case PIDEntry::DerivativeTime:
        m_record.TD = bounded;
        m_strTD = Formatted("%0.3f", bounded);
        break;
    case PIDEntry::SetPointHigh:
        m_dSPHigh = bounded;
        // The set point has to stay inside the changed range: with SP 80 and a range of 0 to 100,
        // a new high of 60 pulls SP down to 60. The record's SP is then rewritten from the
        // displayed value, even if it was already in range.
        if (m_dDisplayedSP > bounded)
            m_dDisplayedSP = bounded;
        else if (m_dDisplayedSP < m_dSPLow)
            m_dDisplayedSP = m_dSPLow;
        m_record.PVHigh = ToRecord(bounded);
        m_record.SP = ToRecord(m_dDisplayedSP);
        break;
    case PIDEntry::SetPointLow:
        m_dSPLow = bounded;
        m_dDisplayedSP = m_dDisplayedSP > m_dSPHigh ? m_dSPHigh : std::max(bounded, m_dDisplayedSP);
        m_record.PVLow = ToRecord(bounded);
        m_record.SP = ToRecord(m_dDisplayedSP);
        break;
    case PIDEntry::ManualHigh:
        m_dOPHigh = bounded;
        m_record.OPHigh = bounded;
        // Clamps the present output again under the new limit: with 80.00 shown, a high limit of
        // 60 gives "60.00" and OP 60.
        SetManual(TextValue(m_strManual));
        break;
    case PIDEntry::ManualLow:
        m_dOPLow = bounded;
        m_record.OPLow = bounded;
        SetManual(TextValue(m_strManual));
        break;
    // The bar range is the shape's and is taken as entered; the alarm
    // settings stay ordered (LL <= L <= H <= HH, hysteresis >= 0).
    case PIDEntry::BarHigh: a.m_dBarHigh = value; return;
    case PIDEntry::BarLow: a.m_dBarLow = value; return;
    case PIDEntry::HighHighAlarm: a.m_dHighHighLimit = bounded; return;
    case PIDEntry::HighAlarm: a.m_dHighLimit = bounded; return;
    case PIDEntry::LowAlarm: a.m_dLowLimit = bounded; return;
    case PIDEntry::LowLowAlarm: a.m_dLowLowLimit = bounded; return;
    case PIDEntry::Hysteresis: a.m_dHysteresis = bounded; return;
    }
    // Reached only by the controller's fields; the bar and alarm cases return earlier because they
    // leave the record untouched.
    MarkChanged();
}
