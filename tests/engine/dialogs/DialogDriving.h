#pragma once

// Drives the engine's dialogs as the user does: the widget input of every
// dialog, and a component picked in the material picker.

#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "tests/support/qt/UserInput.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

// When the material picker opens next, picks the component with that ID
// (the test fails when the picker does not list it).
inline void PickMaterialWhenAsked(UINT materialID)
{
    WhenNextModalOpens<CSimuMaterialSelectDlg>([materialID](CSimuMaterialSelectDlg& picker) {
        for (int row = 1; row < picker.Grid().GetRows(); ++row) {
            if (picker.Grid().GetValueMatrix(row, 0) == materialID) {
                picker.Grid().SetRow(row);
                Click(picker.OkButton());
                return;
            }
        }
        ADD_FAILURE() << "the picker lists no component " << materialID;
        Click(picker.CancelButton());
    });
}

// Clicks the property dialog's row of that name, as the user picks it in the
// tree. Where the tree has no such row the test fails and the dialog is
// rejected; returns whether the row was clicked.
inline bool ClickPropertyRow(CSimuObjectPropertyConfgDlg& dialog, const QString& name)
{
    const QList<QTreeWidgetItem*> found = dialog.Tree().findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty()) {
        ADD_FAILURE() << "no " << name.toStdString() << " in the tree";
        dialog.reject();
        return false;
    }
    dialog.Tree().scrollToItem(found.front());
    ClickItem(dialog.Tree(), found.front());
    return true;
}
