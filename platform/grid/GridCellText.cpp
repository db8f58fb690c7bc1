#include "platform/grid/GridCellText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Reads the decimal number at the start of text. Returns false when the text
// does not start with one; whole tells whether nothing but blanks follows.
bool ReadLeadingNumber(std::string_view text, double& value, bool& whole)
{
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return false;
    text.remove_prefix(start);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only plain decimals count: no "inf", "nan" or hexadecimal.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::invalid_argument)
        return false;
    if (error == std::errc::result_out_of_range)
        value = HUGE_VAL;
    if (negative)
        value = -value;
    const std::string_view rest(end, static_cast<size_t>(text.data() + text.size() - end));
    whole = rest.find_first_not_of(" \t\r\n") == std::string_view::npos;
    return true;
}

struct NumberFormat {
    int minDecimals = 0;
    int maxDecimals = 0;
    bool percent = false;
};

// Accepts formats of the form #...0...[.0...#...][%].
bool ParseFormat(std::string_view format, NumberFormat& parsed)
{
    if (format.empty())
        return false;
    size_t pos = 0;
    while (pos < format.size() && (format[pos] == '#' || format[pos] == '0'))
        ++pos;
    if (pos == 0)
        return false;
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        while (pos < format.size() && format[pos] == '0') {
            ++parsed.minDecimals;
            ++pos;
        }
        parsed.maxDecimals = parsed.minDecimals;
        while (pos < format.size() && format[pos] == '#') {
            ++parsed.maxDecimals;
            ++pos;
        }
    }
    if (pos < format.size() && format[pos] == '%') {
        parsed.percent = true;
        ++pos;
    }
    return pos == format.size();
}

} // namespace

double GridCellValue(const CString& text)
{
    double value = 0.0;
    bool whole = false;
    return ReadLeadingNumber(text.str(), value, whole) ? value : 0.0;
}

bool IsGridNumber(const CString& text)
{
    double value = 0.0;
    bool whole = false;
    return ReadLeadingNumber(text.str(), value, whole) && whole;
}

CString FormatGridCell(const CString& format, const CString& text)
{
    NumberFormat parsed;
    double value = 0.0;
    bool whole = false;
    if (!ParseFormat(format.str(), parsed) || !ReadLeadingNumber(text.str(), value, whole) || !whole)
        return text;
    if (parsed.percent)
        value *= 100.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", parsed.maxDecimals, value);
    std::string shown(buffer);
    if (parsed.maxDecimals > parsed.minDecimals) {
        const size_t point = shown.find('.');
        size_t keep = shown.size();
        while (keep > point + 1 + static_cast<size_t>(parsed.minDecimals) && shown[keep - 1] == '0')
            --keep;
        if (keep == point + 1)
            keep = point; // no decimals left: drop the point too
        shown.resize(keep);
    }
    if (shown.front() == '-' && shown.find_first_of("123456789") == std::string::npos)
        shown.erase(0, 1); // a negative value that rounds to zero

    if (parsed.percent)
        shown += '%';
    return CString(shown);
}

bool IsPercentGridFormat(const CString& format)
{
    NumberFormat parsed;
    return ParseFormat(format.str(), parsed) && parsed.percent;
}

namespace {

// Up to 12 significant digits: enough for any value typed into a grid, and
// few enough that a fraction times 100 loses its binary noise (0.07 edits
// as 7, not 7.000000000000001).
CString ShortDecimal(double value, int digits)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return CString(std::string(buffer));
}

} // namespace

CString GridEditText(const CString& format, const CString& text)
{
    double value = 0.0;
    bool whole = false;
    if (!IsPercentGridFormat(format) || !ReadLeadingNumber(text.str(), value, whole) || !whole)
        return text;
    return ShortDecimal(value * 100.0, 12);
}

CString GridFractionText(double percent)
{
    // + 0.0 turns a typed "-0" into 0.
    return ShortDecimal(percent / 100.0 + 0.0, 15);
}
