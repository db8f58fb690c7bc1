/*
 * Starts the workbench in different ways and checks what it shows. The first tests use the
 * fixture's running workbench to compare templates, menus, tool bar and enabled commands with
 * fixed lists. The others build their own CVelmoraApp, because the command line and the login
 * callback must be given before InitInstance. That call shows the main frame, opens a project
 * named on the command line and asks for the login last, and its result follows the login's
 * answer.
 */
#include "ProjectFileDialog.h"
#include "WorkbenchFixture.h"

#include "platform/ui/DocTemplate.h"
#include "platform/ui/PrintCommandIds.h"
#include "workbench/CommandIds.h"
#include "workbench/DocTemplateTable.h"
#include "workbench/StudentStationDoc.h"
#include "workbench/VelmoraDoc.h"

#include <QMenuBar>
#include <QToolBar>

#include <set>

TEST_F(WorkbenchTest, RegistersTheEightTemplatesInTheirOrder)
{
    // The count is asserted first because the loop below uses it to index the resources array,
    // which has eight entries.
    ASSERT_EQ(m_app.GetDocTemplateCount(), kWorkbenchTemplateCount);
    // The order matters as well as the content, since kProjectTemplate and kStudentStationTemplate
    // are used as indices into the same list.
    const UINT resources[] = {129, 128, 128, 128, 128, 128, 128, 144};
    for (int index = 0; index < kWorkbenchTemplateCount; ++index)
        EXPECT_EQ(m_app.GetDocTemplate(index)->GetResourceID(), resources[index]) << index;
    EXPECT_EQ(m_app.GetDocTemplate(kProjectTemplate)->GetDocumentClass(), RUNTIME_CLASS(CVelmoraDoc));
    EXPECT_EQ(m_app.GetDocTemplate(kStudentStationTemplate)->GetViewClass(), RUNTIME_CLASS(CStudentStationView));
    CString docName;
    EXPECT_TRUE(m_app.GetDocTemplate(kProjectTemplate)->GetDocString(docName, CMultiDocTemplate::docName));
    EXPECT_EQ(docName, "Velmora");
}

TEST_F(WorkbenchTest, StartsWithTheMainFrameShownAndNoProject)
{
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Project(), nullptr);
    EXPECT_EQ(GetCurrentProject(), nullptr);
    EXPECT_EQ(Frame()->GetWindowText(), "Velmora");

    QStringList menus;
    for (const QAction* action : Frame()->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"系统", "工程", "视图", "数据通讯", "数据监视", "故障设置", "帮助"}));
}

TEST_F(WorkbenchTest, ToolBarHoldsItsButtonsInOrderWithTheirTips)
{
    // An id of 0 stands for a separator, and its tip is not looked at.
    struct Button {
        UINT id;
        const char* tip;
    };
    const Button expected[] = {
        {ID_PROJECT_OPEN, "打开"}, {ID_PROJECT_SAVE, "保存"}, {ID_FILE_PRINT, "打印"}, {ID_FILE_PRINT_PREVIEW, "打印预览"},
        {0, ""}, {ID_RUN, "运行"}, {ID_STOP, "停止"}, {0, ""},
        {ID_RESET_TICKS, "曲线回冷态"}, {ID_RESET_COLD_STATE, "模型回冷态"}, {ID_MODELER_CONFIG, "建模组态"},
        {ID_TRENDS_CONFIG, "趋势曲线"}, {ID_CONTROL_LOGIC_CONFIG, "内控组态"}, {ID_DCS_CONFIG, "仿DCS"},
        {ID_SCORING_OPERATION_CONFIG, "操作"}, {ID_STUDENT_STATIONS, "教师站"}, {ID_DATA_POINTS, "数据源"},
        {ID_LEAVE_DESIGN_MODE, "退出设计模式"}, {ID_ENTER_DESIGN_MODE, "进入设计模式"},
        {ID_ENGINE_SELF_TEST, "仿真引擎内部测试"},
    };
    const QList<QAction*> actions = Frame()->GetToolBar()->actions();
    // A difference in length ends the test here, before the loop could index past the end of the
    // actions.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const Button& button = expected[index];
        QAction* action = actions[static_cast<qsizetype>(index)];
        if (button.id == 0) {
            EXPECT_TRUE(action->isSeparator()) << index;
            continue;
        }
        // The button must be the very action the frame finds for the command, not another one that
        // looks like it. One enabled state then serves both.
        EXPECT_EQ(action, Frame()->FindCommandAction(button.id)) << index;
        EXPECT_FALSE(action->icon().isNull()) << index;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(button.tip)) << index;
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(button.tip)) << index;
    }
}

TEST_F(WorkbenchTest, WithoutAProjectOnlyNewOpenExitAndAboutAreEnabled)
{
    const std::set<UINT> enabled{ID_PROJECT_NEW, ID_PROJECT_OPEN, ID_APP_EXIT, ID_APP_ABOUT};
    // Compares in both directions: a listed command that is disabled fails, and so does an
    // unlisted one that is enabled.
    for (const UINT id : Frame()->GetCommandIds())
        EXPECT_EQ(Enabled(id), enabled.count(id) == 1) << id;
}

namespace {

// Creates the project "裂解" at path, in a workbench that is closed again
// before the test starts its own.
void CreateProjectInAWorkbenchOfItsOwn(const QTemporaryDir& folder, const CString& path,
                                       const ProjectModuleFlags& modules)
{
    // The application is local, so it is destroyed on return and the caller can construct its own.
    // The ASSERT macros leave only this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    CVelmoraApp first({"velmora"});
    LogInWithoutPlatform(first);
    ASSERT_TRUE(first.InitInstance());
    NewProjectSettings settings;
    settings.name = "裂解";
    settings.folder = ToCString(folder.path());
    settings.path = path;
    settings.modules = modules;
    ASSERT_TRUE(first.CreateProject(settings));
}

} // namespace

TEST(CommandLineStartTest, AProjectNamedOnTheCommandLineOpensAtStart)
{
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    const CString path = ToCString(folder.filePath("裂解.vrex"));
    ASSERT_NO_FATAL_FAILURE(CreateProjectInAWorkbenchOfItsOwn(folder, path, {}));
    CVelmoraApp app({"velmora", ToQString(path)});
    bool openBeforeLogin = false;
    // The callback runs inside InitInstance, so it can record whether the project was already open
    // at the moment of the login.
    app.SetPlatformLogin([&app, &openBeforeLogin](QWidget*) {
        openBeforeLogin = app.GetProject() != nullptr;
        return true;
    });
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(openBeforeLogin);
    ASSERT_NE(app.GetProject(), nullptr);
    // The opened project is named after its file, extension included, although it was created as
    // "裂解".
    EXPECT_EQ(app.GetProject()->GetName(), "裂解.vrex");
    EXPECT_TRUE(prompts.Messages().empty());
}

// The title bar names the project opened from the command line as it
// names one opened with 工程/打开工程.
TEST(CommandLineStartTest, TheTitleNamesAProjectOpenedFromTheCommandLineAsAfterFileOpen)
{
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    const CString path = ToCString(folder.filePath("裂解.vrex"));
    ProjectModuleFlags modules = CVelmoraProject::AvailableModules();
    modules.Set(ProjectModule::PlcLink, false);
    ASSERT_NO_FATAL_FAILURE(CreateProjectInAWorkbenchOfItsOwn(folder, path, modules));
    CVelmoraApp app({"velmora", ToQString(path)});
    LogInWithoutPlatform(app);
    ASSERT_TRUE(app.InitInstance());
    // Waiting for the window and then handling pending events lets late title updates arrive
    // before the title is read. The same is done after the second opening, so the two titles are
    // compared in a settled state.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.GetMainFrame()));
    QCoreApplication::processEvents();
    const QString fromCommandLine = app.GetMainFrame()->windowTitle();
    EXPECT_TRUE(fromCommandLine.startsWith(QStringLiteral("裂解 - Velmora"))) << fromCommandLine.toStdString();

    // The same file is opened again through the dialog, so the project from the command line has
    // to be closed first.
    ASSERT_TRUE(app.CloseProject());
    ChooseInTheFileDialog(app.GetMainFrame(), prompts, ID_PROJECT_OPEN, path);
    ASSERT_NE(app.GetProject(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.GetMainFrame()->windowTitle().toStdString(), fromCommandLine.toStdString());
}

TEST(CommandLineStartTest, AMissingOrDamagedProjectOnTheCommandLineSaysSoThenTheWorkbenchStartsWithout)
{
    QTemporaryDir folder;
    const QString damaged = folder.filePath("damaged.vrex");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data contains zero bytes; written as a plain C string it
    // would end after the first byte.
    file.write("\x07\0\0\0\x01", 5);
    file.close();
    for (const QString& path : {folder.filePath("missing.vrex"), damaged}) {
        SCOPED_TRACE(path.toStdString());
        // The prompts are created anew in each pass, so the count of one message below applies to
        // this path alone.
        ScriptedPrompts prompts;
        CVelmoraApp app({"velmora", path});
        bool loginAsked = false;
        app.SetPlatformLogin([&loginAsked](QWidget*) {
            loginAsked = true;
            return true;
        });
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(prompts.Messages().size(), 1u);
        EXPECT_TRUE(loginAsked);
        EXPECT_TRUE(app.GetMainFrame()->isVisible());
        EXPECT_EQ(app.GetProject(), nullptr);
        EXPECT_EQ(app.GetMainFrame()->GetWindowText(), "Velmora");
    }
}

TEST(PlatformLoginStartTest, TheLoginComesLastAndGivingUpEndsTheProgram)
{
    ScriptedPrompts prompts;
    // Each pass builds a new application: first the login succeeds, then it is given up.
    // InitInstance must return the same answer, true and then false.
    for (const bool loggedIn : {true, false}) {
        CVelmoraApp app({"velmora"});
        QWidget* frameAtLogin = nullptr;
        bool shownMaximized = false;
        app.SetPlatformLogin([&](QWidget* frame) {
            frameAtLogin = frame;
            // The frame's state is recorded during the login, since checking it after InitInstance
            // would not show that it was already maximized when the login was asked.
            shownMaximized = frame->isVisible() && frame->isMaximized();
            return loggedIn;
        });
        EXPECT_EQ(app.InitInstance(), loggedIn);
        EXPECT_EQ(frameAtLogin, app.GetMainFrame());
        EXPECT_TRUE(shownMaximized);
        EXPECT_EQ(app.GetProject(), nullptr);
    }
}
