/*
 * Presents a stored fraction as a percentage: reads multiply the bound value by 100, writes clamp
 * and divide by 100. A fraction of 0.25 thus reads as "25.00", and writing 150 stores 1.0. Text
 * input ends in SetData too, which keeps the clamp in one place.
 */
#include "engine/core/SimuPropertyPercent.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CSimuPropertyPercent, CSimuPropertyDouble, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr const char* kPercentUnit = "%";

} // namespace

CSimuPropertyPercent::CSimuPropertyPercent()
{
    // Objects loaded from an archive are created through this constructor, so the unit has to be
    // set here as well.
    SetUnitString(kPercentUnit);
}

CSimuPropertyPercent::CSimuPropertyPercent(DWORD id, UINT bindIndex, CString name, double* fraction)
    : CSimuPropertyDouble(id, bindIndex, std::move(name), fraction)
{
    SetUnitString(kPercentUnit);
}

void CSimuPropertyPercent::Serialize(CArchive& ar)
{
    CSimuPropertyDouble::Serialize(ar);
    SerializeTrailer(ar);
}

CString CSimuPropertyPercent::GetValue()
{
    CString text;
    text.Format("%0.2f", GetData());
    return text;
}

double CSimuPropertyPercent::GetData()
{
    return Bound() * 100.0;
}

void CSimuPropertyPercent::SetData(double percent)
{
    if (percent > 100.0)
        StoreBound(1.0);
    else if (percent < 0.0)
        StoreBound(0.0);
    else
        StoreBound(percent / 100.0);
}

void CSimuPropertyPercent::SetValue(CString text)
{
    // Text without a leading number counts as 0 percent.
    const double percent = std::atof(text);
    // Only values inside the range are narrowed; the rest are clamped anyway.
    SetData(percent >= 0.0 && percent <= 100.0 ? static_cast<float>(percent) : percent);
}
