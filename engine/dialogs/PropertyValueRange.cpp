#include "engine/dialogs/PropertyValueRange.h"

#include "engine/core/SimuPropertyDouble.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"

#include <array>
#include <limits>
#include <string_view>

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// The units the engine's properties carry, spelled as they carry them.
constexpr std::array<std::string_view, 2> kTemperatureUnits = {"℃", "C"};
constexpr std::array<std::string_view, 16> kSizeUnits = {
    "Pa",   "m",      "m2",       "M2",        "m^2",       "M^2",     "㎡", "m3",
    "M3",   "mole",   "mole/s",   "kg/s",      "M3/(h*Bar)", "W/(m^2·℃)", "W/(m^2*K)", "W/㎡·℃"};

template <std::size_t N>
bool IsOneOf(std::string_view unit, const std::array<std::string_view, N>& units)
{
    for (std::string_view known : units) {
        if (unit == known)
            return true;
    }
    return false;
}

} // namespace

PropertyValueRange UsableRangeOf(CSimuProperty& property)
{
    // A percent property clamps what it is given; numbers, choices and
    // texts carry no quantity.
    if (property.GetRuntimeClass() != RUNTIME_CLASS(CSimuPropertyDouble))
        return {-kNone, kNone};
    const CString unitText = property.GetUnitString();
    const std::string_view unit = unitText.str();
    if (IsOneOf(unit, kTemperatureUnits))
        return {kAbsoluteZero, kNone};
    if (IsOneOf(unit, kSizeUnits))
        return {0.0, kNone};
    if (unit == "%")
        return {0.0, 100.0};
    return {-kNone, kNone};
}
