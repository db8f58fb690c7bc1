// Every diagram of the workbench: a right click on a shape outside the
// selection makes it the selection the context menu acts on, a right click
// on an empty spot clears the selection.

#include "tests/support/qt/RightClick.h"
#include "tests/workbench/dcs/DCSWorkbenchFixture.h"

#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/WendrelDoc.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/FOStaticShape.h"
#include "scoring/Draskel.h"
#include "scoring/ui/DraskelDoc.h"
#include "workbench/ProcessModeler.h"
#include "workbench/diagram/PMDDoc.h"

namespace {

CFODrawShape* Label(CFODataModel& model, CRect box, const char* text)
{
    auto label = std::make_unique<CFOStaticShape>();
    label->Create(box, text);
    CFODrawShape* shape = label.get();
    model.InsertShape(std::move(label));
    return shape;
}

TEST_F(DCSWorkbenchTest, EveryDiagramsContextMenuActsOnTheShapeRightClicked)
{
    NewProjectSettings settings = DcsSettings("右键");
    for (const ProjectModule module : {ProjectModule::Modeler, ProjectModule::ControlLogic, ProjectModule::Scoring})
        settings.modules.Set(module);
    ASSERT_TRUE(m_app.CreateProject(settings));
    AddPage(1, 1);
    struct Case {
        const char* what;
        CView* view;
    };
    const Case cases[] = {
        {"流程图", Project()->GetModeler()->GetActiveDoc()->GetFirstView()},
        {"内控图", Project()->GetControlLogic()->GetActiveDoc()->GetFirstView()},
        {"评分规则图", dynamic_cast<CDraskelDoc&>(*Project()->GetScoring()->GetActiveDoc()).GetFirstView()},
        {"DCS画面", View(0)},
    };
    for (const Case& c : cases) {
        auto* view = dynamic_cast<CFODrawView*>(c.view);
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
