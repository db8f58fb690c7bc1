#pragma once

// Drives dialogs as the user does, with mouse and key events: clicks on
// buttons, text typed into edits and grid cells, a component picked in the
// material picker.

#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"
#include "tests/support/qt/WidgetTexts.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

inline void Click(QAbstractButton& button)
{
    QTest::mouseClick(&button, Qt::LeftButton);
}

// Clicks the item of a list or tree view where it is drawn.
template <typename View, typename Item>
void ClickItem(View& view, Item* item)
{
    ASSERT_NE(item, nullptr);
    view.scrollToItem(item);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualItemRect(item).center());
}

// Clicks the tab's title.
inline void ClickTab(QTabWidget& tabs, int tab)
{
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, Qt::NoModifier, tabs.tabBar()->tabRect(tab).center());
}

// Replaces the edit's text with what is typed.
inline void TypeInto(QLineEdit& edit, const QString& text)
{
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    TypeText(edit, text);
}

// Opens the cell's editor, types the text over what it holds and presses
// Enter; the test fails when the cell cannot be edited.
inline void TypeIntoCell(CDataGrid& grid, int row, int col, const QString& text)
{
    const QModelIndex index = grid.GridModel().CellIndex(row, col);
    grid.setCurrentIndex(index);
    grid.edit(index);
    QWidget* editor = grid.indexWidget(index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line && editor)
        line = editor->findChild<QLineEdit*>();
    if (!line) {
        ADD_FAILURE() << "cell (" << row << ", " << col << ") cannot be typed into";
        return;
    }
    TypeInto(*line, text);
    QTest::keyClick(line, Qt::Key_Return);
    // The view commits and closes the editor from its event queue.
    QCoreApplication::processEvents();
}

// Whether the user may edit the cell.
inline bool IsEditable(CDataGrid& grid, int row, int col)
{
    return (grid.GridModel().CellIndex(row, col).flags() & Qt::ItemIsEditable) != 0 &&
           grid.GridModel().MayEdit(row, col);
}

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
