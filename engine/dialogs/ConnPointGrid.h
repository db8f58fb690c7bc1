#pragma once

// The grid of a device's connection points on the settings pages: running
// number, X, Y, Z, direction and a position chosen from a drop-down. Only the
// position can be edited; every row keeps its point, so a position chosen in
// a row reaches that row's point whatever its coordinates.

#include "platform/afx/String.h"

#include <vector>

class CDataGrid;
class CSimuConnPoint;

namespace ConnPointGrid {

enum Column { kNumber, kX, kY, kZ, kDirection, kPosition, kColumnCount };

// Columns, headers and the drop-down of the positions; no rows.
void SetUp(CDataGrid& grid, const std::vector<CString>& positions);
// Offers these positions from now on.
void SetPositions(CDataGrid& grid, const std::vector<CString>& positions);
// Appends the point's row.
void AddRow(CDataGrid& grid, CSimuConnPoint& point, const CString& position);
// The point of a row; null for the header row and rows outside the grid.
CSimuConnPoint* RowPoint(const CDataGrid& grid, int row);

} // namespace ConnPointGrid
