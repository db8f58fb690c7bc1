// Where the project's keys (Ctrl+N, Ctrl+O, Ctrl+S) work: in the main window
// from the moment the login at start-up ends, without a click first, and
// from every window of the program that stands on its own beside the main
// window (a controller's faceplate, a page's step guide, the operation
// progress list, the PLC monitor).

#include "tests/exercise/ReferenceExerciseCopyTest.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "controllogic/ui/WendrelDoc.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/ViewSwitchConsole.h"
#include "workbench/CommandIds.h"
#include "tests/workbench/experiment/PlatformTestServers.h"
#include "workbench/experiment/ExperimentPlatformClient.h"
#include "workbench/experiment/ui/PlatformLogin.h"
#include "workbench/experiment/ui/UserLoginDlg.h"

#include <QFileDialog>
#include <QTimer>


namespace {

// Types the stand-in's account into the login dialog once it asks.
void LogInAsDemoWhenAsked()
{
    QTimer::singleShot(10, [] {
        auto* dialog = dynamic_cast<CUserLoginDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->IsAsking()) {
            LogInAsDemoWhenAsked();
            return;
        }
        dialog->UserNameEdit()->setText("demo");
        dialog->PasswordEdit()->setText("demo123");
        dialog->OkButton()->click();
    });
}

// Whether Ctrl and the key open the file dialog (which is closed again at
// once).
bool OpensTheFileDialog(Qt::Key key)
{
    bool opened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    closer.start(10);
    return PressKey(key, Qt::ControlModifier) && opened;
}

TEST(KeysAfterTheLoginTest, TheMainWindowTakesTheKeyboardWhenTheLoginEnds)
{
    StandinPlatform platform;
    CExperimentPlatformClient client(platform.Settings());
    ScriptedPrompts prompts;
    CVelmoraApp app({"velmora"});
    app.SetPlatformLogin([&client](QWidget* parent) { return LogInThroughClient(parent, client); });
    LogInAsDemoWhenAsked();
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(prompts.MessageTexts(), std::vector<CString>{"恭喜【演示学员】，登录成功！"});

    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), app.GetMainWnd());
    EXPECT_TRUE(OpensTheFileDialog(Qt::Key_O)) << "Ctrl+O";
}

class KeysInEveryWindowTest : public ReferenceExerciseCopyTest {
protected:
    void OpenTheFaceplate() const
    {
        for (CFODrawShape* shape :
             Project()->GetControlLogic()->GetActiveDoc()->GetExtDataModel()->GetFormObjects()) {
            auto* controller = dynamic_cast<CSLPIDCtrlModule*>(shape->GetSLModule());
            if (controller != nullptr && controller->GetTag() == "LIC201") {
                ASSERT_TRUE(controller->CreateCtrlFacer());
                return;
            }
        }
        ADD_FAILURE() << "no controller LIC201";
    }
    void OpenTheStepGuide() const
    {
        ASSERT_TRUE(Frame()->OnCommand(ID_DCS_CONFIG));
        CViewSwitchConsole* console =
            CHaldrin::GetDCSDocumentManager()->FindPage(CHaldrinState::GetActiveFormViewId())->GetConsole();
        QTest::mouseClick(&console->StepGuideButton(), Qt::LeftButton);
    }
    // The windows shown beside the main window.
    std::vector<QWidget*> WindowsOfTheirOwn() const
    {
        std::vector<QWidget*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget != Frame() && widget->isWindow() &&
                widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip)
                windows.push_back(widget);
        return windows;
    }
};

TEST_F(KeysInEveryWindowTest, CtrlSSavesAndCtrlOOpensFromEveryWindowOfItsOwn)
{
    OpenTheFaceplate();
    OpenTheStepGuide();
    ASSERT_TRUE(Frame()->OnCommand(ID_SCORING_OPERATION_STATE));
    ASSERT_TRUE(Frame()->OnCommand(ID_PLC_MONITOR));
    QApplication::processEvents();
    const std::vector<QWidget*> windows = WindowsOfTheirOwn();
    ASSERT_EQ(windows.size(), 4u);

    for (QWidget* window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString() + " (" + window->metaObject()->className() + ")");
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        Project()->SetModified(true);
        EXPECT_TRUE(PressKey(Qt::Key_S, Qt::ControlModifier));
        EXPECT_FALSE(Project()->IsModified()) << "Ctrl+S saved";
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_TRUE(OpensTheFileDialog(Qt::Key_O)) << "Ctrl+O";
    }
}

} // namespace
