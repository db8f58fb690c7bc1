// A command of the main window's menus does what its item says whichever
// window is active: no diagram window takes a command the main window
// answers for its own ("视图 / 建模组态 / 页面设置" with the scoring rules
// active sets up the process diagram's page, not the rules').

#include "tests/workbench/EveryDiagramFixture.h"
#include "tests/workbench/NextModalDialog.h"

#include "platform/diagramkit/FOPageSetupDialog.h"
#include "platform/ui/MDIChildWnd.h"
#include "workbench/CommandIds.h"

#include <QLineEdit>

#include <string>

namespace {

using MenuCommandsReachTheirWindowTest = EveryDiagramTest;

TEST_F(MenuCommandsReachTheirWindowTest, NoDiagramWindowTakesACommandTheMainWindowAnswersForItsOwn)
{
    const std::vector<Diagram> diagrams = CreateProjectWithEveryDiagram("菜单命令");
    for (const Diagram& diagram : diagrams) {
        SCOPED_TRACE(diagram.what);
        diagram.view->GetParentFrame()->ActivateFrame();
        CMDIChildWnd* active = Frame()->MDIGetActive();
        ASSERT_NE(active, nullptr);
        for (const UINT id : Frame()->GetCommandIds()) {
            CCmdUI own(id);
            if (!Frame()->CCmdTarget::OnCmdMsg(id, &own))
                continue;
            CCmdUI taken(id);
            EXPECT_FALSE(active->OnCmdMsg(id, &taken)) << "command " << id;
        }
    }
}

TEST_F(MenuCommandsReachTheirWindowTest, TheModelMenusPageSetUpSetsUpTheProcessDiagramWhicheverWindowIsActive)
{
    const std::vector<Diagram> diagrams = CreateProjectWithEveryDiagram("页面设置");
    CFODataModel& process = *diagrams.front().view->GetCurrentModel();
    int margin = process.GetMargin();
    for (const Diagram& diagram : diagrams) {
        SCOPED_TRACE(diagram.what);
        diagram.view->GetParentFrame()->ActivateFrame();
        const int activeMargin = diagram.view->GetCurrentModel()->GetMargin();
        margin += 5;
        WhenNextModalOpens<CFOPageSetupDialog>([margin](CFOPageSetupDialog& setup) {
            setup.MarginField().setText(QString::number(margin));
            setup.accept();
        });
        EXPECT_TRUE(Frame()->OnCommand(ID_MODELER_PAGE_SETUP));
        EXPECT_EQ(process.GetMargin(), margin);
        if (diagram.view->GetCurrentModel() != &process) {
            EXPECT_EQ(diagram.view->GetCurrentModel()->GetMargin(), activeMargin);
        }
    }
}

} // namespace
