#pragma once

// Whether a data grid shows its cells' texts whole: each cell is scrolled
// into view and grabbed as the screen shows it, and the ink of its text
// must reach across the text's whole width (a text cut to fit ends in "…"
// and leaves that width short).

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"
#include "tests/support/qt/GlyphInk.h"

#include <QFontMetrics>
#include <QImage>
#include <QModelIndex>
#include <QPixmap>

#include <algorithm>
#include <string>
#include <vector>

// The texts of the column's cells below the header that show cut.
inline std::vector<std::string> CutCells(CDataGrid& grid, int col)
{
    std::vector<std::string> cut;
    const QFontMetrics metrics(grid.font());
    for (int row = grid.GetFixedRows(); row < grid.GetRows(); ++row) {
        const QModelIndex index = grid.GridModel().CellIndex(row, col);
        const QString text = index.data().toString();
        if (text.isEmpty())
            continue;
        grid.scrollTo(index);
        const QImage shown = grid.viewport()->grab().toImage();
        // Black text on white or shaded cells; the grid lines are lighter.
        const QRect ink = InkBoundsIn(shown, grid.visualRect(index).adjusted(1, 1, -1, -1), 128);
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (ink.width() < widest - 3)
            cut.push_back(text.toStdString());
    }
    return cut;
}
