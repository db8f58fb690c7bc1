#include "dcs/DCSUnits.h"

#include <array>
#include <optional>

namespace {

struct UnitScale {
    const char* unit;
    const char* family;
    // Units of the family's base in one of this unit.
    double scale;
};

constexpr std::array<UnitScale, 5> kUnits = {{
    {"Pa", "pressure", 1.0},
    {"KPa", "pressure", 1e3},
    {"MPa", "pressure", 1e6},
    {"kg/s", "mass flow", 3600.0},
    {"kg/h", "mass flow", 1.0},
}};

std::optional<UnitScale> FindUnit(const CString& unit)
{
    for (const UnitScale& entry : kUnits) {
        if (unit == entry.unit)
            return entry;
    }
    return std::nullopt;
}

} // namespace

double ConvertUnit(const CString& from, const CString& to, double value)
{
    const auto source = FindUnit(from);
    const auto target = FindUnit(to);
    if (!source || !target || CString(source->family) != target->family || source->scale == target->scale)
        return value;
    // Divide by the larger factor rather than multiply by its inverse, so
    // 123456 Pa reads 123.456 KPa exactly as a division by 1000 gives it.
    return source->scale > target->scale ? value * (source->scale / target->scale)
                                         : value / (target->scale / source->scale);
}
