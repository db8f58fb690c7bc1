#include "workbench/diagram/PMDShapeTable.h"

#include <vector>

namespace {

// Ordered by kit type.
const std::vector<PMDShapeRow>& ShapeRows()
{
    static const std::vector<PMDShapeRow> rows = {
    };
    return rows;
}

} // namespace

const PMDShapeRow* FindPMDShapeRow(UINT kitType)
{
    for (const PMDShapeRow& row : ShapeRows()) {
        if (row.kitType == kitType)
            return &row;
    }
    return nullptr;
}

CRect PMDShapeBox(const CRect& rect, int width, int height)
{
    const CRect normal = rect.Normalized();
    if (!normal.IsRectEmpty() && (normal.Width() > 10 || normal.Height() >= 20))
        return normal;
    return {rect.left - width / 2, rect.top - height / 2, rect.left + (width - width / 2),
            rect.top + (height - height / 2)};
}
