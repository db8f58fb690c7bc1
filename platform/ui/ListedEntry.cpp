/*
 * Looks up a combo box's typed text among its own entries through the overload that takes strings.
 */
#include "platform/ui/ListedEntry.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"

#include <QComboBox>

#include <vector>

std::optional<int> AcceptListedEntry(const char* fieldName, const QComboBox& list)
{
    std::vector<CString> entries;
    // Entries are copied in list order, so the position found is also the combo box index.
    for (int index = 0; index < list.count(); ++index)
        entries.push_back(ToCString(list.itemText(index)));
    const std::optional<std::size_t> chosen = AcceptListedEntry(fieldName, ToCString(list.currentText()), entries);
    if (!chosen)
        return std::nullopt;
    return static_cast<int>(*chosen);
}
