/*
 * Lays out and fills a grid whose data rows stand for connection points. SetUp builds the columns
 * and must run before AddRow, which stores the point's address as the row's data. RowPoint reads
 * that address back, so the cell texts play no part in finding a point. The rows hold bare
 * pointers, so a point must outlive its row.
 */
#include "engine/dialogs/ConnPointGrid.h"

#include "engine/core/SimuConnPoint.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"

#include <array>

namespace ConnPointGrid {

namespace {

struct ConnPointColumn {
    const char* header;
    const char* format;
    int twips; // 0: the grid's own width
};

// Indexed by column number, so the entries must keep the order of the Column enum.
const std::array<ConnPointColumn, kColumnCount> kConnPointColumns = {{
    {"序号", "#0", 600},
    {"X轴", "#0.00", 800},
    {"Y轴", "#0.00", 800},
    {"Z轴", "#0.00", 800},
    {"方向", "", 700},
    {"位置", "", 0},
}};

} // namespace

void SetUp(CDataGrid& grid, const std::vector<CString>& positions)
{
    grid.SetEditable(GridEditable::KeyboardMouse);
    grid.SetCols(kColumnCount);
    grid.SetFixedRows(1);
    grid.SetRows(1);
    // Everything left of the position is fixed and cannot be edited.
    grid.SetFixedCols(kPosition);
    for (int col = 0; col < kColumnCount; ++col) {
        const ConnPointColumn& column = kConnPointColumns[col];
        grid.SetColAlignment(col, GridAlignment::CenterCenter);
        grid.SetColFormat(col, column.format);
        if (column.twips > 0)
            grid.SetColWidth(col, column.twips);
        grid.SetTextMatrix(0, col, column.header);
    }
    grid.SetExtendLastCol(true);
    grid.SetColComboList(kDirection, "IN|OUT");
    SetPositions(grid, positions);
}

void SetPositions(CDataGrid& grid, const std::vector<CString>& positions)
{
    CString list;
    for (const CString& position : positions) {
        // A separator goes only between entries: "A" and "B" become "A|B".
        if (!list.IsEmpty())
            list += "|";
        list += position;
    }
    grid.SetColComboList(kPosition, list);
}

void AddRow(CDataGrid& grid, CSimuConnPoint& point, const CString& position)
{
    // The row count before the append includes the header, so the first point gets number 1.
    const int row = grid.AddItem(DecimalText(grid.GetRows()));
    grid.SetRowData(row, &point);
    grid.SetTextMatrix(row, kX, DecimalText(point.X()));
    grid.SetTextMatrix(row, kY, DecimalText(point.Y()));
    grid.SetTextMatrix(row, kZ, DecimalText(point.Z()));
    // A direction of zero is shown as OUT, like a negative one.
    grid.SetTextMatrix(row, kDirection, point.GetStreamDirection() > 0 ? "IN" : "OUT");
    grid.SetTextMatrix(row, kPosition, position);
}

CSimuConnPoint* RowPoint(const CDataGrid& grid, int row)
{
    return row >= 1 ? static_cast<CSimuConnPoint*>(grid.GetRowData(row)) : nullptr;
}

} // namespace ConnPointGrid
