/*
 * Sorts a unit or a tag into one of four fixed unit lists and returns a copy of it, with the
 * percent list for whatever fits no other.
 */
#include "dcs/DataInstrumentUnits.h"

namespace {

const std::vector<CString> kFlowUnits = {"kg/s", "kg/h"};
const std::vector<CString> kPressureUnits = {"Pa", "KPa", "MPa"};
const std::vector<CString> kTemperatureUnits = {"degC"};
const std::vector<CString> kOtherUnits = {"%"};
const char* const kCelsius = "℃";

// The group a unit belongs to; temperatureName is the other spelling
// besides "℃" that counts as a temperature.
const std::vector<CString>& GroupOf(const CString& unit, const char* temperatureName)
{
    // Members are compared exactly, so "kPa" matches none and ends up with the percent list.
    for (const std::vector<CString>* group : {&kFlowUnits, &kPressureUnits}) {
        for (const CString& member : *group) {
            if (member == unit)
                return *group;
        }
    }
    if (unit == kCelsius || unit == temperatureName)
        return kTemperatureUnits;
    return kOtherUnits;
}

} // namespace

// "degC" counts as a temperature only here and "C" only for item units; each gets the percent list
// in the other function.
std::vector<CString> UnitsForDisplayUnit(const CString& displayUnit) { return GroupOf(displayUnit, "degC"); }

std::vector<CString> UnitsForItemUnit(const CString& itemUnit) { return GroupOf(itemUnit, "C"); }

std::vector<CString> UnitsForTag(const CString& tag)
{
    // An empty tag becomes a null character, so GetAt is not called on it and the default applies.
    // Case matters: "FIC101" gives flow units, "fic101" percent.
    switch (tag.IsEmpty() ? '\0' : tag.GetAt(0)) {
    case 'F': return kFlowUnits;
    case 'P': return kPressureUnits;
    case 'T': return kTemperatureUnits;
    default: return kOtherUnits;
    }
}
