#pragma once

// Chooses an item in a grid cell's drop-down as the user does: makes the
// cell current, opens its editor, picks the item and commits it.

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

// The items the drop-down offered; none (and a test failure) when the cell
// opens no drop-down.
inline QStringList ChooseInDropDown(CDataGrid& grid, int row, int col, const QString& item)
{
    const QModelIndex index = grid.GridModel().CellIndex(row, col);
    grid.setCurrentIndex(index);
    grid.edit(index);
    QWidget* editor = grid.indexWidget(index);
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo && editor)
        combo = editor->findChild<QComboBox*>();
    if (!combo) {
        ADD_FAILURE() << "cell (" << row << ", " << col << ") opens no drop-down";
        return {};
    }
    QStringList offered;
    for (int index = 0; index < combo->count(); ++index)
        offered << combo->itemText(index);
    combo->setCurrentText(item);
    emit grid.itemDelegate()->commitData(combo);
    emit grid.itemDelegate()->closeEditor(combo);
    return offered;
}
