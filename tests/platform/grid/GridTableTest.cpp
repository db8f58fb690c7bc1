/*
 * Checks the table behind the grid without any widget: its cells, row and column counts, row data,
 * merged spans and text export. Rows are numbered with the header as row 0, and calls with a place
 * outside the table are answered with an empty or failing result. Spans are worked out from the
 * texts and the merge settings, with column runs taking their cells before row runs.
 */
#include "platform/grid/GridTable.h"

#include <gtest/gtest.h>

namespace {

std::vector<CString> Column(const CGridTable& table, int col)
{
    std::vector<CString> texts;
    for (int row = 0; row < table.GetRows(); ++row)
        texts.push_back(table.GetText(row, col));
    return texts;
}

TEST(GridTable, StartsWithOneHeaderRowAndTwoColumns)
{
    const CGridTable table;
    EXPECT_EQ(table.GetRows(), 1);
    EXPECT_EQ(table.GetCols(), 2);
    EXPECT_EQ(table.GetFixedRows(), 1);
    EXPECT_EQ(table.GetFixedCols(), 0);
}

TEST(GridTable, RowCountAddsEmptyRowsAndDropsRowsButKeepsTheHeader)
{
    CGridTable table;
    table.SetRows(3);
    table.SetText(2, 1, "x");
    EXPECT_EQ(table.GetText(1, 0), "");
    table.SetRows(2);
    table.SetRows(3);
    EXPECT_EQ(table.GetText(2, 1), "") << "a dropped row comes back empty";
    // The count cannot fall below the fixed rows, so asking for 0 leaves the header.
    table.SetRows(0);
    EXPECT_EQ(table.GetRows(), 1);
}

TEST(GridTable, AddItemSplitsAtTabsAndInsertsBeforeTheIndex)
{
    CGridTable table;
    table.SetCols(3);
    // The result is the row's index. Missing fields stay empty, and a fourth field is dropped in a
    // table of three columns.
    EXPECT_EQ(table.AddItem("a\tb"), 1);
    EXPECT_EQ(table.AddItem("c\td\te\tdropped"), 2);
    EXPECT_EQ(table.AddItem("first", 1), 1);
    EXPECT_EQ(Column(table, 0), (std::vector<CString>{"", "first", "a", "c"}));
    EXPECT_EQ(table.GetText(2, 1), "b");
    EXPECT_EQ(table.GetText(2, 2), "");
    EXPECT_EQ(table.GetText(3, 2), "e");
    // With four rows, 5 lies past the end; like -2 it gives -1 and adds nothing.
    EXPECT_EQ(table.AddItem("x", 5), -1);
    EXPECT_EQ(table.AddItem("x", -2), -1);
    EXPECT_EQ(table.GetRows(), 4);
}

TEST(GridTable, RowDataAndHiddenFlagMoveWithTheirRow)
{
    CGridTable table;
    int first = 0;
    int second = 0;
    table.AddItem("1");
    table.AddItem("2");
    table.SetRowData(1, &first);
    table.SetRowData(2, &second);
    table.SetRowHidden(2, true);

    // The insertion shifts both rows down by one, and their data and hidden flag must move along,
    // or they would belong to the wrong rows.
    table.AddItem("new", 1);
    EXPECT_EQ(table.GetRowData(1), nullptr);
    EXPECT_EQ(table.GetRowData(2), &first);
    EXPECT_EQ(table.GetRowData(3), &second);
    EXPECT_TRUE(table.IsRowHidden(3));

    EXPECT_TRUE(table.RemoveItem(2));
    EXPECT_EQ(table.GetRowData(2), &second);
    EXPECT_TRUE(table.IsRowHidden(2));
    EXPECT_EQ(table.GetText(2, 0), "2");
    EXPECT_FALSE(table.RemoveItem(3));
}

TEST(GridTable, CellsOutsideTheTableReadEmptyAndIgnoreWrites)
{
    CGridTable table;
    table.AddItem("7.5\tabc");
    EXPECT_DOUBLE_EQ(table.GetValue(1, 0), 7.5);
    EXPECT_DOUBLE_EQ(table.GetValue(1, 1), 0.0);
    // The table is two by two, so these are the places just before the first and just past the
    // last row and column.
    for (auto [row, col] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) {
        EXPECT_FALSE(table.SetText(row, col, "x"));
        EXPECT_EQ(table.GetText(row, col), "");
        EXPECT_DOUBLE_EQ(table.GetValue(row, col), 0.0);
    }
    // Editing a missing column gives null, which a caller has to check, while reading one gives a
    // column with default settings.
    EXPECT_EQ(table.EditColumn(2), nullptr);
    EXPECT_FALSE(table.ColumnAt(5).hidden);
}

TEST(GridTable, ColumnCountKeepsTheTextsOfTheColumnsThatStay)
{
    CGridTable table;
    table.AddItem("a\tb");
    // Going down to one column discards "b", so the second column comes back empty.
    table.SetCols(1);
    table.SetCols(3);
    EXPECT_EQ(table.GetText(1, 0), "a");
    EXPECT_EQ(table.GetText(1, 1), "");
    table.SetFixedCols(2);
    // The fixed columns are the lower limit, so the count stops at 2.
    table.SetCols(0);
    EXPECT_EQ(table.GetCols(), 2);
    EXPECT_TRUE(table.IsFixed(1, 1));
    EXPECT_FALSE(table.IsFixed(1, 2));
}

TEST(GridTable, ClearEmptiesEveryCellButKeepsRowsAndSettings)
{
    CGridTable table;
    table.SetText(0, 0, "header");
    table.AddItem("a\tb");
    table.EditColumn(1)->format = "#%";
    table.ClearCells();
    EXPECT_EQ(table.GetRows(), 2);
    EXPECT_EQ(table.GetText(0, 0), "");
    EXPECT_EQ(table.GetText(1, 1), "");
    EXPECT_EQ(table.ColumnAt(1).format, "#%");
}

TEST(GridTable, MergedColumnsJoinEqualNeighboursDownAndMergedRowsAcross)
{
    CGridTable table;
    // The fixed row has to go first, as the row count cannot drop below it; SetRows(0) then leaves
    // the table empty.
    table.SetFixedRows(0);
    table.SetCols(4);
    table.SetRows(0);
    for (const char* item : {"P1\tx\tx\ty", "P1\ta\tb\tc", "P2\tz\tz\tz", "\tq", "\tr"})
        table.AddItem(item);
    table.EditColumn(0)->merge = true;
    table.SetRowMerged(0, true);
    table.SetRowMerged(2, true);

    EXPECT_TRUE(table.Spans().empty()) << "nothing merges while merging is off";
    table.SetMerging(true);
    using Span = CGridTable::Span;
    // Empty cells never merge; row 2's run starts after the column run's
    // cell would have, but P2 stands alone in column 0.
    EXPECT_EQ(table.Spans(), (std::vector<Span>{{0, 0, 2, 1}, {0, 1, 1, 2}, {2, 1, 1, 3}}));
}

TEST(GridTable, RowMergingSkipsCellsTakenByAColumnRun)
{
    CGridTable table;
    table.SetFixedRows(0);
    table.SetRows(0);
    table.AddItem("A\tA");
    table.AddItem("A\tB");
    table.EditColumn(0)->merge = true;
    table.SetRowMerged(0, true);
    table.SetMerging(true);
    // The column run takes cell (0, 0), so the equal "A" beside it has no partner left and makes
    // no span.
    EXPECT_EQ(table.Spans(), (std::vector<CGridTable::Span>{{0, 0, 2, 1}}));
}

TEST(GridTable, TabTextHoldsEveryCell)
{
    CGridTable table;
    table.SetText(0, 0, "名称");
    table.SetText(0, 1, "值");
    table.AddItem("a\t1");
    EXPECT_EQ(table.ToTabText(), "名称\t值\r\na\t1\r\n");
}

} // namespace
