#include "platform/diagramkit/DC.h"
#include "platform/ui/QtText.h"

#include "tests/support/qt/GlyphInk.h"

#include <gtest/gtest.h>

namespace {

// Draws one character as a shape draws its text, in a font of the face.
DrawCharacter InShapeFont(const char* face)
{
    return [face](QPainter& painter, const QRect& cell, const QString& character) {
        CDC dc(&painter);
        CFont font;
        font.m_strFaceName = face;
        font.m_nHeight = 14;
        dc.SelectFont(font);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.DrawText(ToCString(character), CRect(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1),
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
}

TEST(DCText, EveryShownUnitDrawsInTheDefaultFaceAndTheFacesShapesName)
{
    // The default face of every shape, the DCS shapes' "Arial" and
    // "Calibri", the control blocks' "宋体".
    for (const char* face : {kDefaultFaceName, "Arial", "Calibri", "宋体"})
        EXPECT_EQ(BlankOnScreen(kShownUnitTexts, InShapeFont(face)).toStdString(), "") << face;
}

} // namespace
