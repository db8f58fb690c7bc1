#pragma once

// Drives widgets as the user does, with mouse and key events: clicks on
// buttons, check boxes, items and tabs, text typed into edits and into the
// editors a grid opens, items chosen in a cell's drop-down.

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"
#include "tests/support/qt/WidgetTexts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

inline void Click(QAbstractButton& button)
{
    QTest::mouseClick(&button, Qt::LeftButton);
}

// A click on the box of a check box (the widget may be wider than its
// box and text).
inline void Click(QCheckBox& check)
{
    QStyleOptionButton option;
    option.initFrom(&check);
    const QRect box = check.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &check);
    QTest::mouseClick(&check, Qt::LeftButton, {}, box.center());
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
    RetypeText(edit, text);
}

// Return in a cell editor: the grid takes the text once the event loop
// runs.
inline void CommitWithReturn(QWidget* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Clicks a cell where it is drawn (it becomes the current cell).
inline void ClickCell(CDataGrid& grid, int row, int col)
{
    const QModelIndex index = grid.GridModel().CellIndex(row, col);
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
}

// Double-clicks a cell and returns the editor the grid opened (null when
// the cell refused).
inline QWidget* OpenCellEditor(CDataGrid& grid, int row, int col)
{
    ClickCell(grid, row, col);
    const QModelIndex index = grid.GridModel().CellIndex(row, col);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    return grid.indexWidget(index);
}

// Types the text over what the cell holds and commits it with Return; the
// test fails when the cell opens no editor.
inline void TypeIntoCell(CDataGrid& grid, int row, int col, const QString& text)
{
    QWidget* editor = OpenCellEditor(grid, row, col);
    ASSERT_NE(editor, nullptr) << "cell (" << row << ", " << col << ") opens no editor";
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        edit = editor->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << "cell (" << row << ", " << col << ") cannot be typed into";
    RetypeText(*edit, text);
    CommitWithReturn(edit);
}

// Chooses an item of a cell's drop-down with the arrow keys and Return.
inline void ChooseInCell(CDataGrid& grid, int row, int col, const QString& item)
{
    auto* combo = qobject_cast<QComboBox*>(OpenCellEditor(grid, row, col));
    ASSERT_NE(combo, nullptr) << "cell (" << row << ", " << col << ") opens no drop-down";
    const int target = combo->findText(item);
    ASSERT_GE(target, 0) << item.toStdString();
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
    CommitWithReturn(combo);
}

// Clicks the "..." button of a cell.
inline void ClickCellButton(CDataGrid& grid, int row, int col)
{
    QWidget* editor = OpenCellEditor(grid, row, col);
    ASSERT_NE(editor, nullptr) << "cell (" << row << ", " << col << ") opens no editor";
    auto* button = editor->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr) << "cell (" << row << ", " << col << ") has no button";
    QTest::mouseClick(button, Qt::LeftButton);
}

// Whether the user may edit the cell.
inline bool IsEditable(CDataGrid& grid, int row, int col)
{
    return (grid.GridModel().CellIndex(row, col).flags() & Qt::ItemIsEditable) != 0 &&
           grid.GridModel().MayEdit(row, col);
}
