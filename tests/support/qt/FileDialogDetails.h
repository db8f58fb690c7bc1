#pragma once

// The check that a file dialog lists its files' sizes and dates whole.

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

// The dialog, showing a folder of that many files in its detail view,
// gives each file's size and date a column as wide as the text needs.
inline void ExpectSizesAndDatesWhole(QFileDialog& dialog, int files)
{
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    dialog.setViewMode(QFileDialog::Detail);
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) == files; }));
    QApplication::processEvents();
    for (int file = 0; file < files; ++file) {
        const QModelIndex row = details->model()->index(file, 0, details->rootIndex());
        for (const int column : {1, 3}) {
            const QString shown = row.siblingAtColumn(column).data().toString();
            EXPECT_FALSE(shown.isEmpty()) << column;
            EXPECT_GE(details->header()->sectionSize(column), details->sizeHintForIndex(row.siblingAtColumn(column)).width())
                << shown.toStdString() << " in a column " << details->header()->sectionSize(column) << " wide";
        }
    }
}
