#pragma once

// A user's click on a diagram tool-box item, as the editors' tests do it.

#include "platform/diagramkit/FOMultiToolBoxBar.h"

#include <QListWidget>
#include <QTest>
#include <QToolBox>

// Brings the page of the first item of the kit type forward and clicks the
// item; false when the tool box has none.
inline bool ClickToolBoxItem(CFOMultiToolBoxBar& box, UINT kitType)
{
    for (int page = 0; page < box.GetPageCount(); ++page) {
        const std::vector<CFOToolBoxItem>& items = box.GetPageItems(page);
        for (std::size_t row = 0; row < items.size(); ++row) {
            if (items[row].m_nType != kitType) continue;
            box.GetToolBox()->setCurrentIndex(page);
            QListWidget* list = box.GetPageList(page);
            QListWidgetItem* item = list->item(static_cast<int>(row));
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return true;
        }
    }
    return false;
}
