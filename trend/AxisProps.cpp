/*
 * Stores and reads one axis's settings and builds its display texts from them.
 */
#include "trend/AxisProps.h"

#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>

namespace {

// More decimals than a double holds show nothing more.
constexpr int kMostDecimals = 17;

} // namespace

void CAxisProps::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t{m_decimals} << m_title << m_unit;
        return;
    }
    // All three values are read before a member changes, so a read that throws leaves the axis as
    // it was.
    std::int32_t decimals = 0;
    CString title;
    CString unit;
    ar >> decimals >> title >> unit;
    m_decimals = decimals;
    m_title = title;
    m_unit = unit;
}

CString CAxisProps::GetLabel() const
{
    return m_title + ", " + m_unit;
}

CString CAxisProps::GetCaption() const
{
    // With one part empty the sum is the other alone; with both empty it is empty.
    if (m_title.IsEmpty() || m_unit.IsEmpty())
        return m_title + m_unit;
    return m_title + "(" + m_unit + ")";
}

CString CAxisProps::FormatValue(double value, int kind) const
{
    CString number;
    // The stored count may be out of range: -3 is shown with 0 decimals and 40 with 17.
    number.Format("%0.*f", std::clamp(m_decimals, 0, kMostDecimals), value);
    switch (kind) {
    case kValue: return number;
    case kValueAndUnit: return number + " " + m_unit;
    case kLabelledValue: return m_title + ": " + number + " " + m_unit;
    default: return CString();
    }
}
