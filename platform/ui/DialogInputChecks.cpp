#include "platform/ui/DialogInputChecks.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Cp936.h"
#include "platform/afx/PromptService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// The number the whole text holds, whatever its size.
std::optional<double> ParseAnyDecimal(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    const char* first = trimmed.GetString();
    const char* last = first + trimmed.GetLength();
    if (first != last && *first == '+')
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsStorable(double value)
{
    return std::fabs(value) <= kMaxStoredMagnitude;
}

void TellOutOfRange(const char* fieldName, const CString& text, const CString& range)
{
    CString message;
    message.Format("“%s”的“%s”超出范围，请输入%s的数字！", fieldName, text.GetString(), range.GetString());
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
}

} // namespace

std::optional<double> ParseDecimal(const CString& text)
{
    const std::optional<double> value = ParseAnyDecimal(text);
    if (value && !IsStorable(*value))
        return std::nullopt;
    return value;
}

CString DecimalText(double value)
{
    // Plain digits up to 15 significant ones, more only where the number
    // needs them to read back the same.
    CString text;
    for (int digits = 15; digits <= 17; ++digits) {
        text.Format("%.*g", digits, value);
        if (!std::isfinite(value) || ParseDecimal(text) == value)
            break;
    }
    return text;
}

CString ShortDecimalText(double value)
{
    CString text;
    text.Format("%.6g", value);
    if (text.Find('e') >= 0 && std::isfinite(value) && std::fabs(value) >= 1.0)
        text.Format("%.0f", value);
    return text;
}

CString FieldNameOfLabel(const CString& label)
{
    static const std::string_view endings[] = {" ", ":", "=", "："};
    std::string_view name = label.str();
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view ending : endings) {
            if (name.ends_with(ending)) {
                name.remove_suffix(ending.size());
                trimmed = true;
            }
        }
    }
    return CString(std::string(name));
}

std::optional<double> AcceptNumber(const char* fieldName, const CString& text)
{
    return AcceptNumberWithin(fieldName, text, -kMaxStoredMagnitude, kMaxStoredMagnitude);
}

std::optional<double> AcceptNumberWithin(const char* fieldName, const CString& text, double lowest, double highest)
{
    const std::optional<double> value = ParseAnyDecimal(text);
    if (!value) {
        CString message;
        message.Format("“%s”的“%s”不是数字，请输入数字！", fieldName, text.GetString());
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    lowest = std::max(lowest, -kMaxStoredMagnitude);
    highest = std::min(highest, kMaxStoredMagnitude);
    if (*value >= lowest && *value <= highest)
        return value;
    CString range;
    if (lowest == -kMaxStoredMagnitude && highest == kMaxStoredMagnitude)
        range = "绝对值不超过" + DecimalText(highest);
    else if (highest == kMaxStoredMagnitude)
        range = "不小于" + DecimalText(lowest);
    else if (lowest == -kMaxStoredMagnitude)
        range = "不大于" + DecimalText(highest);
    else
        range = DecimalText(lowest) + "到" + DecimalText(highest) + "之间";
    TellOutOfRange(fieldName, text, range);
    return std::nullopt;
}

bool AcceptStorableText(const char* fieldName, const CString& text)
{
    if (cp936::CanEncode(text.str()))
        return true;
    CString message;
    message.Format("“%s”中有项目文件无法保存的字符，请修改！", fieldName);
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    return false;
}
