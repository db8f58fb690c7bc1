#pragma once

// The display units a data instrument offers for its value: the units its
// value can be converted to (ConvertUnit), or "%" when nothing is known.
// The offer comes from the unit shown so far, from the bound item's unit,
// or, while no item is chosen, from the first letter of the tag (F flow,
// P pressure, T temperature; compared with case).

#include "platform/afx/String.h"

#include <vector>

std::vector<CString> UnitsForDisplayUnit(const CString& displayUnit);
std::vector<CString> UnitsForItemUnit(const CString& itemUnit);
std::vector<CString> UnitsForTag(const CString& tag);
