// Every kind of window the exercise shows keeps the title its module gives
// it (a diagram its name, a DCS page its page's, a trend window its own, a
// PID faceplate its tag, the student-station list its number), marked " *"
// exactly while the document it shows is modified, and the main window the
// project's file name, marked while the project is: through a run, an edit
// in each diagram and its undo, a change of a trend, a save and a reopen.

#include "tests/workbench/EveryDiagramFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"
#include "tests/support/qt/Screenshot.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/WendrelGraph.h"
#include "controllogic/ui/Corvane.h"
#include "platform/afx/Cp936.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"
#include "workbench/CommandIds.h"
#include "workbench/StudentStationManager.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

class ReferenceExerciseWindowTitlesTest : public EveryDiagramTest {
protected:
    struct Window {
        std::string kind; // the document's class
        CFrameWnd* frame;
        CString name;
    };

    void SetUp() override
    {
        EveryDiagramTest::SetUp();
        ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
        ASSERT_TRUE(m_app.SaveProjectAs(m_path));
    }

    // Every module's windows shown, LIC201's faceplate and a student-station
    // list among them.
    void OpenEveryKindOfWindow()
    {
        m_stations.DoConfig();
        for (const UINT command :
             {ID_MODELER_CONFIG, ID_CONTROL_LOGIC_CONFIG, ID_TRENDS_CONFIG, ID_SCORING_OPERATION_CONFIG, ID_DCS_CONFIG})
            EXPECT_TRUE(Frame()->OnCommand(command));
        CWendrelGraph blocks;
        Project()->GetControlLogic()->CollectWendrelGraph(blocks);
        for (const CWendrelGraph::Item& item : blocks.GetItems()) {
            auto* pid = dynamic_cast<CSLPIDCtrlModule*>(item.module);
            if (pid != nullptr && pid->GetTag() == "LIC201") {
                EXPECT_TRUE(pid->CreateCtrlFacer());
            }
        }
        QCoreApplication::processEvents();
    }

    // Every window of every document, with the title it shows now.
    std::vector<Window> Windows() const
    {
        std::vector<Window> windows;
        for (int index = 0; index < m_app.GetDocTemplateCount(); ++index)
            for (CDocument* document : m_app.GetDocTemplate(index)->GetDocuments())
                for (CFrameWnd* frame : document->GetFrames())
                    windows.push_back({document->GetRuntimeClass()->m_lpszClassName, frame, frame->GetWindowText()});
        return windows;
    }

    // Each window shows its name, marked exactly while its document is; the
    // main window the project's, marked while the project is.
    testing::AssertionResult TitlesKept(const std::vector<Window>& windows) const
    {
        std::string wrong;
        if (const CString shown = Frame()->GetWindowText();
            shown.Find(CString(Project()->IsModified() ? "窗口标题 * - Velmora" : "窗口标题 - Velmora")) != 0)
            wrong += std::string("the main window shows \"") + shown.GetString() + "\"; ";
        for (const Window& window : windows) {
            const CDocument* document = window.frame->GetActiveDocument();
            const CString expected = MarkedTitle(window.name, document && document->IsModified());
            const CString shown = window.frame->GetWindowText();
            if (shown != expected)
                wrong += window.kind + " shows \"" + shown.GetString() + "\", not \"" + expected.GetString() + "\"; ";
        }
        return wrong.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << wrong;
    }
    // The windows' names, or the titles they show, in order.
    static std::vector<std::string> Sorted(const std::vector<Window>& windows, bool shown)
    {
        std::vector<std::string> titles;
        for (const Window& window : windows)
            titles.emplace_back((shown ? window.frame->GetWindowText() : window.name).GetString());
        std::sort(titles.begin(), titles.end());
        return titles;
    }

    // The window of each diagram kind that shows one.
    std::vector<CFODrawView*> DiagramViews(const std::vector<Window>& windows) const
    {
        std::map<std::string, CFODrawView*> views;
        for (const Window& window : windows)
            if (auto* view = dynamic_cast<CFODrawView*>(window.frame->GetActiveView()))
                views.emplace(window.kind, view);
        std::vector<CFODrawView*> each;
        for (const auto& [kind, view] : views)
            each.push_back(view);
        return each;
    }

    const CString m_path = PathOf("窗口标题.vrex");
    CStudentStationManager m_stations;
};

TEST_F(ReferenceExerciseWindowTitlesTest, EveryKindOfWindowKeepsItsTitleThroughARunAnEditAnUndoASaveAndAReopen)
{
    OpenEveryKindOfWindow();
    const std::vector<Window> windows = Windows();
    std::map<std::string, int> kinds;
    for (const Window& window : windows)
        ++kinds[window.kind];
    // The process diagram, control logic, trends, scoring rules, DCS pages,
    // the faceplate and the student stations.
    ASSERT_EQ(kinds.size(), 7u) << testing::PrintToString(kinds);
    for (const Window& window : windows) {
        if (window.kind == "CCtrlFacerDoc") {
            EXPECT_EQ(window.name, "LIC201");
        }
        if (window.kind == "CStudentStationDoc") {
            EXPECT_EQ(window.name, "学生站管理1");
        }
    }
    EXPECT_TRUE(TitlesKept(windows)) << "opened";

    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    for (int tick = 0; tick < 3; ++tick)
        Frame()->OnTimer(kRunTimerId);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Project()->IsModified());
    EXPECT_TRUE(TitlesKept(windows)) << "running";
    // LIC201's faceplate as it runs, captioned by its tag below the marked
    // main title (the captions are the window manager's: under an X server
    // with one).
    for (const Window& window : windows) {
        if (const std::optional<QString> path = ScreenshotPath("faceplate-running-title.png");
            path && window.kind == "CCtrlFacerDoc") {
            QWidget& faceplate = *window.frame->GetWidget();
            const QRect main = Frame()->frameGeometry();
            faceplate.move(main.left() + 240, main.top() + 110);
            QTest::qWait(300);
            EXPECT_TRUE(SaveScreenArea(faceplate, QRect(main.topLeft(), QSize(560, 380)), *path));
        }
    }
    ASSERT_TRUE(Frame()->OnCommand(ID_STOP));

    for (CFODrawView* view : DiagramViews(windows)) {
        SCOPED_TRACE(view->GetDocument()->GetRuntimeClass()->m_lpszClassName);
        const CFODrawShape* label = Label(*view->GetCurrentModel(), {60, 60, 160, 100}, "标题");
        DragLabel(*view, *label);
        ASSERT_TRUE(view->GetDocument()->IsModified());
        EXPECT_TRUE(TitlesKept(windows)) << "edited";
        QTest::keyClick(view->GetCanvasViewport(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(TitlesKept(windows)) << "undone";
    }
    // A trend window changed as its property sheet changes it.
    CLurvaneView& trend = *Project()->GetTrends()->GetTrendViewList().at(0);
    trend.OnGraphChangedByUser();
    ASSERT_TRUE(trend.GetDocument()->IsModified());
    EXPECT_TRUE(TitlesKept(windows)) << "a trend changed";

    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_TRUE(TitlesKept(windows)) << "saved";
    // The file keeps the windows' names, never a mark.
    const QByteArray file = ReadFile(m_path);
    for (const Window& window : windows)
        EXPECT_FALSE(file.contains(cp936::FromUtf8((window.name + " *").str()).c_str())) << window.name.GetString();

    const std::vector<std::string> names = Sorted(windows, false);
    ASSERT_TRUE(m_app.CloseProject());
    DeleteDestroyedWindows();
    ASSERT_NE(m_app.OpenDocumentFile(m_path), nullptr);
    OpenEveryKindOfWindow();
    EXPECT_EQ(Sorted(Windows(), true), names) << "reopened";

    // A file of an earlier build stored a trend window's mark with its name:
    // it opens unmarked.
    CDocument& trendDocument = *Project()->GetTrends()->GetTrendViewList().at(0)->GetDocument();
    const CString trendName = trendDocument.GetTitle();
    trendDocument.SetTitle(trendName + " *");
    ASSERT_EQ(Project()->Save(), 1);
    ASSERT_TRUE(m_app.CloseProject());
    ASSERT_NE(m_app.OpenDocumentFile(m_path), nullptr);
    EXPECT_EQ(Project()->GetTrends()->GetTrendViewList().at(0)->GetParentFrame()->GetWindowText(), trendName);
}

} // namespace
