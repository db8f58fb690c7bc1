#pragma once

// The texts of one column of a data grid, from the first row below the
// header.

#include "platform/grid/DataGrid.h"

#include <vector>

inline std::vector<CString> GridColumn(const CDataGrid& grid, int col)
{
    std::vector<CString> texts;
    for (int row = grid.GetFixedRows(); row < grid.GetRows(); ++row)
        texts.push_back(grid.GetTextMatrix(row, col));
    return texts;
}
