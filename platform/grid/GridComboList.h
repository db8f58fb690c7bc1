#pragma once

// What editing a cell of a column offers, read from the column's combo list
// text: "" a plain text editor, "..." a text editor with a button that tells
// the program to choose the value itself, "IN|OUT" a drop-down list of the
// items between the "|" separators. A list that starts with "|" also lets
// the user type a value that is not in the list.

#include "platform/afx/String.h"

#include <vector>

struct CGridComboList {
    enum class Kind { Text, Button, List };

    Kind kind = Kind::Text;
    std::vector<CString> items; // for a list, in order
    bool typingAllowed = true;  // false for a list the user can only choose from

    static CGridComboList Parse(const CString& text);
};
