// Copy and paste with the keys between the process diagram and a DCS page
// of the running workbench: a page takes only DCS shapes.

#include "tests/workbench/dcs/DCSRunningPlantFixture.h"

#include "processdata/ControlType.h"

#include <QUndoStack>

namespace {

class DCSPagePasteTest : public DCSRunningPlantTest {
protected:
    DCSPagePasteTest() : DCSRunningPlantTest(CONTROL_INTERNAL) {}

    static void PageKey(int key, Qt::KeyboardModifiers keys = {})
    {
        QTest::keyClick(PageView()->GetCanvasViewport(), Qt::Key(key), keys);
    }
    static CFODrawShape* AddToPage(UINT type, CRect box) { return Page()->GetModel()->AddShapeByType(type, box); }
};

TEST_F(DCSPagePasteTest, ProcessEquipmentIsRefusedOnAPageAndAPagesOwnPasteIsOneSelectedStep)
{
    CFODataModel* page = Page()->GetModel();
    AddToPage(6002, CRect(40, 40, 200, 70));
    AddToPage(6003, CRect(40, 100, 70, 130));
    const int shapes = page->GetShapeCount();
    const int steps = page->GetUndoStack()->count();

    // The valve, the source and the pipe between them, copied on the
    // process diagram.
    for (CFODrawShape* shape : Model()->GetFormObjects()) {
        if (shape->GetType() == 1321 || shape->GetType() == 615 || shape->AsLink() != nullptr)
            View()->SelectShape(shape, TRUE);
    }
    Key(Qt::Key_C, Qt::ControlModifier);
    PageKey(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].text, "复制的图形中有不属于这种图的图形（来自另一种图），没有粘贴。");
    EXPECT_EQ(page->GetShapeCount(), shapes) << "nothing of it";
    EXPECT_EQ(page->GetUndoStack()->count(), steps);

    // The page's two instruments, copied and pasted on the page.
    PageView()->SelectAll();
    PageKey(Qt::Key_C, Qt::ControlModifier);
    PageKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Prompts().Messages().size(), 1u);
    ASSERT_EQ(page->GetShapeCount(), shapes + 2);
    EXPECT_EQ(page->GetShapeAt(shapes)->GetType(), 6002u);
    EXPECT_EQ(page->GetShapeAt(shapes + 1)->GetType(), 6003u);
    EXPECT_EQ(PageView()->GetSelectShapes(), (CFODrawShapeList{page->GetShapeAt(shapes), page->GetShapeAt(shapes + 1)}));
    EXPECT_EQ(page->GetUndoStack()->count(), steps + 1);
    PageKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(page->GetShapeCount(), shapes) << "one Ctrl+Z";
}

} // namespace
