#include "NextModalDialog.h"
#include "ProjectFileDialog.h"
#include "WorkbenchFixture.h"

#include "dcs/ui/NewDCSViewConfgDlg.h"

#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/FOMultiToolBoxBar.h"
#include "platform/diagramkit/FOPMDIChildWnd.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/support/qt/ToolBoxClicks.h"
#include "workbench/CommandIds.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBox>

#include <map>
#include <string>

namespace {

// One diagram window's tool box and the view it places shapes on.
struct DiagramToolBox {
    QString window;
    CFOPMDIChildWnd* frame;
    CFOMultiToolBoxBar* box;
    CFODrawView* view;
};

class ToolBoxDesignModeTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ShowFrame(1400, 1000));
    }

    // Every diagram window's tool box, each shown as the user shows it.
    std::vector<DiagramToolBox> ToolBoxes() const
    {
        std::vector<DiagramToolBox> boxes;
        for (QMdiSubWindow* window : Frame()->GetMdiArea()->subWindowList()) {
            auto* frame = dynamic_cast<CFOPMDIChildWnd*>(window);
            auto* view = frame ? dynamic_cast<CFODrawView*>(frame->GetActiveView()) : nullptr;
            if (!view)
                continue;
            for (CFOMultiToolBoxBar* box : frame->findChildren<CFOMultiToolBoxBar*>())
                boxes.push_back({window->windowTitle(), frame, box, view});
        }
        return boxes;
    }

    // Each window brought up with its tool box shown; the width of each box
    // once laid out, by window. Screenshots of the windows when asked,
    // named after the moment.
    std::map<QString, int> ShowEachToolBox(const char* when = nullptr)
    {
        std::map<QString, int> widths;
        int shown = 0;
        for (const DiagramToolBox& entry : ToolBoxes()) {
            Frame()->GetMdiArea()->setActiveSubWindow(entry.frame);
            entry.frame->showMaximized();
            entry.frame->ShowControlBar(entry.box, TRUE, FALSE);
            QCoreApplication::processEvents();
            QTest::qWait(20);
            widths[entry.window] = entry.box->width();
            if (when) {
                const std::string name = "toolboxes-" + std::string(when) + "-" + std::to_string(++shown) + ".png";
                EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), name.c_str()));
            }
        }
        return widths;
    }

    // Every tool box works exactly while its diagram is in design mode, and
    // an item clicked outside design mode places nothing.
    void ExpectToolBoxesFollowDesignMode(const char* when)
    {
        SCOPED_TRACE(when);
        const std::vector<DiagramToolBox> boxes = ToolBoxes();
        EXPECT_EQ(boxes.size(), 4u);
        for (const DiagramToolBox& entry : boxes) {
            SCOPED_TRACE(entry.window.toStdString());
            CFODataModel* model = entry.view->GetCurrentModel();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(entry.box->IsActive() != FALSE, model->IsDesignMode() != FALSE);
            EXPECT_EQ(entry.box->GetToolBox()->isEnabled(), model->IsDesignMode() != FALSE);
            if (model->IsDesignMode() || entry.box->GetPageCount() == 0)
                continue;
            Frame()->GetMdiArea()->setActiveSubWindow(entry.frame);
            entry.frame->ShowControlBar(entry.box, TRUE, FALSE);
            QCoreApplication::processEvents();
            QListWidget* list = entry.box->GetPageList(0);
            entry.box->GetToolBox()->setCurrentIndex(0);
            if (list->count() == 0)
                continue;
            const int shapes = model->GetShapeCount();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            QTest::mouseClick(entry.view->GetCanvasViewport(), Qt::LeftButton, {}, QPoint(200, 200));
            EXPECT_EQ(model->GetShapeCount(), shapes) << "placed outside design mode";
        }
    }
};

} // namespace

TEST_F(ToolBoxDesignModeTest, EveryToolBoxFollowsItsDiagramsDesignModeAndKeepsItsWidth)
{
    NewProjectSettings settings = Settings("工具箱");
    for (ProjectModule module : {ProjectModule::Modeler, ProjectModule::ControlLogic, ProjectModule::Scoring,
                                 ProjectModule::Dcs})
        settings.modules.Set(module);
    ASSERT_TRUE(m_app.CreateProject(settings));
    // A DCS page, added from the menu.
    WhenNextModalOpens<CNewDCSViewConfgDlg>(
        [](CNewDCSViewConfgDlg& dialog) { QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton); });
    Frame()->FindCommandAction(ID_DCS_ADD_PAGE)->trigger();
    ExpectToolBoxesFollowDesignMode("a new project");
    const std::map<QString, int> created = ShowEachToolBox();
    for (const auto& [window, width] : created)
        EXPECT_GE(width, 150) << window.toStdString();

    ASSERT_TRUE(m_app.CloseProject());
    ChooseInTheFileDialog(Frame(), Prompts(), ID_PROJECT_OPEN, settings.path);
    ASSERT_NE(Project(), nullptr);
    ExpectToolBoxesFollowDesignMode("opened");
    EXPECT_EQ(ShowEachToolBox("opened"), created) << "opened";

    Frame()->OnCommand(ID_RUN);
    ExpectToolBoxesFollowDesignMode("running");
    EXPECT_EQ(ShowEachToolBox("running"), created) << "running";
    Frame()->OnCommand(ID_STOP);
    ExpectToolBoxesFollowDesignMode("stopped");

    // Saved with the process diagram and the DCS page out of design mode,
    // as opening left them: their boxes are greyed from the first moment.
    ASSERT_EQ(Project()->Save(), 1);
    ASSERT_TRUE(m_app.CloseProject());
    ChooseInTheFileDialog(Frame(), Prompts(), ID_PROJECT_OPEN, settings.path);
    ExpectToolBoxesFollowDesignMode("reopened");
    EXPECT_EQ(ShowEachToolBox(), created) << "reopened";
}
