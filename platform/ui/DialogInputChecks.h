#pragma once

// Checks of what the user typed into a dialog's fields before the dialog
// writes anything back. A failed check tells the user which field to change
// and the dialog stays open.

#include "platform/afx/String.h"

#include <optional>

// The number the whole text holds, written in the C locale (blanks around
// it and a leading '+' allowed); nothing for anything else (empty, trailing
// text, not finite, or beyond what a project file stores,
// kMaxStoredMagnitude: a field never takes what the project could not be
// opened with again).
std::optional<double> ParseDecimal(const CString& text);

// How a field shows a number: plain digits ("200000", "0.25"; 15
// significant ones, more only where needed) that ParseDecimal reads back as
// the same number, so a value the user did not touch is written back
// unchanged.
CString DecimalText(double value);

// How a field shows a number the program worked out (a set point that
// follows the measurement, an output the controller computed) beside values
// the user typed: six significant digits and the whole integer part
// ("2.03926", "47.3829", "1234567", "0.5"). A dialog that shows it writes
// back its own value while the user leaves the field as shown.
CString ShortDecimalText(double value);

// The name of the field a label stands beside, as messages name it: the
// label without blanks, colons and equals signs at its end ("温度范围℃:"
// names "温度范围℃").
CString FieldNameOfLabel(const CString& label);

// The number of the named field; when the text holds none, or one beyond
// what a project file stores, the user is told so and nothing is returned.
std::optional<double> AcceptNumber(const char* fieldName, const CString& text);

// The same for a field whose number must lie within lowest..highest (either
// end infinite for none); a number outside is named in the message.
std::optional<double> AcceptNumberWithin(const char* fieldName, const CString& text, double lowest, double highest);

// Whether a project file can hold the text of the named field; when it
// cannot, the user is told which field to change.
bool AcceptStorableText(const char* fieldName, const CString& text);
