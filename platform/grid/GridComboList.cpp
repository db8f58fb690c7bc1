/*
 * Reads a column's combo list text into an editor kind and its items.
 */
#include "platform/grid/GridComboList.h"

CGridComboList CGridComboList::Parse(const CString& text)
{
    CGridComboList list;
    const std::string& source = text.str();
    if (source.empty())
        return list;
    if (source == "...") {
        list.kind = Kind::Button;
        return list;
    }
    list.kind = Kind::List;
    size_t start = 0;
    if (source.front() == '|')
        start = 1;
    else
        list.typingAllowed = false;
    // Empty items are dropped: "A||B" gives A and B, and "|" alone a list without items that still
    // takes typing.
    while (start <= source.size()) {
        size_t end = source.find('|', start);
        if (end == std::string::npos)
            end = source.size();
        if (end > start)
            list.items.emplace_back(source.substr(start, end - start));
        start = end + 1;
    }
    return list;
}
