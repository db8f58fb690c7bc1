#pragma once

// The cells of a data grid and what the program sets on its rows and
// columns, without any drawing: the widget shows a CGridTable, tests drive
// one directly.
//
// Rows and columns count from 0. The first FixedRows rows are header rows and
// the first FixedCols columns fixed columns; their cells are never edited by
// the user. Every row is counted, hidden or not. Reads outside the grid give
// an empty cell; writes outside it are ignored.

#include "platform/afx/String.h"
#include "platform/grid/GridTypes.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

class CGridTable {
public:
    struct Column {
        int widthTwips = -1; // -1: the grid's default width
        bool hidden = false;
        CString format;    // see FormatGridCell
        CString comboList; // see CGridComboList
        GridAlignment alignment = GridAlignment::General;
        bool checkBox = false; // cells show a check box: checked unless "" or "0"
        bool merge = false;    // equal neighbouring cells of the column merge
    };

    struct Cell {
        CString text;
        std::optional<COLORREF> backColor;
        std::optional<GridAlignment> alignment;
        int picture = -1; // index into the widget's pictures, -1 none
    };

    // A block of cells shown as one: the top-left cell's text over
    // rowSpan x colSpan cells.
    struct Span {
        int row;
        int col;
        int rowSpan;
        int colSpan;
        friend bool operator==(const Span&, const Span&) = default;
    };

    // A new table has one header row, two columns, no fixed column.
    CGridTable();

    int GetRows() const { return static_cast<int>(m_rows.size()); }
    // New rows are empty and added at the end; rows beyond the count are
    // dropped. The header rows always stay.
    void SetRows(int rows);
    int GetCols() const { return static_cast<int>(m_columns.size()); }
    // New columns are empty and added at the right; columns beyond the count
    // are dropped. The fixed columns always stay.
    void SetCols(int cols);
    int GetFixedRows() const { return m_fixedRows; }
    // Adds rows when the table has fewer.
    void SetFixedRows(int rows);
    int GetFixedCols() const { return m_fixedCols; }
    void SetFixedCols(int cols);

    bool Contains(int row, int col) const;
    bool IsFixed(int row, int col) const;

    const CString& GetText(int row, int col) const;
    // False when the cell lies outside the table.
    bool SetText(int row, int col, const CString& text);
    // The cell's number (GridCellValue); 0.0 outside the table.
    double GetValue(int row, int col) const;

    // Inserts a row before index (index = row count or -1 appends); the
    // item's TAB characters separate the texts of the row's cells, from
    // column 0. Returns the new row's index, or -1 when index is outside
    // 0..row count.
    int AddItem(const CString& item, int index = -1);
    // The rows below move up. False when the row does not exist.
    bool RemoveItem(int row);
    // Empties every cell, header cells included; rows, columns and their
    // settings stay.
    void ClearCells();

    // A value the program keeps with a row; it moves with the row.
    void* GetRowData(int row) const;
    void SetRowData(int row, void* data);
    bool IsRowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    bool IsRowMerged(int row) const;
    // Equal neighbouring cells of the row merge (when merging is on).
    void SetRowMerged(int row, bool merged);

    // Columns outside the table give a default column; changes to them are
    // ignored.
    const Column& ColumnAt(int col) const;
    Column* EditColumn(int col);

    const Cell* CellAt(int row, int col) const;
    // Applies change to every cell of the block (row1, col1)-(row2, col2),
    // corners in any order, clipped to the table.
    template <class Change>
    void ForEachCell(int row1, int col1, int row2, int col2, Change change);

    bool IsMerging() const { return m_merging; }
    void SetMerging(bool merging) { m_merging = merging; }
    // The merged blocks while merging is on: first the runs of equal,
    // non-empty neighbouring cells down each merged column, then the runs
    // across each merged row among the cells no column run took.
    std::vector<Span> Spans() const;

    // One line per row, the cells separated by TAB, lines ended by CR LF.
    CString ToTabText() const;

private:
    struct Row {
        std::vector<Cell> cells;
        void* data = nullptr;
        bool hidden = false;
        bool merged = false;
    };

    Row NewRow() const;
    Cell* MutableCell(int row, int col);

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    bool m_merging = false;
};

template <class Change>
void CGridTable::ForEachCell(int row1, int col1, int row2, int col2, Change change)
{
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    for (int row = std::max(row1, 0); row <= std::min(row2, GetRows() - 1); ++row) {
        for (int col = std::max(col1, 0); col <= std::min(col2, GetCols() - 1); ++col)
            change(*MutableCell(row, col));
    }
}
