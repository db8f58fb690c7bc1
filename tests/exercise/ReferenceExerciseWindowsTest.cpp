// The reference exercise's windows as a trainee meets them during a run: a
// controller's faceplate stays over the DCS pages while the console switches
// them, a page's alarm record list, and the control logic and the process
// diagram each printed on one page. With
// VELMORA_SCREENSHOTS set they are saved for docs/screenshots (the
// faceplate with its caption when run under an X server with a window
// manager).

#include "tests/workbench/NextModalDialog.h"
#include "tests/exercise/RunningExerciseTest.h"
#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"
#include "tests/support/qt/Screenshot.h"

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLCtrlFaceplate.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/CtrlFacerView.h"
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSPageKey.h"
#include "dcs/HaldrinState.h"
#include "dcs/StepGuideManager.h"
#include "dcs/ui/GuideDlg.h"
#include "dcs/ui/DCSAlarmRecordDlg.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/TextImgButton.h"
#include "dcs/ui/ViewSwitchConsole.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PrintCommandIds.h"
#include "scoring/OperationRule.h"
#include "scoring/ScoringState.h"
#include "workbench/CommandIds.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPoint>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QWindow>

#include <optional>

namespace {

// A value to reach and its band as a step names them: "25%±10%", the
// band's two sides the same.
CString Target(double value, double upper, double lower)
{
    EXPECT_DOUBLE_EQ(upper, lower);
    CString text;
    text.Format("%.0f%%±%.0f%%", value, upper);
    return text;
}

class ReferenceExerciseWindowsTest : public RunningExerciseTest {
protected:

    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
            Frame()->OnTimer(kRunTimerId);
        QApplication::processEvents();
    }
    CSLPIDCtrlModule* Loop(const char* tag) const
    {
        for (CSLBaseModule* block : Project()->GetControlLogic()->GetSolver()->GetCalcOrder()) {
            auto* pid = dynamic_cast<CSLPIDCtrlModule*>(block);
            if (pid != nullptr && pid->GetTag() == tag)
                return pid;
        }
        return nullptr;
    }
    static CSimuDCSDoc* Page(int key) { return CHaldrin::GetDCSDocumentManager()->FindPage(key); }
    // The window the menu command brings up, or null.
    QMdiSubWindow* OpenWindow(UINT command)
    {
        EXPECT_TRUE(Frame()->OnCommand(command));
        return Frame()->GetMdiArea()->activeSubWindow();
    }
    // Shows the diagram of the window at the zoom.
    static void Zoom(QMdiSubWindow& window, int percent)
    {
        for (QWidget* child : window.findChildren<QWidget*>()) {
            if (auto* view = dynamic_cast<CFODrawView*>(child))
                return view->SetZoomScale(percent);
        }
        ADD_FAILURE() << "no diagram in " << window.windowTitle().toStdString();
    }
    // The pages the print preview of the active window shows.
    int PreviewPages()
    {
        int pages = 0;
        WhenNextModalOpens<QPrintPreviewDialog>([&pages](QPrintPreviewDialog& dialog) {
            QTest::qWait(50);
            pages = dialog.findChild<QPrintPreviewWidget*>()->pageCount();
            dialog.reject();
        });
        Frame()->UpdateCommandUI();
        Frame()->FindCommandAction(ID_FILE_PRINT_PREVIEW)->trigger();
        return pages;
    }
};

TEST_F(ReferenceExerciseWindowsTest, AFaceplateStaysOverTheDCSPagesWhileTheConsoleSwitchesThem)
{
    Ticks(30);
    CSLPIDCtrlModule* loop = Loop("LIC201");
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(loop->CreateCtrlFacer());
    auto* faceplate = dynamic_cast<CCtrlFacerView*>(loop->GetFaceplate());
    ASSERT_NE(faceplate, nullptr);
    QWidget* window = faceplate->GetParentFrame()->GetWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    ASSERT_TRUE(Frame()->OnCommand(ID_DCS_CONFIG));
    const int first = DCSPageKey(0, 0);
    ASSERT_NE(Page(first), nullptr);
    QMdiArea& area = *Frame()->GetMdiArea();
    for (const int page : {1, 2, 0}) {
        SCOPED_TRACE(page);
        CViewSwitchConsole* console = CHaldrin::GetDCSDocumentManager()->FindPage(
                                          CHaldrinState::GetActiveFormViewId())->GetConsole();
        QTest::mouseClick(&console->PageButton(page), Qt::LeftButton);
        Ticks(1);
        EXPECT_EQ(CHaldrinState::GetActiveFormViewId(), DCSPageKey(0, page));
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->windowHandle()->transientParent(), Frame()->windowHandle());
        EXPECT_FALSE(area.subWindowList().contains(window));
    }
    window->move(Frame()->mapToGlobal(QPoint(Frame()->width() - window->width() - 160, 260)));
    Ticks(2);
    EXPECT_EQ(faceplate->SPEdit().text(), QString::number(loop->GetSP(), 'f', 3));
    EXPECT_TRUE(SaveScreenAreaWhenAsked(*Frame(), "pid-faceplate.png"));
}

TEST_F(ReferenceExerciseWindowsTest, TheControlLogicAndTheProcessDiagramEachPrintOnOnePage)
{
    Frame()->resize(1600, 1000);
    Ticks(30);
    QMdiSubWindow* logic = OpenWindow(ID_CONTROL_LOGIC_CONFIG);
    ASSERT_NE(logic, nullptr);
    logic->showMaximized();
    Zoom(*logic, 70);
    Ticks(1);
    EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), "reference-exercise-control-logic.png"));
    EXPECT_EQ(PreviewPages(), 1);

    QMdiSubWindow* diagram = OpenWindow(ID_MODELER_CONFIG);
    QMdiSubWindow* page = OpenWindow(ID_DCS_CONFIG);
    ASSERT_TRUE(diagram != nullptr && page != nullptr && diagram != page);
    // The diagram beside the DCS page, as an instructor lays them out.
    QMdiArea& area = *Frame()->GetMdiArea();
    for (QMdiSubWindow* window : {diagram, page})
        window->showNormal();
    const int split = area.width() * 5 / 8;
    diagram->setGeometry(0, 0, split, area.height());
    page->setGeometry(split, 0, area.width() - split, area.height());
    area.setActiveSubWindow(diagram);
    Zoom(*diagram, 50);
    Ticks(1);
    EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), "reference-exercise.png"));
    EXPECT_EQ(PreviewPages(), 1);
}

TEST_F(ReferenceExerciseWindowsTest, APagesAlarmRecordListShowsItsPendingRecordsUnderChineseHeadings)
{
    // Two instruments of the first page whose high limits the value passes.
    const int key = DCSPageKey(0, 0);
    int raised = 0;
    for (CFODrawShape* shape : Page(key)->GetModel()->GetFormObjects()) {
        auto* instrument = dynamic_cast<CDataInstrumentShape*>(shape);
        if (instrument == nullptr || raised == 2)
            continue;
        instrument->m_dHighLimit = instrument->m_dBarLow;
        instrument->m_dHighHighLimit = raised == 0 ? instrument->m_dBarLow : instrument->m_dBarHigh;
        ++raised;
    }
    ASSERT_EQ(raised, 2);
    ASSERT_TRUE(Frame()->OnCommand(ID_DCS_CONFIG));
    Ticks(5);
    ASSERT_GE(CHaldrinState::GetAlarmRecordManager()->GetPageRecords(key).size(), 2u);

    WhenNextModalOpens<CDCSAlarmRecordDlg>([](CDCSAlarmRecordDlg& list) {
        list.resize(760, 420);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_EQ(list.Grid().model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("序号"));
        EXPECT_GE(list.GetPendingCount(), 2);
        EXPECT_TRUE(SaveScreenshotWhenAsked(list, "dcs-alarm-records.png"));
        list.reject();
    });
    QTest::mouseClick(&Page(key)->GetConsole()->RecordsButton(), Qt::LeftButton);
}

// An alarm of an instrument on another page than the first is filed under
// that page: its own console's record list shows it, named with the page,
// and the first page's list stays empty.
TEST_F(ReferenceExerciseWindowsTest, AnAlarmOnAnotherPageIsListedByThatPagesConsole)
{
    int key = -1;
    CDataInstrumentShape* level = nullptr;
    for (int page = 0; page < kDCSPageCount && level == nullptr; ++page) {
        for (CFODrawShape* shape : Page(page) ? Page(page)->GetModel()->GetFormObjects() : CFODrawShapeList{}) {
            auto* instrument = dynamic_cast<CDataInstrumentShape*>(shape);
            if (instrument != nullptr && instrument->m_strTag == "LI202") {
                key = page;
                level = instrument;
            }
        }
    }
    ASSERT_NE(level, nullptr);
    ASSERT_NE(key, DCSPageKey(0, 0));
    level->m_dHighLimit = level->m_dBarLow;
    level->m_dHighHighLimit = level->m_dBarLow;
    CHaldrinState::SetActiveSectionNumber(key / 10);
    CHaldrinState::SetActiveDocNumber(key % 10);
    CHaldrin::GetDCSDocumentManager()->ShowPage(key);
    ASSERT_TRUE(Frame()->OnCommand(ID_DCS_CONFIG));
    Ticks(1);
    CDCSAlarmReacordManager& store = *CHaldrinState::GetAlarmRecordManager();
    EXPECT_TRUE(store.GetPageRecords(DCSPageKey(0, 0)).empty());
    ASSERT_EQ(store.GetPageRecords(key).size(), 2u);

    WhenNextModalOpens<CDCSAlarmRecordDlg>([key](CDCSAlarmRecordDlg& list) {
        list.resize(920, 300);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_EQ(list.GetPendingCount(), 2);
        EXPECT_TRUE(SaveScreenshotWhenAsked(list, "dcs-alarm-records-own-page.png"));
        list.reject();
    });
    QTest::mouseClick(&Page(key)->GetConsole()->RecordsButton(), Qt::LeftButton);
}

// Every page's console guides the trainee through the exercise's steps, in
// the order the operation progress list shows them, each naming what it
// asks with the value to reach and the band around it, as it is graded.
TEST_F(ReferenceExerciseWindowsTest, EveryPagesStepGuideListsTheExercisesSteps)
{
    const std::vector<COperationRule*>& steps = Scoring().scorePhases.at(0).operationRules;
    ASSERT_EQ(steps.size(), 3u);
    ASSERT_TRUE(Frame()->OnCommand(ID_DCS_CONFIG));
    Ticks(1);
    for (int key = 0; key < kDCSPageCount; ++key) {
        if (Page(key) == nullptr)
            continue;
        SCOPED_TRACE(key);
        const StepGuideList& guide = *CHaldrinState::GetStepGuideManager()->GetStepList(key);
        ASSERT_EQ(guide.size(), steps.size());
        int number = 0;
        for (const auto& [n, step] : guide) {
            const COperationRule& rule = *steps[static_cast<std::size_t>(number)];
            EXPECT_EQ(step.m_nNumber, ++number);
            EXPECT_EQ(step.m_strText, rule.text);
            std::vector<CString> targets;
            for (const OperationAction& action : rule.actions) {
                ASSERT_TRUE(action.valueGiven);
                targets.push_back(action.object.Left(action.object.Find('-')));
                targets.push_back(Target(action.value, action.upperDeviation, action.lowerDeviation));
            }
            for (const OperationCondition& requirement : rule.requirements) {
                targets.push_back(requirement.variable);
                targets.push_back(
                    Target(requirement.value, requirement.upperDeviation, requirement.lowerDeviation));
            }
            EXPECT_FALSE(targets.empty());
            for (const CString& target : targets)
                EXPECT_GE(step.m_strText.Find(target), 0) << step.m_strText.GetString() << " names " << target.GetString();
        }
    }

    // The steps done and the plant settled, the page shows no alarm.
    DoTheStepActions(*Project());
    Ticks(300);
    EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), "dcs-page-settled.png"));
    CViewSwitchConsole& console = *Page(CHaldrinState::GetActiveFormViewId())->GetConsole();
    QTest::mouseClick(&console.StepGuideButton(), Qt::LeftButton);
    CGuideDlg* shown = console.GetGuideDlg();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    EXPECT_EQ(shown->Grid().GetRows(), static_cast<int>(steps.size()) + 1);
    EXPECT_EQ(shown->Grid().GetTextMatrix(2, 1), steps[1]->text);
    // Named where windows are listed, every step's text whole in its
    // column and every column within the window.
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("操作步骤导航"));
    for (int row = 1; row < shown->Grid().GetRows(); ++row) {
        const QModelIndex cell = shown->Grid().GridModel().CellIndex(row, 1);
        EXPECT_LE(shown->Grid().sizeHintForIndex(cell).width(), shown->Grid().columnWidth(1))
            << "step " << row << " cut: " << shown->Grid().GetTextMatrix(row, 1).GetString();
    }
    EXPECT_LE(shown->Grid().horizontalHeader()->length(), shown->Grid().viewport()->width());
    // As the user sees it: beside the page's console that opened it (the
    // window has no frame; its name shows where windows are listed).
    if (const std::optional<QString> path = ScreenshotPath("dcs-step-guide.png")) {
        const QRect consoleArea(console.mapToGlobal(QPoint(0, 0)), console.size());
        EXPECT_TRUE(SaveScreenArea(*shown, consoleArea.united(shown->frameGeometry()), *path));
    }
}

// Opened from the command line, the exercise, whose DCS page comes up
// maximised, is named in the title bar as after 工程/打开工程.
TEST(ReferenceExerciseStartTest, TheTitleNamesTheExerciseOpenedFromTheCommandLine)
{
    CVelmoraApp app({"velmora", ToQString(ReferenceExerciseFile())});
    LogInWithoutPlatform(app);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.GetMainFrame()));
    QCoreApplication::processEvents();
    const QString title = app.GetMainFrame()->windowTitle();
    EXPECT_TRUE(title.startsWith(QStringLiteral("reference-exercise - Velmora - ["))) << title.toStdString();
}

} // namespace
