#include "platform/diagramkit/FOShownNumber.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <string_view>

// std::to_chars in fixed notation rounds as printf does (correctly, from
// the exact binary value); infinities and NaNs are written as printf writes
// them.
CString FOFixedText(double value, int decimals)
{
    if (!std::isfinite(value)) {
        const char* text = std::isnan(value) ? "nan" : "inf";
        return std::signbit(value) ? CString("-") + text : CString(text);
    }
    // The largest double has 309 digits before the point.
    char buffer[320 + 64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return CString(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
}

const CString& CFOShownNumber::Of(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (!m_bWritten || bits != m_bits) {
        m_text = FOFixedText(value, m_decimals);
        m_bits = bits;
        m_bWritten = true;
    }
    return m_text;
}
