// The trend module in the project's life: stored and read with the project
// file, a damaged part refused, windows hidden and shown again.

#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/ArchiveBytes.h"
#include "tests/support/qt/Screenshot.h"

#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ShowCommands.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"
#include "workbench/CommandIds.h"
#include "workbench/DocTemplateTable.h"
#include "workbench/VelmoraDoc.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyleOptionComplex>

namespace {

// Trends, Views and Reopen go through the current project, so one must be open when they are
// called. OpenTrendDocuments asks the application's template instead and still works once the
// project is gone.
class TrendProjectTest : public WorkbenchTest {
protected:
    CStrovik* Trends() const { return Project()->GetTrends(); }
    std::vector<CLurvaneView*> Views() const { return Trends()->GetTrendViewList(); }
    CString Reopen()
    {
        // The path is read before CloseProject because it comes from the document being closed.
        // Views, graphs and curves fetched before this call must be fetched again afterwards.
        const CString path = Project()->GetDocument()->GetPathName();
        EXPECT_TRUE(m_app.CloseProject());
        DeleteDestroyedWindows();
        EXPECT_NE(m_app.OpenDocumentFile(path), nullptr);
        return path;
    }
    std::size_t OpenTrendDocuments() const
    {
        // Windows already destroyed but still waiting for deletion are cleared first, so that they
        // do not count as open.
        DeleteDestroyedWindows();
        return m_app.GetDocTemplate(kTrendTemplate)->GetDocuments().size();
    }
};

// Window "A": curves in slots 0 and 5, the second current; window "B": one
// curve with a y scale of its own.
void FillTwoWindows(CStrovik& trends)
{
    // A new project already holds one trend window, at index 0, so one more makes the pair.
    CLurvaneView* second = trends.CreateNewTrendView();
    ASSERT_NE(second, nullptr);
    CGraphWnd* a = trends.GetTrendViewList()[0]->GetGraph();
    // Six curves fill slots 0 to 5, and removing the four in the middle leaves a gap. Saving then
    // has to cope with slots that are not consecutive.
    for (int slot = 0; slot < 6; ++slot)
        a->AddGraph(0x0000FF + static_cast<COLORREF>(slot), slot == 5 ? "压力" : "流量");
    for (int slot = 1; slot < 5; ++slot)
        a->RemoveGraph(slot);
    // Slot 0 rises from 0.5 to 35 while slot 5 falls from 99 to 30, so a mix-up of the two curves
    // shows in their values.
    for (int t = 1; t <= 70; ++t) {
        a->AddPoint(0, t, 0.5 * t);
        a->AddPoint(5, t, 100 - t);
    }
    a->GetPanel()->SelectCurve(a->GetGraph(5));
    // The y range 30 to 99 just holds the values of slot 5, the current curve. The x range 20 to
    // 70 leaves out its first 19 samples, so the window differs from the full extent of the data.
    a->SetWorldCoords(20, 70, 30, 99);
    a->GetGraph(0)->SetDataItemID(17);
    CGraphWnd* b = second->GetGraph();
    b->AddGraph(0x00FF00, "开度");
    b->GetGraph(0)->SetScale({-1, 1});
    b->AddPoint(0, 3, 0.25);
    trends.GetTrendViewList()[0]->GetDocument()->SetTitle("A");
    second->GetDocument()->SetTitle("B");
}

// The saved project is checked in two ways: the reopened windows are compared with what was put
// in, and the bytes the reloaded trends store are compared with the end of both saved files.
TEST_F(TrendProjectTest, TwoWindowsReadBackWithTheirCurvesAndSaveToTheSameBytes)
{
    NewProjectWith(ProjectModule::Trends, "趋势");
    FillTwoWindows(*Trends());
    ASSERT_EQ(Project()->Save(), 1);
    const CString path = Project()->GetDocument()->GetPathName();
    // The first file's bytes are kept now because the second save writes to the same path.
    const QByteArray saved = ReadFile(path);
    std::vector<std::vector<GraphPoint>> points;
    for (CLurvaneView* view : Views()) {
        // The iteration passes over empty slots and carries its position in slot. The points are
        // copied, since the curves go away with the project, in the order A slot 0, A slot 5, B
        // slot 0; points[0] is therefore A's first curve.
        int slot = -1;
        for (CGraphProps* curve = view->GetGraph()->GetFirstGraph(&slot); curve;
             curve = view->GetGraph()->GetNextGraph(&slot))
            points.emplace_back(curve->Points().GetPoints().begin(), curve->Points().GetPoints().end());
    }

    Reopen();
    // Fatal, because the lines below index both views.
    ASSERT_EQ(Views().size(), 2u);
    EXPECT_EQ(Views()[0]->GetParentFrame()->GetWindowText(), "A");
    EXPECT_EQ(Views()[1]->GetDocument()->GetTitle(), "B");
    CGraphWnd* a = Views()[0]->GetGraph();
    ASSERT_EQ(a->GetGraphCount(), 2);
    EXPECT_EQ(a->GetGraph(1)->GetTitle(), "压力") << "packed into slots 0 and 1";
    EXPECT_EQ(a->GetGraph(0)->GetDataItemID(), 17u);
    EXPECT_EQ(std::vector<GraphPoint>(a->GetGraph(0)->Points().GetPoints().begin(),
                                      a->GetGraph(0)->Points().GetPoints().end()),
              points[0]);
    EXPECT_EQ(a->GetGraph(1)->Points().GetCount(), 70);
    // The current curve was in slot 5 when saved, so the stored choice has to follow the curve to
    // its packed slot 1.
    EXPECT_EQ(a->GetPanel()->GetCurrentCurve(), a->GetGraph(1));
    EXPECT_EQ(a->GetGraph(1)->GetScale(), (ValueScale{30, 99}));
    EXPECT_EQ(a->GetPanel()->GetWorldCoords(), (WorldWindow{20, 70, 30, 99}));
    EXPECT_EQ(Views()[1]->GetGraph()->GetGraph(0)->GetScale(), (ValueScale{-1, 1}));

    // The project's name and folder follow the file; the trends' part stays.
    const std::vector<BYTE> trendPart = StoreBytes([&](CArchive& ar) { Trends()->Serialize(ar); });
    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_TRUE(ReadFile(path).endsWith(QByteArray(reinterpret_cast<const char*>(trendPart.data()),
                                                   static_cast<qsizetype>(trendPart.size()))));
    // These bytes were stored after the reload but are looked for in the file written before it,
    // so reading and storing must lose nothing and reorder nothing.
    EXPECT_TRUE(saved.endsWith(QByteArray(reinterpret_cast<const char*>(trendPart.data()),
                                          static_cast<qsizetype>(trendPart.size()))))
        << "saving again gives the same bytes";
}

// Cuts the end off a good project file and expects the whole open to fail: no document, one
// message, no project and no trend window.
TEST_F(TrendProjectTest, ADamagedTrendPartGivesOneMessageAndOpensNothing)
{
    NewProjectWith(ProjectModule::Trends, "损坏");
    FillTwoWindows(*Trends());
    ASSERT_EQ(Project()->Save(), 1);
    const CString path = Project()->GetDocument()->GetPathName();
    const QByteArray good = ReadFile(path);
    // The project is closed before its file is overwritten, so that the next open has to read the
    // shortened bytes.
    ASSERT_TRUE(m_app.CloseProject());
    // The trend part is the file's end: cut into its last curve.
    WriteFile(path, good.left(good.size() - 9));
    // Set up before the open, so that the message raised there is in its list.
    ScriptedPrompts prompts;
    EXPECT_EQ(m_app.OpenDocumentFile(path), nullptr);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_GE(prompts.Messages()[0].text.Find("已损坏"), 0);
    EXPECT_EQ(Project(), nullptr);
    // Window A is still whole in the file and the cut falls in B, yet A must not stay open either.
    EXPECT_EQ(OpenTrendDocuments(), 0u) << "no trend window is left half-read";
}

// Follows one window through closing, a run while hidden and being shown again. The graph and
// frame pointers are taken once and used throughout, which relies on closing not destroying them.
TEST_F(TrendProjectTest, AClosedWindowKeepsRecordingAndTheTrendCommandShowsIt)
{
    NewProjectWith(ProjectModule::Trends, "隐藏");
    EXPECT_TRUE(Enabled(ID_TRENDS_CONFIG));
    CGraphWnd* graph = Views()[0]->GetGraph();
    graph->AddGraph(0x0000FF, "时钟");
    graph->GetGraph(0)->SetDataItemID(12345); // no such item: no points
    CFrameWnd* frame = Views()[0]->GetParentFrame();
    // Closes through the widget, as the window's own close button would.
    frame->GetWidget()->close();
    EXPECT_FALSE(frame->IsWindowVisible());
    // The flag is read through the class, not through a window: 0 after the close and 1 once the
    // command has shown the window.
    EXPECT_EQ(CStrovik::GetIsVisiable(), 0);
    EXPECT_EQ(Views().size(), 1u) << "closing only hides";
    Frame()->OnCmdMsg(ID_RUN, nullptr);
    // The run timer's handler is called directly, which gives one tick without waiting for real
    // time.
    Frame()->OnTimer(kRunTimerId);
    Frame()->OnCmdMsg(ID_STOP, nullptr);
    EXPECT_TRUE(graph->GetGraph(0)->Points().IsEmpty()) << "an unknown item gives no point";
    Frame()->OnCmdMsg(ID_TRENDS_CONFIG, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(CStrovik::GetIsVisiable(), 1);

    // The second project is made without the trend module, so the same command has to be disabled
    // there.
    ASSERT_TRUE(m_app.CloseProject());
    NewProject("无趋势");
    EXPECT_FALSE(Enabled(ID_TRENDS_CONFIG));
}

// Trend windows first shown maximised come back from the restore button on
// the menu bar with room for their graphs.
TEST_F(TrendProjectTest, RestoredFromMaximisedTheWindowsShowTheirGraphs)
{
    // The window sizes are measured below, so the main frame is shown at a known size, and the
    // test stops here if that fails.
    ASSERT_NO_FATAL_FAILURE(ShowFrame(1280, 860));
    NewProjectWith(ProjectModule::Trends, "恢复");
    // With a second window, the test also covers one that is not active when the button is
    // clicked.
    ASSERT_NE(Trends()->CreateNewTrendView(), nullptr);
    QMdiArea* area = Frame()->GetMdiArea();
    // Maximised at once, as a project opens its pages, and the trend
    // command shows the windows maximised in turn.
    Views()[0]->GetParentFrame()->ActivateFrame(SW_SHOWMAXIMIZED);
    Frame()->OnCommand(ID_TRENDS_CONFIG);
    // Pending events are handled first, so that the window states and layout have settled before
    // they are read.
    QApplication::processEvents();
    ASSERT_NE(area->activeSubWindow(), nullptr);
    ASSERT_TRUE(area->activeSubWindow()->isMaximized());

    // The restore button among the maximised window's buttons at the menu
    // bar's right.
    QWidget* buttons = Frame()->menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(buttons, nullptr);
    // The three buttons are parts of one widget, so there is no child button to click. The style
    // is asked where the restore part lies, and its answer depends on which parts are listed.
    QStyleOptionComplex option;
    option.initFrom(buttons);
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect restore = buttons->style()->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiNormalButton, buttons);
    QTest::mouseClick(buttons, Qt::LeftButton, {}, restore.center());
    QApplication::processEvents();

    // Both windows are checked, not just the active one: each must be visible, in the normal state
    // and tall enough for its view.
    for (CLurvaneView* view : Views()) {
        const QWidget* frame = view->GetParentFrame()->GetWidget();
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(frame->isMaximized() || frame->isMinimized());
        EXPECT_GE(view->height(), view->minimumSizeHint().height());
        EXPECT_GE(frame->height(), area->viewport()->height() / 2) << "a usable size, not the minimum";
    }
    EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), "restored-trend-windows.png"));
}

// No sheet is opened here. The view's notification is called directly, and the project's modified
// flag is followed through false, true and, after the save, false again.
TEST_F(TrendProjectTest, ASheetClosedWithOkMarksTheProjectUntilItIsSaved)
{
    NewProjectWith(ProjectModule::Trends, "改动");
    EXPECT_FALSE(Project()->IsModified());
    Views()[0]->OnGraphChangedByUser();
    EXPECT_TRUE(Project()->IsModified());
    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_FALSE(Project()->IsModified());
}

} // namespace
