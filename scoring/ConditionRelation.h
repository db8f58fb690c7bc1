#pragma once

// The relations of the phase rules' conditions, coded by their position in
// the dialogs' relation list: 0 "等于", 1 "大于", 2 "小于", 3 "大于等于",
// 4 "小于等于".

#include "platform/afx/String.h"

#include <array>

inline constexpr std::array<const char*, 5> kRelationWords = {"等于", "大于", "小于", "大于等于", "小于等于"};

// The word of a relation code; empty for a code outside the list.
CString RelationWord(int relation);

// Whether value stands in the relation to reference (exact comparison);
// false for a code outside the list.
bool RelationHolds(int relation, double value, double reference);
