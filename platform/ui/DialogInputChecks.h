#pragma once

// Checks of what the user typed into a dialog's fields before the dialog
// writes anything back. A failed check tells the user which field to change
// and the dialog stays open.

#include "platform/afx/String.h"

#include <cstddef>
#include <optional>
#include <vector>

// The number the whole text holds, written in the C locale (blanks around
// it and a leading '+' allowed); nothing for anything else (empty, trailing
// text, not finite, or beyond what a project file stores,
// kMaxStoredMagnitude: a field never takes what the project could not be
// opened with again).
std::optional<double> ParseDecimal(const CString& text);

// The same for any finite number, whatever its size: for a field whose own
// range is checked afterwards, so that its message names that range.
std::optional<double> ParseNumber(const CString& text);

// How a field shows a number: plain digits ("200000", "0.25"; 15
// significant ones, more only where needed) that ParseDecimal reads back as
// the same number, so a value the user did not touch is written back
// unchanged.
CString DecimalText(double value);

// How a field shows a number the program worked out (a set point that
// follows the measurement, an output the controller computed) beside values
// the user typed: six significant digits and the whole integer part below
// 1e15 ("2.03926", "47.3829", "1234567", "0.5", "1.23457e+20"). A dialog
// that shows it writes back its own value while the user leaves the field
// as shown.
CString ShortDecimalText(double value);

// The name of the field a label stands beside, as messages name it: the
// label without blanks, colons and equals signs at its end ("温度范围℃:"
// names "温度范围℃").
CString FieldNameOfLabel(const CString& label);

// The number of the named field; when the text holds none, or one beyond
// what a project file stores, the user is told so and nothing is returned.
std::optional<double> AcceptNumber(const char* fieldName, const CString& text);

// The same for a field whose number must lie within lowest..highest (either
// end infinite for none): a text that is no number or a number outside is
// refused with a message naming the field's own range (its ends within what
// a project file stores: "请输入0到100之间的数字", "请输入0到1e+30之间的数字").
std::optional<double> AcceptNumberWithin(const char* fieldName, const CString& text, double lowest, double highest);

// The whole number of a field that takes lowest..highest; anything else is
// refused with a message naming that range ("请输入0到200之间的整数").
std::optional<int> AcceptWholeNumberWithin(const char* fieldName, const CString& text, int lowest, int highest);

// The number of a field that clamps what it is given to lowest..highest:
// any number is taken and brought within the range; a text that is no
// number is refused with a message naming the range.
std::optional<double> AcceptNumberClamped(const char* fieldName, const CString& text, double lowest, double highest);

// Whether a project file can hold the text of the named field; when it
// cannot, the user is told which field to change.
bool AcceptStorableText(const char* fieldName, const CString& text);

// The entry of a list (an editable drop-down) that the typed text names
// exactly; a text that names none is refused with a message naming the
// field, the text and the entries, so nothing typed is dropped in silence.
std::optional<std::size_t> AcceptListedEntry(const char* fieldName, const CString& typed,
                                             const std::vector<CString>& entries);
