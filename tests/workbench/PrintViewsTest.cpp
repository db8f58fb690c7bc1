// Every diagram view and the trend windows print through one print path:
// Ctrl+P typed into any part of the active window opens the print dialog,
// which on a machine without a printer writes a PDF file.

#include "NextModalDialog.h"
#include "WorkbenchFixture.h"

#include "tests/support/qt/PrintedPdf.h"

#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/WendrelDoc.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/FOStaticShape.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PrintCommandIds.h"
#include "platform/ui/ViewPrinter.h"
#include "scoring/Draskel.h"
#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/DraskelFrame.h"
#include "scoring/ui/DraskelView.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"
#include "workbench/ProcessModeler.h"
#include "workbench/diagram/PMDDoc.h"

#include <QFileInfo>
#include <QTest>
#include <QToolBar>

namespace {

// Each test starts from a project with four modules, so that the process diagram, the control
// diagram, the rule diagram and a trend window are there to print. Label puts a known text on a
// diagram, PrintWithCtrlP prints a view to a PDF and reads it back, and the tests then look for
// that text and count the pages.
class PrintViewsTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        // The last printer choice is kept outside any one view, so without this a choice made by
        // an earlier test in the same process would still be in force here.
        CViewPrinter::ForgetLastPrinter();
        // A fatal failure inside ShowFrame only returns from ShowFrame; the macro makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(ShowFrame(1280, 860));
        NewProjectSettings settings = Settings("打印");
        for (const ProjectModule module :
             {ProjectModule::Modeler, ProjectModule::ControlLogic, ProjectModule::Trends, ProjectModule::Scoring})
            settings.modules.Set(module);
        ASSERT_TRUE(m_app.CreateProject(settings));
    }

    CView* RuleDiagramView() const
    {
        // The cast to a reference throws std::bad_cast if the active document has another type,
        // where a pointer cast would hand on null.
        return dynamic_cast<CDraskelDoc&>(*Project()->GetScoring()->GetActiveDoc()).GetFirstView();
    }

    // A text on the view's diagram, as a label the print must carry.
    static void Label(CFODrawView& view, const char* text)
    {
        auto label = std::make_unique<CFOStaticShape>();
        CRect box(120, 120, 320, 160);
        label->Create(box, text);
        view.GetCurrentModel()->InsertShape(std::move(label));
    }

    // The view's window in front, Ctrl+P typed into focus, the dialog
    // answered with a PDF file; what the file holds.
    PrintedPdf PrintWithCtrlP(CView& view, QWidget& focus, const char* fileName)
    {
        // The main window is the active one again after an earlier dialog.
        Frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Frame()));
        view.GetParentFrame()->ActivateFrame();
        focus.setFocus();
        // The commands' states are brought up to date for the view just activated before the key
        // is sent, as Qt does not fire a disabled action.
        Frame()->UpdateCommandUI();
        const QString path = ToQString(PathOf(fileName));
        // This has to be armed before the key press: the dialog is modal, so keyClick comes back
        // only after it has been answered and closed.
        PrintToFileWhenDialogOpens(path);
        QTest::keyClick(&focus, Qt::Key_P, Qt::ControlModifier);
        return ReadPrintedPdf(path);
    }
};

TEST_F(PrintViewsTest, EachDiagramPrintsItsPageWithItsTexts)
{
    struct Case {
        const char* what;
        CFODrawView* view;
        const char* file;
    };
    const Case cases[] = {
        {"流程图", dynamic_cast<CFODrawView*>(Project()->GetModeler()->GetActiveDoc()->GetFirstView()), "流程图.pdf"},
        {"内控图", dynamic_cast<CFODrawView*>(Project()->GetControlLogic()->GetActiveDoc()->GetFirstView()),
         "内控图.pdf"},
        {"评分规则图", dynamic_cast<CFODrawView*>(RuleDiagramView()), "评分规则图.pdf"},
    };
    for (const Case& c : cases) {
        // The casts in the table give null for a view of another type; the check stops the test
        // before the view is dereferenced.
        ASSERT_NE(c.view, nullptr) << c.what;
        // The label is the case's own name and none of the three names contains another, so a
        // print taken from the wrong view fails the text check below.
        Label(*c.view, c.what);
        const PrintedPdf pdf = PrintWithCtrlP(*c.view, *c.view->GetCanvasViewport(), c.file);
        EXPECT_EQ(pdf.pages, 1) << c.what;
        EXPECT_TRUE(pdf.text.contains(QString::fromUtf8(c.what))) << c.what;
        EXPECT_FALSE(pdf.pageSize.isEmpty()) << c.what;
    }
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(PrintViewsTest, ATrendWindowPrintsWhicheverOfItsPartsHasTheFocus)
{
    CLurvaneView* view = Project()->GetTrends()->GetTrendViewList()[0];
    CGraphWnd* graph = view->GetGraph();
    graph->AddGraph(0x0000FF, "流量");
    // The values run 1 to 6 and drop to 0 at each multiple of 7, so the curve is a sawtooth that
    // ends at t = 30 with the value 2.
    for (int t = 1; t <= 30; ++t)
        graph->AddPoint(0, t, t % 7);
    QToolBar* toolBar = graph->GetFrame()->GetToolBar();
    // A toolbar has no focus policy by default. With one it can hold the focus, and Ctrl+P then
    // starts from a part of the window that is not the graph itself.
    toolBar->setFocusPolicy(Qt::StrongFocus);
    const PrintedPdf pdf = PrintWithCtrlP(*view, *toolBar, "趋势.pdf");
    EXPECT_EQ(pdf.pages, 1);
    // A4 is 210 x 297 mm, or 595 x 842 points at 72 to the inch; the larger number first means the
    // trend prints in landscape.
    EXPECT_EQ(pdf.pageSize, "842 x 595 pts (A4)");
    // The time ruler's unit.
    EXPECT_TRUE(pdf.text.contains("S")) << pdf.text.toStdString();
}

TEST_F(PrintViewsTest, TheToolBarPreviewsAndPrintDirectReusesThePrinterChosen)
{
    auto* view = dynamic_cast<CFODrawView*>(Project()->GetModeler()->GetActiveDoc()->GetFirstView());
    Label(*view, "第一页");
    auto far = std::make_unique<CFOStaticShape>();
    // The first label ends at x = 320 and this one starts at x = 900 on the same height, which
    // spreads the diagram over two pages side by side.
    CRect box(900, 120, 1000, 160);
    far->Create(box, "第二页");
    view->GetCurrentModel()->InsertShape(std::move(far));
    view->GetParentFrame()->ActivateFrame();
    Frame()->UpdateCommandUI();

    // Starting at 0 makes a preview that never opened fail the count below.
    int previewPages = 0;
    ReadPreviewWhenItOpens(previewPages);
    QTest::mouseClick(Frame()->GetToolBar()->widgetForAction(Frame()->FindCommandAction(ID_FILE_PRINT_PREVIEW)),
                      Qt::LeftButton);
    EXPECT_EQ(previewPages, 2);

    PrintToFileWhenDialogOpens(ToQString(PathOf("两页.pdf")));
    QTest::mouseClick(Frame()->GetToolBar()->widgetForAction(Frame()->FindCommandAction(ID_FILE_PRINT)),
                      Qt::LeftButton);
    EXPECT_EQ(ReadPrintedPdf(ToQString(PathOf("两页.pdf"))).pages, 2);
    // The file goes away for two reasons: direct print then has nothing to replace and so nothing
    // to ask, and the file read next can only come from the second print.
    QFile::remove(ToQString(PathOf("两页.pdf")));
    // No dialog answer is armed here, because direct print takes the file chosen in the dialog
    // above.
    Frame()->FindCommandAction(ID_FILE_PRINT_DIRECT)->trigger();
    const PrintedPdf again = ReadPrintedPdf(ToQString(PathOf("两页.pdf")));
    EXPECT_EQ(again.pages, 2);
    EXPECT_TRUE(again.text.contains("第二页"));
}

TEST_F(PrintViewsTest, PrintDirectAsksBeforeItReplacesAFile)
{
    auto* diagram = dynamic_cast<CFODrawView*>(Project()->GetModeler()->GetActiveDoc()->GetFirstView());
    auto* rules = dynamic_cast<CFODrawView*>(RuleDiagramView());
    Label(*diagram, "流程图");
    Label(*rules, "评分规则图");
    const QString diagramFile = ToQString(PathOf("流程图.pdf"));
    // The result is not needed; this print makes 流程图.pdf the last choice, which the direct prints
    // below start from.
    PrintWithCtrlP(*diagram, *diagram->GetCanvasViewport(), "流程图.pdf");
    // The view's frame is activated first because the menu command prints the active view.
    auto printDirect = [this](CView& view) {
        view.GetParentFrame()->ActivateFrame();
        EXPECT_TRUE(ClickMenuItem({"系统"}, "直接打印"));
    };
    auto holds = [](const QString& file, const char* text) {
        return ReadPrintedPdf(file).text.contains(QString::fromUtf8(text));
    };

    // Another view: "否" names another file, a name after the view proposed.
    Prompts().Answer(IDNO);
    const QString rulesFile = ToQString(PathOf("规则.pdf"));
    Prompts().AnswerFile(ToCString(rulesFile));
    printDirect(*rules);
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_GE(Prompts().Messages()[0].text.Find("流程图.pdf"), 0);
    // The second button is preselected, so a bare Enter does not choose the first one.
    EXPECT_EQ(Prompts().Messages()[0].type & MB_DEFMASK, MB_DEFBUTTON2);
    ASSERT_EQ(Prompts().FileChoices().size(), 1u);
    EXPECT_EQ(Prompts().FileChoices()[0].fileName, PathOf("评分规则.pdf"));
    // Both files are read: the first must still hold the old diagram, and the newly named one must
    // hold the rules.
    EXPECT_TRUE(holds(diagramFile, "流程图"));
    EXPECT_TRUE(holds(rulesFile, "评分规则图"));

    // The file named is the last choice now: "取消" leaves it, "是"
    // replaces it.
    Prompts().Answer(IDCANCEL);
    printDirect(*diagram);
    EXPECT_TRUE(holds(rulesFile, "评分规则图"));
    Prompts().Answer(IDYES);
    printDirect(*diagram);
    // The script counts over the whole test: one message from the rules' print, one answered with
    // cancel and one with yes.
    EXPECT_EQ(Prompts().Messages().size(), 3u);
    EXPECT_TRUE(holds(rulesFile, "流程图"));

    // The preview's own print is a choice like the dialog's.
    const QString previewFile = ToQString(PathOf("预览.pdf"));
    rules->GetParentFrame()->ActivateFrame();
    EXPECT_TRUE(ClickMenuItem({"系统"}, "打印预览", [previewFile] {
        WhenNextModalOpens<QPrintPreviewDialog>([previewFile](QPrintPreviewDialog& dialog) {
            auto* toolBar = dialog.findChild<QToolBar*>();
            QAction* print = nullptr;
            for (QAction* action : toolBar->actions()) {
                // The button's text depends on whether Qt's translation is loaded, so both forms
                // are accepted.
                if (action->text() == "打印" || action->text() == "Print")
                    print = action;
            }
            if (print == nullptr) {
                ADD_FAILURE() << "the preview offers no print";
                // The preview is modal; unless it is closed here, the menu click would never
                // return.
                dialog.reject();
                return;
            }
            // Armed only now, from inside the open preview, so that the next modal dialog is the
            // print dialog and not the preview.
            PrintToFileWhenDialogOpens(previewFile);
            QTest::mouseClick(toolBar->widgetForAction(print), Qt::LeftButton);
        });
    }));
    EXPECT_TRUE(holds(previewFile, "评分规则图"));
    Prompts().Answer(IDNO);
    Prompts().AnswerFile(ToCString(ToQString(PathOf("再印.pdf"))));
    printDirect(*diagram);
    ASSERT_EQ(Prompts().Messages().size(), 4u);
    // The question names the preview's file and no longer 规则.pdf, which shows that printing from
    // the preview moved the last choice.
    EXPECT_GE(Prompts().Messages()[3].text.Find("预览.pdf"), 0);
    EXPECT_TRUE(holds(ToQString(PathOf("再印.pdf")), "流程图"));

    // A diagram changed since it was saved carries the unsaved mark in its
    // title; the name proposed for its print leaves the mark out.
    diagram->GetCurrentModel()->SetModifiedFlag();
    // Without the mark in the title, the check of the proposed name below would prove nothing.
    ASSERT_GE(diagram->GetDocument()->GetTitle().Find('*'), 0);
    Prompts().Answer(IDNO);
    Prompts().AnswerFile(ToCString(ToQString(PathOf("改后.pdf"))));
    printDirect(*diagram);
    // Three answers of "否" have led to a file choice so far, for 规则.pdf, 再印.pdf and 改后.pdf, so the
    // latest is at index 2.
    ASSERT_EQ(Prompts().FileChoices().size(), 3u);
    // The name proposed is the title's; the folder, named after the test
    // program, may hold a "_" of its own.
    const QString proposed = QFileInfo(ToQString(Prompts().FileChoices()[2].fileName)).fileName();
    EXPECT_EQ(proposed, QString::fromUtf8("仿真建模.pdf"));
}

TEST_F(PrintViewsTest, TheRuleDiagramFrameSetsUpItsPageFromItsToolBar)
{
    auto* view = dynamic_cast<CDraskelView*>(RuleDiagramView());
    auto* frame = dynamic_cast<CDraskelFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    // value(0) gives null for an empty toolbar, where indexing would be out of range.
    QAction* pageSetup = frame->GetToolBar()->actions().value(0);
    ASSERT_NE(pageSetup, nullptr);
    EXPECT_EQ(pageSetup->toolTip(), "页面设置");
    bool opened = false;
    WhenNextModalOpens<QDialog>([&opened](QDialog& dialog) {
        // The flag stays false both when no dialog opens and when one opens under another title.
        opened = dialog.windowTitle() == "页面设置";
        dialog.reject();
    });
    pageSetup->trigger();
    EXPECT_TRUE(opened);
}

} // namespace
