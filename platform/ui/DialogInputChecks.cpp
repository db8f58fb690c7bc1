/*
 * Turns typed field text into checked values and tells the user why a text is refused. The number
 * checks pass through TakeNumber, which narrows the range to storable ends, parses with
 * ParseNumber, then returns, clamps or refuses. A refusal shows one message box and returns
 * nothing, so a caller only has to stop on an empty result. DecimalText and ShortDecimalText go
 * the other way, from number to field text.
 */
#include "platform/ui/DialogInputChecks.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Cp936.h"
#include "platform/afx/PromptService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The numbers a field takes as its messages name them: its own ends, within
// what a project file stores.
CString RangeText(double lowest, double highest)
{
    // Exact comparison works because TakeNumber has already cut the ends to these limits; the full
    // range then reads 绝对值不超过1e+30 rather than as two ends.
    if (lowest == -kMaxStoredMagnitude && highest == kMaxStoredMagnitude)
        return "绝对值不超过" + DecimalText(highest);
    return DecimalText(lowest) + "到" + DecimalText(highest) + "之间";
}

bool IsUnbounded(double lowest, double highest)
{
    return lowest <= -kMaxStoredMagnitude && highest >= kMaxStoredMagnitude;
}

void TellNotANumber(const char* fieldName, const CString& text, double lowest, double highest, const char* kind)
{
    // With no range of its own the field asks just for 数字 or 整数; one of 0 to 100 asks for
    // 0到100之间的数字.
    const CString wanted = IsUnbounded(lowest, highest) ? CString(kind) : RangeText(lowest, highest) + "的" + kind;
    CString message;
    if (CString(text).Trim().IsEmpty())
        message.Format("“%s”为空，请输入%s！", fieldName, wanted.GetString());
    else
        message.Format("“%s”的“%s”不是%s，请输入%s！", fieldName, text.GetString(), kind, wanted.GetString());
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
}

void TellOutOfRange(const char* fieldName, const CString& text, double lowest, double highest, const char* kind)
{
    CString message;
    message.Format("“%s”的“%s”超出范围，请输入%s的%s！", fieldName, text.GetString(),
                   RangeText(lowest, highest).GetString(), kind);
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
}

// The field's ends within what a project file stores.
std::pair<double, double> StorableEnds(double lowest, double highest)
{
    return {std::max(lowest, -kMaxStoredMagnitude), std::min(highest, kMaxStoredMagnitude)};
}

enum class PastTheRange { Refused, Clamped };

// The number of a field of lowest..highest (a whole one where asked): a text
// that holds none is refused, and so is a number past the range unless the
// field clamps it; each refusal names the range.
std::optional<double> TakeNumber(const char* fieldName, const CString& text, double lowest, double highest, bool whole,
                                 PastTheRange past)
{
    // An infinite upper or lower end becomes the storable limit here, for the check and the
    // messages alike.
    std::tie(lowest, highest) = StorableEnds(lowest, highest);
    const char* kind = whole ? "整数" : "数字";
    const std::optional<double> value = ParseNumber(text);
    // A whole field judges the value, not the spelling: 3.0 and 1e2 pass, 3.5 is refused as no 整数.
    if (!value || (whole && *value != std::trunc(*value))) {
        TellNotANumber(fieldName, text, lowest, highest, kind);
        return std::nullopt;
    }
    if (*value >= lowest && *value <= highest)
        return value;
    // 150 in a field of 0 to 100 comes back as 100, without a message.
    if (past == PastTheRange::Clamped)
        return std::clamp(*value, lowest, highest);
    TellOutOfRange(fieldName, text, lowest, highest, kind);
    return std::nullopt;
}

} // namespace

std::optional<double> ParseNumber(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    const char* first = trimmed.GetString();
    const char* last = first + trimmed.GetLength();
    // std::from_chars takes a minus sign but no plus, so the plus is skipped first.
    if (first != last && *first == '+')
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The end check refuses trailing text such as 12abc, and isfinite refuses the inf and nan that
    // from_chars reads.
    if (first == last || error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(const CString& text)
{
    const std::optional<double> value = ParseNumber(text);
    if (value && !IsStorableReal(*value))
        return std::nullopt;
    return value;
}

CString DecimalText(double value)
{
    // Plain digits up to 15 significant ones, more only where the number
    // needs them to read back the same.
    CString text;
    // 0.1 stops at 15 digits; 0.1 + 0.2 needs 17, giving 0.30000000000000004. Infinity and NaN
    // stop after the first round, since they never read back.
    for (int digits = 15; digits <= 17; ++digits) {
        text.Format("%.*g", digits, value);
        if (!std::isfinite(value) || ParseDecimal(text) == value)
            break;
    }
    return text;
}

// Below it an integer part is written whole; above, it would be wider than
// any number field.
constexpr double kWholeDigitsUpTo = 1e15;

CString ShortDecimalText(double value)
{
    CString text;
    text.Format("%.6g", value);
    // 1234567 first gives 1.23457e+06 and is rewritten as 1234567; 0.00001 stays 1e-05, because
    // without an integer part %.0f would show 0.
    if (text.Find('e') >= 0 && std::isfinite(value) && std::fabs(value) >= 1.0 && std::fabs(value) < kWholeDigitsUpTo)
        text.Format("%.0f", value);
    return text;
}

CString FieldNameOfLabel(const CString& label)
{
    static const std::string_view endings[] = {" ", ":", "=", "："};
    std::string_view name = label.str();
    // Repeats until a pass removes nothing, as endings may be mixed: “压力 = ” loses a blank and the
    // equals sign in the first pass and the remaining blank in the second.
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
    return TakeNumber(fieldName, text, lowest, highest, false, PastTheRange::Refused);
}

std::optional<int> AcceptWholeNumberWithin(const char* fieldName, const CString& text, int lowest, int highest)
{
    // The ends are ints and the value is whole and within them, so the cast is exact.
    const std::optional<double> value = TakeNumber(fieldName, text, lowest, highest, true, PastTheRange::Refused);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

std::optional<double> AcceptNumberClamped(const char* fieldName, const CString& text, double lowest, double highest)
{
    return TakeNumber(fieldName, text, lowest, highest, false, PastTheRange::Clamped);
}

bool AcceptStorableText(const char* fieldName, const CString& text)
{
    // Refuses any text with a character outside code page 936.
    if (cp936::CanEncode(text.str()))
        return true;
    CString message;
    message.Format("“%s”中有项目文件无法保存的字符，请修改！", fieldName);
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    return false;
}

std::optional<std::size_t> AcceptListedEntry(const char* fieldName, const CString& typed,
                                             const std::vector<CString>& entries)
{
    // Compared exactly, blanks included; of equal entries the first one's index is returned.
    const auto found = std::find(entries.begin(), entries.end(), typed);
    if (found != entries.end())
        return static_cast<std::size_t>(found - entries.begin());
    CString listed;
    for (const CString& entry : entries)
        listed += (listed.IsEmpty() ? "" : "、") + entry;
    CString message;
    message.Format("“%s”中的“%s”不在列表中，请从列表中选择：%s", fieldName, typed.GetString(), listed.GetString());
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    return std::nullopt;
}
