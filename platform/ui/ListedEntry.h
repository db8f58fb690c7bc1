#pragma once

// The entry of an editable drop-down list that its typed text names; a
// text that names none is refused with a message (AcceptListedEntry in
// DialogInputChecks.h), so nothing typed there is dropped in silence.

#include <optional>

class QComboBox;

std::optional<int> AcceptListedEntry(const char* fieldName, const QComboBox& list);
