// Every diagram of the workbench: a right click on a shape outside the
// selection makes it the selection the context menu acts on, a right click
// on an empty spot clears the selection.

#include "tests/support/qt/RightClick.h"
#include "tests/workbench/EveryDiagramFixture.h"

namespace {

TEST_F(EveryDiagramTest, EveryDiagramsContextMenuActsOnTheShapeRightClicked)
{
    for (const Diagram& c : CreateProjectWithEveryDiagram("右键")) {
        CFODrawView* view = c.view;
        ASSERT_NE(view, nullptr) << c.what;
        view->GetParentFrame()->ActivateFrame();
        CFODataModel& model = *view->GetCurrentModel();
        model.SetDesignMode(TRUE);
        CFODrawShape* valve = Label(model, {60, 60, 160, 100}, "阀门");
        CFODrawShape* tank = Label(model, {220, 60, 320, 100}, "储罐");
        QWidget& canvas = *view->GetCanvasViewport();
        auto at = [view](const CPoint& logical) { return ToQPoint(view->FOLPtoDP(logical)); };
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, at({110, 80}));
        ASSERT_EQ(view->GetSelectShapes(), CFODrawShapeList{valve}) << c.what;

        CFODrawShapeList inMenu;
        EXPECT_TRUE(RightClickMenu(canvas, at({270, 80}), [&](QMenu&) { inMenu = view->GetSelectShapes(); }))
            << c.what;
        EXPECT_EQ(inMenu, CFODrawShapeList{tank}) << c.what;
        RightClickMenu(canvas, at({270, 300}), [](QMenu&) {});
        EXPECT_TRUE(view->GetSelectShapes().empty()) << c.what;
    }
}

} // namespace
