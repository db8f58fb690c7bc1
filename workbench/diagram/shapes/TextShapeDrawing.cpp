/*
 * Paints a text shape's fill and then its text, in that order so the fill cannot cover the text.
 */
#include "workbench/diagram/shapes/TextShapeDrawing.h"

#include "platform/diagramkit/FODrawShape.h"

void DrawTextOverOutline(CFODrawShape& shape, CDC* dc, const CString& text)
{
    const CPoint* points = shape.GetPoints();
    CRect textRect = shape.GetSnapRect();
    // With fewer than three points nothing is filled and the snap rectangle holds the text.
    if (shape.GetPointCount() >= 3) {
        shape.FillPoly(dc, points, shape.GetPointCount(), shape.GetBkColor(), shape.GetPatternColor(),
                       shape.GetBrushType());
        textRect = CRect(points[0].x, points[0].y, points[2].x, points[2].y);
    }
    shape.DrawText(dc, text, textRect, shape.GetDrawFormatType());
}
