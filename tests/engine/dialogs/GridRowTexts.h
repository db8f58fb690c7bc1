#pragma once

// The texts of a settings page's grid rows: columns 1 and 2 (name and value)
// of every row below the header.

#include "platform/afx/String.h"
#include "platform/grid/DataGrid.h"

#include <utility>
#include <vector>

using RowTexts = std::vector<std::pair<CString, CString>>;

inline RowTexts Rows(const CDataGrid& grid)
{
    RowTexts rows;
    for (int row = 1; row < grid.GetRows(); ++row)
        rows.emplace_back(grid.GetTextMatrix(row, 1), grid.GetTextMatrix(row, 2));
    return rows;
}
