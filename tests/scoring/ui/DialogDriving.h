#pragma once

// Drives the scoring dialogs as a user does: mouse clicks on buttons, tree
// items and cells, keys into the editors the grid opens.

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"
#include "tests/support/qt/WidgetTexts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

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

inline void ClickItem(QTreeWidget& tree, QTreeWidgetItem& item)
{
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(&item).center());
}

// Replaces the text of a line edit by typing.
inline void TypeInto(QLineEdit& edit, const QString& text)
{
    QTest::mouseClick(&edit, Qt::LeftButton);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    TypeText(edit, text);
}

// Return in a cell editor: the grid takes the text once the event loop
// runs.
inline void CommitWithReturn(QWidget* editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Double-clicks a cell and returns the editor the grid opened (null when
// the cell refused).
inline QWidget* OpenCellEditor(CDataGrid& grid, int row, int col)
{
    const QModelIndex index = grid.GridModel().CellIndex(row, col);
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    return grid.indexWidget(index);
}

// Types the text into a cell and commits it with Return.
inline void TypeIntoCell(CDataGrid& grid, int row, int col, const QString& text)
{
    QWidget* editor = OpenCellEditor(grid, row, col);
    ASSERT_NE(editor, nullptr) << "cell (" << row << ", " << col << ") opens no editor";
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        edit = editor->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(*edit, text);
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
