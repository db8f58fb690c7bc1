#include "AnsweredMessageBoxes.h"
#include "ProjectFileDialog.h"
#include "WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"
#include "tests/support/qt/MessageScreenshot.h"

#include "processdata/ProcessHoldane.h"
#include "workbench/CommandIds.h"
#include "workbench/VelmoraDoc.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <deque>
#include <string>
#include <vector>

namespace {

// File/Open as the user does it.
void OpenThroughTheFileDialog(CMainFrame* frame, ScriptedPrompts& prompts, const CString& path)
{
    ChooseInTheFileDialog(frame, prompts, ID_PROJECT_OPEN, path);
}

// Scripted answers that also note which project file was open when each
// message showed.
class PromptsSeeingTheProject : public ScriptedPrompts {
public:
    using ScriptedPrompts::ScriptedPrompts;

    int ShowMessage(const CString& text, const CString& caption, UINT type) override
    {
        const CVelmoraProject* project = GetCurrentProject();
        m_openFiles.push_back(project ? project->GetDocument()->GetPathName() : CString());
        return ScriptedPrompts::ShowMessage(text, caption, type);
    }
    const std::vector<CString>& OpenFiles() const { return m_openFiles; }

private:
    std::vector<CString> m_openFiles;
};

bool IsSaveQuestionNaming(const CString& text, const char* project)
{
    return text.Find("在实验关闭前，是否要保存当前状态？") >= 0 && text.Find(CString("“") + project + "”") >= 0;
}

} // namespace

TEST_F(WorkbenchTest, OpeningAGoodFileAsksFirstToSaveTheChangedProjectByName)
{
    NewProject("另一个");
    ASSERT_TRUE(m_app.CloseProject());
    struct Case {
        int answer;
        bool opened;
        int savedTicks;
    };
    const Case cases[] = {{IDCANCEL, false, 0}, {IDNO, true, 0}, {IDYES, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CVelmoraProject* project = NewProject("变更");
        project->OnTick();
        project->OnTick();
        Frame()->OnCommand(ID_RUN);
        PromptsSeeingTheProject prompts({c.answer});
        OpenThroughTheFileDialog(Frame(), prompts, PathOf("另一个.vrex"));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_TRUE(IsSaveQuestionNaming(prompts.Messages()[0].text, "变更")) << prompts.Messages()[0].text.GetString();
        // Asked while the changed project was still the open one.
        EXPECT_EQ(prompts.OpenFiles()[0], PathOf("变更.vrex"));
        ASSERT_NE(Project(), nullptr);
        EXPECT_EQ(Project()->GetDocument()->GetPathName(), PathOf(c.opened ? "另一个.vrex" : "变更.vrex"));
        EXPECT_EQ(Frame()->IsTimerRunning(kRunTimerId), !c.opened);
        if (!c.opened) {
            // Cancelled: the very project, still running, untouched.
            EXPECT_EQ(Project(), project);
            EXPECT_EQ(project->GetRunState(), CVelmoraProject::kRunning);
            EXPECT_EQ(project->GetHoldane()->GetNowTicks(), 2);
            EXPECT_TRUE(project->IsModified());
            Frame()->OnCommand(ID_STOP);
            continue;
        }
        ASSERT_NE(m_app.OpenDocumentFile(PathOf("变更.vrex")), nullptr);
        EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), c.savedTicks);
    }
}

TEST_F(WorkbenchTest, AFileThatCannotBeReadAfterTheQuestionLeavesTheOpenProjectAsItWas)
{
    struct Case {
        const char* file;
        int answer;
        const char* message;
    };
    const Case cases[] = {
        {"损坏.vrex", IDNO, "已损坏"},
        {"损坏.vrex", IDYES, "已损坏"},
        {"缺失.vrex", IDNO, "无法打开"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.answer));
        CVelmoraProject* project = NewProject("在用");
        const QByteArray created = ReadFile(PathOf("在用.vrex"));
        QByteArray damaged = created;
        damaged.chop(6);
        WriteFile(PathOf("损坏.vrex"), damaged);
        for (int tick = 0; tick < 3; ++tick)
            project->OnTick();
        ASSERT_EQ(Frame()->GetWindowText(), "在用 * - Velmora");

        PromptsSeeingTheProject prompts({c.answer});
        // The file dialog offers existing files only; a missing one comes
        // from elsewhere (the command line, a file manager).
        if (QFileInfo::exists(ToQString(PathOf(c.file))))
            OpenThroughTheFileDialog(Frame(), prompts, PathOf(c.file));
        else
            EXPECT_EQ(m_app.OpenDocumentFile(PathOf(c.file)), nullptr);

        // The question, then one message about the file.
        ASSERT_EQ(prompts.Messages().size(), 2u);
        EXPECT_TRUE(IsSaveQuestionNaming(prompts.Messages()[0].text, "在用"));
        EXPECT_GE(prompts.Messages()[1].text.Find(c.message), 0) << prompts.Messages()[1].text.GetString();
        ASSERT_NE(Project(), nullptr);
        EXPECT_EQ(Project()->GetDocument()->GetPathName(), PathOf("在用.vrex"));
        EXPECT_EQ(Project()->GetName(), "在用");
        EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), 3);
        // Not saved, it keeps its changes and their mark; saved, the file
        // holds them.
        EXPECT_EQ(Project()->IsModified(), c.answer == IDNO);
        EXPECT_EQ(ReadFile(PathOf("在用.vrex")) == created, c.answer == IDNO);
        // The title is marked exactly while closing would ask again.
        EXPECT_EQ(Frame()->GetWindowText(), c.answer == IDNO ? "在用 * - Velmora" : "在用 - Velmora");
        EXPECT_TRUE(Enabled(ID_PROJECT_SAVE));
        // A file that could not even be read never touched the project.
        if (c.message == std::string("无法打开")) {
            EXPECT_EQ(Project(), project);
        }
        Project()->SetModified(false);
        ASSERT_TRUE(m_app.CloseProject());
    }
}

// A file is a project only when its parts end where the file ends: zeros,
// a project with bytes after it or a project written twice is refused with
// the damaged-file message and the open project stays; the project itself
// still opens.
TEST_F(WorkbenchTest, AFileWhosePartsDoNotEndWhereItEndsIsNoProject)
{
    CVelmoraProject* project = NewProject("在用");
    const QByteArray saved = ReadFile(PathOf("在用.vrex"));
    QByteArray garbage(5 * 1024, '\0');
    for (int n = 0; n < garbage.size(); ++n)
        garbage[n] = static_cast<char>((n * 131 + 7) % 251);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"1.48 MB of zeros", QByteArray(1'480'000, '\0')},
        {"5 KB appended", saved + garbage},
        {"one zero byte appended", saved + QByteArray(1, '\0')},
        {"written twice", saved + saved},
    };
    project->OnTick();
    project->SetModified(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(PathOf("其他.vrex"), c.bytes);
        ScriptedPrompts prompts;
        EXPECT_EQ(m_app.OpenDocumentFile(PathOf("其他.vrex")), nullptr);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_GE(prompts.Messages()[0].text.Find("已损坏"), 0) << prompts.Messages()[0].text.GetString();
        ASSERT_NE(Project(), nullptr);
        EXPECT_EQ(Project()->GetDocument()->GetPathName(), PathOf("在用.vrex"));
        EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), 1);
    }
    // The zeros refused over the project that stays, as the user sees it:
    // the reference exercise back with the windows it opens with, its first
    // DCS page maximised and named in the title bar.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    WriteFile(PathOf("参考练习.vrex"), ReadFile(ReferenceExerciseFile()));
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("参考练习.vrex")), nullptr);
    WriteFile(PathOf("其他.vrex"), cases[0].bytes);
    EXPECT_TRUE(SaveMessageOverWindowWhenAsked(*Frame(), "refused-file-of-zeros.png",
                                               [&] { m_app.OpenDocumentFile(PathOf("其他.vrex")); }));
    EXPECT_EQ(Project()->GetDocument()->GetPathName(), PathOf("参考练习.vrex"));
    WriteFile(PathOf("其他.vrex"), saved);
    ScriptedPrompts prompts;
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("其他.vrex")), nullptr);
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(Project()->GetDocument()->GetPathName(), PathOf("其他.vrex"));
}

TEST_F(WorkbenchTest, ReopeningItsOwnFileAfterSavingShowsWhatWasSaved)
{
    CVelmoraProject* project = NewProject("自身");
    project->OnTick();
    ScriptedPrompts prompts({IDYES});
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("自身.vrex")), nullptr);
    EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), 1);
    EXPECT_FALSE(Project()->IsModified());
}

// The damaged file's message as the program shows it, whatever was answered
// to the save question, over the open project, back as it was, with its
// windows and its title.
TEST_F(WorkbenchTest, ADamagedFileIsRefusedWithItsMessageOverTheProjectThatStays)
{
    struct Case {
        const char* what;
        bool changed;
        std::deque<QString> answers;
    };
    const Case cases[] = {
        {"saved", false, {}},
        {"changed, not saved", true, {QStringLiteral("否(&N)")}},
        {"changed, saved", true, {QStringLiteral("是(&Y)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVelmoraProject* project = NewProjectWith(ProjectModule::Modeler, "在用");
        QByteArray damaged = ReadFile(PathOf("在用.vrex"));
        damaged.chop(6);
        WriteFile(PathOf("损坏.vrex"), damaged);
        if (c.changed)
            project->OnTick();
        const QStringList windowsBefore = [this] {
            QStringList titles;
            for (QMdiSubWindow* window : Frame()->GetMdiArea()->subWindowList())
                titles << window->windowTitle();
            return titles;
        }();
        {
            AnsweredMessageBoxes boxes(Frame()->GetMdiArea(), c.answers);
            ASSERT_TRUE(ClickMenuItem({"工程"}, "打开工程", [this] { TypeIntoNextFileDialog(PathOf("损坏.vrex")); }));
            ASSERT_EQ(boxes.SeenBoxes().size(), c.changed ? 2u : 1u);
            const AnsweredMessageBoxes::Seen& refusal = boxes.SeenBoxes().back();
            EXPECT_TRUE(refusal.shown);
            EXPECT_EQ(refusal.owner, Frame()) << "a box of its own may open under the main window";
            EXPECT_TRUE(refusal.text.contains(QStringLiteral("已损坏"))) << refusal.text.toStdString();
            EXPECT_EQ(refusal.windowsUnder, windowsBefore);
            EXPECT_TRUE(refusal.mainTitle.contains(QStringLiteral("在用"))) << refusal.mainTitle.toStdString();
            EXPECT_FALSE(refusal.mainTitle.contains(QStringLiteral("损坏"))) << refusal.mainTitle.toStdString();
        }
        ASSERT_NE(Project(), nullptr);
        EXPECT_EQ(Project()->GetDocument()->GetPathName(), PathOf("在用.vrex"));
        EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), c.changed ? 1 : 0);
        EXPECT_EQ(Project()->IsModified(), c.answers.size() == 1 && c.answers.front() == QStringLiteral("否(&N)"));
        QStringList windowsAfter;
        for (QMdiSubWindow* window : Frame()->GetMdiArea()->subWindowList())
            windowsAfter << window->windowTitle();
        EXPECT_EQ(windowsAfter, windowsBefore);
        Project()->SetModified(false);
        ASSERT_TRUE(m_app.CloseProject());
    }
}
