#pragma once

// Chooses an engine item in the data-source picker, as the user does: its
// line in the tree, then OK (the test fails, and the picker is cancelled,
// when the picker lists no such item or refuses it).

#include "engine/core/SimuProperty.h"
#include "engine/dialogs/SimuDataItemSelectDlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

inline void PickDataItem(CSimuDataItemSelectDlg& picker, CSimuProperty* property)
{
    for (QTreeWidgetItemIterator it(&picker.Tree()); *it; ++it) {
        if (CSimuTreePickDlg::ItemData(**it) == property) {
            picker.Tree().setCurrentItem(*it);
            picker.OkButton().click();
            if (picker.isVisible()) {
                ADD_FAILURE() << "the picker refused " << property->GetCaption().GetString();
                picker.CancelButton().click();
            }
            return;
        }
    }
    ADD_FAILURE() << "the picker lists no " << property->GetCaption().GetString();
    picker.CancelButton().click();
}
