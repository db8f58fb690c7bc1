/*
 * Drives the closing of a project through the frame's commands, the application object and real
 * user input, and checks what is asked and what is left afterwards. Answers are queued before the
 * step that raises the question, since the question comes up inside that call. The tests cover an
 * unchanged project, each answer to the save question, a save that fails, and a running project
 * that is about to be closed or replaced.
 */
#include "ProjectFileDialog.h"
#include "WorkbenchFixture.h"

#include "processdata/ProcessHoldane.h"
#include "tests/support/qt/UserInput.h"
#include "workbench/CommandIds.h"

#include <QDir>
#include <QPushButton>

TEST_F(WorkbenchTest, ClosingAnUnchangedProjectAsksNothing)
{
    NewProject();
    EXPECT_TRUE(Enabled(ID_PROJECT_CLOSE));
    ASSERT_TRUE(Frame()->OnCommand(ID_PROJECT_CLOSE));
    EXPECT_EQ(Project(), nullptr);
    EXPECT_TRUE(Prompts().Messages().empty());
    EXPECT_EQ(Frame()->GetWindowText(), "Velmora");
    EXPECT_FALSE(Enabled(ID_PROJECT_SAVE));
}

TEST_F(WorkbenchTest, ClosingAChangedProjectAsksYesNoCancel)
{
    // What each answer leads to: whether the project closes, and whether the one tick made before
    // closing is found in the file afterwards.
    struct Case {
        int answer;
        bool closed;
        bool savedTicks;
    };
    const Case cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const Case& c : cases) {
        CVelmoraProject* project = NewProject("变更");
        project->OnTick();
        // Lives for one turn of the loop, so its message list starts empty for each answer.
        ScriptedPrompts prompts({c.answer});
        EXPECT_EQ(m_app.CloseProject(), c.closed);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, "工程“变更”有未保存的修改。\n在实验关闭前，是否要保存当前状态？");
        EXPECT_EQ(prompts.Messages()[0].type, MB_YESNOCANCEL | MB_ICONINFORMATION);
        EXPECT_EQ(Project() == nullptr, c.closed);
        if (!c.closed)
            continue;
        // Reading the file back is what tells IDYES from IDNO, as both close the project: the tick
        // count is 1 after a save and 0 without one.
        ASSERT_NE(m_app.OpenDocumentFile(PathOf("变更.vrex")), nullptr);
        EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), c.savedTicks ? 1 : 0);
    }
}

TEST_F(WorkbenchTest, ASaveThatFailsWhileClosingKeepsTheProjectOpen)
{
    CVelmoraProject* project = NewProject();
    project->OnTick();
    // With its folder gone, the project has nowhere to be written, so the save chosen by IDYES
    // fails.
    ASSERT_TRUE(QDir(m_folder.path()).removeRecursively());
    Prompts().Answer(IDYES);
    EXPECT_FALSE(m_app.CloseProject());
    EXPECT_EQ(Project(), project);
    EXPECT_TRUE(project->IsModified());
    // Only the last of the three messages is checked for its text: the report that the save
    // failed.
    ASSERT_EQ(Prompts().Messages().size(), 3u);
    EXPECT_EQ(Prompts().Messages()[2].text, "工程保存失败！");
}

TEST_F(WorkbenchTest, NewAndOpenCloseARunningProjectFirst)
{
    NewProject("第一");
    Frame()->OnCommand(ID_RUN);
    // Answers the question that creating the second project raises about the first.
    Prompts().Answer(IDNO);
    CVelmoraProject* second = NewProject("第二");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(Frame()->IsTimerRunning(kRunTimerId));
    EXPECT_EQ(second->GetRunState(), CVelmoraProject::kStopped);

    Frame()->OnCommand(ID_RUN);
    Prompts().Answer(IDNO);
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("第一.vrex")), nullptr);
    EXPECT_FALSE(Frame()->IsTimerRunning(kRunTimerId));
    EXPECT_EQ(Project()->GetName(), "第一.vrex");
}

// 取消 to the save question leaves a running exercise running, whichever way
// the user set out to close or replace the project.
TEST_F(WorkbenchTest, CancellingTheSaveQuestionLeavesTheRunGoingWhateverWouldCloseTheProject)
{
    ShowFrame(1000, 700);
    NewProject("另一个");
    // Leaves a project file on disk with no project open, for the Ctrl+O case to choose later.
    ASSERT_TRUE(m_app.CloseProject());
    // A key shortcut only works in the active window, so the Ctrl+O case waits for that first.
    const auto activeFrame = [this] {
        Frame()->activateWindow();
        return QTest::qWaitForWindowActive(Frame());
    };
    struct Way {
        const char* name;
        std::function<void()> go;
    };
    const Way ways[] = {
        {"工程/关闭工程", [this] { EXPECT_TRUE(ClickMenuItem({"工程"}, "关闭工程")); }},
        {"工程/新建工程", [this] {
             EXPECT_TRUE(ClickMenuItem({"工程"}, "新建工程", [this] {
                 // The dialog is modal and holds up the menu click until it closes, so it has to
                 // be filled in from a callback.
                 WhenNextModalOpens<CNewProjectConfigDlg>([this](CNewProjectConfigDlg& dialog) {
                     TypeInto(*dialog.GetNameEdit(), QStringLiteral("新的"));
                     TypeInto(*dialog.GetFolderEdit(), m_folder.path());
                     for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                         if (button->text() == QStringLiteral("确定"))
                             Click(*button);
                     }
                 });
             }));
         }},
        {"Ctrl+O", [this, activeFrame] {
             ASSERT_TRUE(activeFrame());
             // Set up before the key press, because the file dialog opens and waits within it.
             TypeIntoNextFileDialog(PathOf("另一个.vrex"));
             QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
         }},
        {"the close box", [this] { EXPECT_FALSE(Frame()->close()); }},
        {"系统/退出", [this] { EXPECT_TRUE(ClickMenuItem({"系统"}, "退出")); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        CVelmoraProject* project = NewProject("运行中");
        ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
        // The tick gives the project a change to lose, so that there is something to ask about.
        project->OnTick();
        // Messages pile up over the whole loop, so each way is measured from the count before it:
        // exactly one more question.
        const std::size_t asked = Prompts().Messages().size();
        Prompts().Answer(IDCANCEL);
        way.go();
        ASSERT_EQ(Prompts().Messages().size(), asked + 1);
        EXPECT_EQ(Project(), project);
        EXPECT_EQ(project->GetRunState(), CVelmoraProject::kRunning);
        EXPECT_TRUE(Frame()->IsTimerRunning(kRunTimerId));
        EXPECT_TRUE(Frame()->isVisible());
        // Stops and discards the project that the cancel kept open, so the next way starts with
        // none.
        ASSERT_TRUE(Frame()->OnCommand(ID_STOP));
        Prompts().Answer(IDNO);
        ASSERT_TRUE(m_app.CloseProject());
    }
}
