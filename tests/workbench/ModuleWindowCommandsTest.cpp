// Windows of the modules that their menus open: the scoring's operation
// progress list at any time, the engine's component bank editor only while
// the simulation is stopped.

#include "NextModalDialog.h"
#include "WorkbenchFixture.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/dialogs/SimuMaterialBankConfgDlg.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/grid/DataGrid.h"
#include "scoring/ui/OperationStateDlg.h"
#include "workbench/CommandIds.h"

#include <QApplication>
#include <QPushButton>

namespace {

// Searches the application's top-level windows for a progress list that is visible. A list that
// was closed but still exists is passed over, so null means that none is shown.
COperationStateDlg* ShownProgressList()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* list = dynamic_cast<COperationStateDlg*>(window); list != nullptr && list->isVisible())
            return list;
    }
    return nullptr;
}

} // namespace

TEST_F(WorkbenchTest, TheScoringMenuOpensTheProgressListAlsoDuringARun)
{
    EXPECT_FALSE(ClickMenuItem({"视图", "自动评分"}, "操作进度列表")) << "no project";
    NewProjectWith(ProjectModule::Scoring, "评分");
    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    EXPECT_TRUE(ClickMenuItem({"视图", "自动评分"}, "操作进度列表"));
    COperationStateDlg* list = ShownProgressList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("操作进度列表"));
    list->close();
    // Closing has to hide the window and keep the object, because the pointer taken before is
    // compared with the one the menu brings up next.
    EXPECT_EQ(ShownProgressList(), nullptr);
    EXPECT_TRUE(ClickMenuItem({"视图", "自动评分"}, "操作进度列表"));
    EXPECT_EQ(ShownProgressList(), list) << "the same window shows again";
    list->close();
    Frame()->OnCommand(ID_STOP);
}

TEST_F(WorkbenchTest, TheBankEditorOpensFromTheModelMenuOnlyWhileStopped)
{
    EXPECT_FALSE(ClickMenuItem({"视图", "建模组态"}, "物性库")) << "no project";
    CVelmoraProject* project = NewProject("物性");
    const CSimuMaterialBank& bank = *project->GetEngine()->GetSimuMaterialBank();
    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    EXPECT_FALSE(ClickMenuItem({"视图", "建模组态"}, "物性库"));
    Frame()->OnCommand(ID_STOP);

    // Cleared here so that a mark found at the end can only come from the editor.
    project->SetModified(false);
    // Starts at -1, which no bank's count can equal, so a handler that never ran is not mistaken
    // for an empty bank.
    int rows = -1;
    // The dialog handler is queued inside the callback, not before the call: its zero timer could
    // otherwise fire while the menu is being worked and find no dialog.
    EXPECT_TRUE(ClickMenuItem({"视图", "建模组态"}, "物性库", [&rows] {
        WhenNextModalOpens<CSimuMaterialBankConfgDlg>([&rows](CSimuMaterialBankConfgDlg& editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("物性库"));
            // Fixed rows are headings, so they are taken off before comparing with the number of
            // components.
            rows = editor.Grid().GetRows() - editor.Grid().GetFixedRows();
            QTest::mouseClick(&editor.DiscardButton(), Qt::LeftButton);
        });
    }));
    EXPECT_EQ(rows, bank.GetMaterialCount()) << "a row per component of the project's bank";
    // Lets whatever the closed dialog left in the event queue run before the mark is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(project->IsModified()) << "放弃 without a change marks nothing";
}
