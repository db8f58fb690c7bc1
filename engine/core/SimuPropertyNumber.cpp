/*
 * Exposes an int owned elsewhere as a property that can be read and written both as text and as a
 * double. Each read goes to the bound int, so nothing is cached here. Without a bound int, reads
 * yield 0 and writes do nothing.
 */
#include "engine/core/SimuPropertyNumber.h"

#include <cmath>
#include <cstdlib>
#include <limits>

IMPLEMENT_SERIAL(CSimuPropertyNumber, CSimuProperty, VERSIONABLE_SCHEMA | 0)

namespace {

// The range tests come before the cast because converting a double outside the int range is
// undefined behaviour. For example, 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647.
int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

CSimuPropertyNumber::CSimuPropertyNumber(DWORD id, UINT bindIndex, CString name, int* value)
    : CSimuProperty(id, bindIndex, std::move(name)), m_value(value)
{
}

void CSimuPropertyNumber::Serialize(CArchive& ar)
{
    CSimuProperty::Serialize(ar);
    SerializeTrailer(ar);
}

CString CSimuPropertyNumber::GetValue()
{
    CString text;
    text.Format("%d", m_value ? *m_value : 0);
    return text;
}

double CSimuPropertyNumber::GetData()
{
    return m_value ? *m_value : 0.0;
}

void CSimuPropertyNumber::SetData(double value)
{
    if (m_value)
        *m_value = TruncateToInt(value);
}

void CSimuPropertyNumber::SetValue(CString text)
{
    // Only the leading integer counts: "12.7" stores 12, and text without a leading number stores
    // 0.
    if (m_value)
        *m_value = std::atoi(text);
}
