// Every configuration dialog of every module, reached as the user reaches
// it, marks the project exactly when it changed what the project stores
// (see DialogMarksFixture.h); the dialogs that store nothing are listed here
// with the reason, and every dialog class of the program is one or the other.

#include "tests/workbench/DialogMarksFixture.h"
#include "tests/workbench/EveryDialogClass.h"

#include "tests/support/qt/Screenshot.h"
#include "tests/workbench/diagram/shapes/DblClickKeys.h"

#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "plclink/EthernetCommAgent.h"
#include "plclink/EthernetManager.h"
#include "processdata/ControlType.h"
#include "workbench/EthernetDataAgent.h"
#include "workbench/SimuDataTagConfigDlg.h"
#include "workbench/diagram/PMDDeviceShape.h"

#include <map>
#include <set>
#include <string>

namespace {

// PlantValve gives this kit type to the process diagram and needs a CPMDDeviceShape back whose
// device has the property 阀门开度. Another kit type works here only if it yields both.
constexpr UINT kValveKitType = 1321;

// The dialogs that change nothing the project stores, each with the reason.
const std::map<std::string, const char*> kStoringNothing = {
    {"数据仪表", "the faceplate shows the value; its limits are typed in 数值, walked there"},
    {"PID面板", "the faceplate's entries are made in 数值 and Mode, walked there"},
    {"操作步骤导航", "shows the steps to the trainee"},
    {"物料选择", "a choice its caller takes"},
    {"参数选择", "a choice its caller takes"},
    {"反应方程式选择", "a choice its caller takes"},
    {"数据源选择", "a choice its caller takes"},
    {"设备", "a choice its caller takes"},
    {"数据项", "a choice its caller takes"},
    {"访问密码", "asks a password before a protected dialog"},
    {"变量数值详细设置", "fills a value field of its caller, which stores it only on its own 添加"},
    {"评分结果", "shows the grade of the run and exports it to a file"},
    {"ISE计算", "computes figures of the curve between two value lines"},
    {"故障设置", "sets the run's faults: neither the list nor the objects' fault indexes are in the project file"},
    {"新建实验", "makes a new project; the open one is closed first"},
    {"当前工程信息", "shows the project's name and folder"},
    {"数据监视", "shows the monitored values; its list is changed in 数据配置, walked there"},
    {"趋势", "a stand-alone trend window of the trend API, which no module of the project opens"},
    {"曲线", "a stand-alone trend window of the trend API, which no module of the project opens"},
    {"PID详细面板", "the detail faceplate's entries are made in 数值, walked there"},
    {"开关", "the faceplate's command is entered in Mode, walked there"},
    {"AlarmEnable", "the switch is entered in Mode, walked there"},
    {"登陆", "logs in to the experiment platform before any project opens"},
};

} // namespace

// The shape count sets the column, so successive shapes stand side by side. With two shapes in the
// model the box runs from x = 340 to 420; boxes are 80 wide and start 120 apart, which leaves gaps
// of 40. It reads m_diagrams[0], so CreateProjectWithEveryModule must have run first.
CFODrawShape* DialogMarksTest::PlaceOnProcessDiagram(UINT kitType)
{
    CFODataModel& model = *m_diagrams[0].view->GetCurrentModel();
    const int placed = model.GetShapeCount();
    CRect box(100 + 120 * placed, 120, 180 + 120 * placed, 200);
    return model.AddShapeByType(kitType, box);
}

// The command is reached through the mouse: DblClickKeysFor looks up the modifier keys that make a
// double-click on this shape give the action. A failed lookup is only recorded, and the
// double-click still follows.
void DialogMarksTest::DoubleClickForAction(CFODrawShape& shape, PMDDblClickAction action) const
{
    bool found = false;
    const Qt::KeyboardModifiers keys = DblClickKeysFor(&shape, action, &found);
    EXPECT_TRUE(found) << "no double-click gives that command";
    DoubleClick(*m_diagrams[0].view, shape, keys);
}

CSimuConnDevice& DialogMarksTest::PlantValve()
{
    // The valve is placed on the first call and reused afterwards, so cases that ask for it in one
    // test share a single device and its settings.
    if (m_plantValve == nullptr) {
        auto* shape = dynamic_cast<CPMDDeviceShape*>(PlaceOnProcessDiagram(kValveKitType));
        m_plantValve = shape != nullptr ? shape->GetDevice() : nullptr;
        EXPECT_NE(m_plantValve, nullptr);
        // PlantValveOpening calls back into PlantValve. m_plantValve has to be assigned before
        // this line, so that the inner call finds the valve and does not place another.
        PlantValveOpening().SetControlType(CONTROL_SIMULATED_DCS);
    }
    return *m_plantValve;
}

CSimuProperty& DialogMarksTest::PlantValveOpening()
{
    for (CSimuProperty* property : PlantValve().GetPropertySet()) {
        if (property->GetName() == "阀门开度")
            return *property;
    }
    // ADD_FAILURE records the failure without leaving the function, so some property must still be
    // returned as the reference.
    ADD_FAILURE() << "the valve has no opening";
    return *PlantValve().GetPropertySet().front();
}

// The configuration comes back by value. Changing the result leaves the agent as it was until
// SetPlcConfig hands it back.
CPlcLinkConfig DialogMarksTest::PlcConfig() const
{
    return Project()->GetPlcLink()->GetManager()->GetAgent()->GetConfig();
}

// The agent is given a whole configuration, not single fields. To alter one field, start from
// PlcConfig() and change that copy.
void DialogMarksTest::SetPlcConfig(const CPlcLinkConfig& config) const
{
    Project()->GetPlcLink()->GetManager()->GetAgent()->SetConfig(config);
}

void DialogMarksTest::ShowTheMarks(CDocument* document, const char* fileName) const
{
    const std::optional<QString> path = ScreenshotPath(fileName);
    // Without a path for the picture nothing is moved or raised, so an ordinary run keeps its
    // window layout.
    if (!path)
        return;
    // Cases that belong to no diagram pass null here; then only the main window is arranged.
    if (document != nullptr) {
        QWidget& window = *document->GetFirstView()->GetParentFrame()->GetWidget();
        window.showNormal();
        window.setGeometry(20, 20, 700, 420);
    }
    Frame()->move(40, 40);
    Frame()->raise();
    // qWait keeps the event loop running for half a second, so the moved windows and their new
    // titles can be painted before the screen is grabbed.
    QTest::qWait(500);
    EXPECT_TRUE(SaveScreenArea(*Frame(), Frame()->frameGeometry(), *path));
}

void DialogMarksTest::CreateProjectWithEveryModule(const char* name)
{
    NewProjectSettings settings = DcsSettings(name);
    for (const ProjectModule module : {ProjectModule::Modeler, ProjectModule::ControlLogic, ProjectModule::Trends,
                                       ProjectModule::Scoring, ProjectModule::PlcLink})
        settings.modules.Set(module);
    // In a helper a fatal assertion leaves only the helper. Walk therefore wraps this call in
    // ASSERT_NO_FATAL_FAILURE, which stops the walk as well.
    ASSERT_TRUE(m_app.CreateProject(settings));
    AddPage(1, 1);
    CDraskelDoc& rules = dynamic_cast<CDraskelDoc&>(*Project()->GetScoring()->GetActiveDoc());
    // The order matters: PlaceOnProcessDiagram and DoubleClickForAction take entry 0 as the
    // process diagram. A view of another type becomes a null entry here, whereas the reference
    // cast of the rules document above would throw.
    m_diagrams = {
        {"流程图", dynamic_cast<CFODrawView*>(Project()->GetModeler()->GetActiveDoc()->GetFirstView())},
        {"内控图", dynamic_cast<CFODrawView*>(Project()->GetControlLogic()->GetActiveDoc()->GetFirstView())},
        {"评分规则图", dynamic_cast<CFODrawView*>(rules.GetFirstView())},
        {"DCS画面", View(0)},
    };
}

// Places the object of a case once, then opens its dialog four times on it, so a change taken in
// the third round is still there in the fourth. The expected mark is worked out from the round's
// two flags and compared with the project, the titles and the diagram's document.
void DialogMarksTest::Walk(CaseMaker casesOfModule)
{
    ASSERT_NO_FATAL_FAILURE(CreateProjectWithEveryModule("对话框标记"));
    const std::vector<DialogCase> cases = (this->*casesOfModule)();
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const DialogCase& c = cases[index];
        SCOPED_TRACE(std::string(c.dialogClass) + " (case " + std::to_string(index) + ")");
        CDocument* diagram = c.place();
        // Work that placing the object has posted runs now, before the first save, so that it is
        // not mistaken for a mark made by the dialog.
        QCoreApplication::processEvents();
        // Taken unchanged last: a new shape's dialog shows choices (a unit)
        // the shape takes only with OK.
        for (const auto& [change, take] :
             {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}, std::pair{false, true}}) {
            SCOPED_TRACE(std::string(change ? "changed, " : "unchanged, ") + (take ? "taken" : "cancelled"));
            // Saving clears the marks of the round before. If it fails, the marks that follow
            // prove nothing, so the walk ends here.
            ASSERT_EQ(Project()->Save(), 1);
            const std::size_t messages = Prompts().Messages().size();
            if (c.markedWithinItsWindow)
                c.markedWithinItsWindow->reset();
            // The case gets a callback that arms the dialog's answer, and calls it on its own way
            // to the dialog. Arming has to come before the dialog opens, since a modal dialog does
            // not return until it is closed.
            c.open([&c, changed = change, taken = take] { c.arm(changed, taken); });
            QCoreApplication::processEvents();
            std::string shown;
            for (std::size_t m = messages; m < Prompts().Messages().size(); ++m)
                shown += std::string(" \"") + Prompts().Messages()[m].text.GetString() + "\"";
            // A change followed by cancel gives false, unless the dialog acts at once, when it
            // gives true. An unchanged round gives false even if taken with OK.
            const bool marked = change && (take || c.actsAtOnce);
            if (marked && c.screenshot != nullptr)
                ShowTheMarks(diagram, c.screenshot);
            if (c.markedWithinItsWindow) {
                // When nothing was recorded, value_or supplies the opposite of the expected value,
                // so a missing observation fails like a wrong one.
                EXPECT_EQ(c.markedWithinItsWindow->value_or(!marked), marked) << "while its window stayed open";
            }
            EXPECT_EQ(Project()->IsModified(), marked) << "messages:" << shown;
            EXPECT_EQ(TitleMarked(*Frame()), marked) << Frame()->windowTitle().toStdString();
            if (diagram != nullptr) {
                EXPECT_EQ(diagram->IsModified(), marked);
                if (CView* view = diagram->GetFirstView()) {
                    const QWidget& window = *view->GetParentFrame()->GetWidget();
                    EXPECT_EQ(TitleMarked(window), marked) << window.windowTitle().toStdString();
                }
            }
        }
    }
}

TEST_F(DialogMarksTest, EveryDialogClassIsWalkedOrStoresNothing)
{
    CreateProjectWithEveryModule("对话框一览");
    std::set<std::string> walked;
    // The cases are only built to read their class names; none is placed or opened.
    for (const CaseMaker casesOfModule : kModules)
        for (const DialogCase& c : (this->*casesOfModule)())
            walked.insert(c.dialogClass);
    const EveryDialogClass every(*Project(), Frame(), m_folder.path());
    std::set<std::string> named;
    for (const DialogClass& dialog : every.Classes()) {
        named.insert(dialog.name);
        // The two flags must differ: a class both walked and listed fails, and so does a class
        // that is neither.
        EXPECT_NE(walked.contains(dialog.name), kStoringNothing.contains(dialog.name))
            << dialog.name << ": walked " << walked.contains(dialog.name) << ", listed as storing nothing "
            << kStoringNothing.contains(dialog.name);
    }
    // The loop above starts from the listed classes, so it cannot notice a misspelt or outdated
    // name in the cases or in kStoringNothing. These two loops check from the other side.
    for (const std::string& name : walked)
        EXPECT_TRUE(named.contains(name)) << name << " is walked but no dialog class of that name is listed";
    for (const auto& [name, reason] : kStoringNothing)
        EXPECT_TRUE(named.contains(name)) << name << " (" << reason << ") is no dialog class listed";
}

// Each of these tests gets a fresh fixture and project. The class check above takes its case
// makers from kModules, so a new maker needs an entry there as well as a walk here.
TEST_F(DialogMarksTest, ADCSConfigurationDialogMarksTheProjectAndItsPage) { Walk(&DialogMarksTest::DcsCases); }
TEST_F(DialogMarksTest, AControlLogicBlockDialogMarksTheProjectAndItsDiagram) { Walk(&DialogMarksTest::ControlLogicCases); }
TEST_F(DialogMarksTest, AScoringDialogMarksTheProject) { Walk(&DialogMarksTest::ScoringCases); }
TEST_F(DialogMarksTest, AnEngineDialogMarksTheProject) { Walk(&DialogMarksTest::EngineCases); }
TEST_F(DialogMarksTest, AProcessDiagramDialogMarksTheProjectAndItsDiagram) { Walk(&DialogMarksTest::ProcessDiagramCases); }
TEST_F(DialogMarksTest, ATrendDialogMarksTheProject) { Walk(&DialogMarksTest::TrendCases); }
TEST_F(DialogMarksTest, APlcLinkDialogMarksTheProject) { Walk(&DialogMarksTest::PlcLinkCases); }
TEST_F(DialogMarksTest, AWorkbenchDialogMarksTheProject) { Walk(&DialogMarksTest::WorkbenchCases); }

// Taking the records around a dialog writes the page's record: the page
// being designed stays in design mode, its edit before the dialog marked.
TEST_F(DialogMarksTest, APageBeingDesignedStaysInDesignModeAndMarkedThroughItsDialogs)
{
    CreateProjectWithEveryModule("设计中");
    CFODrawShape* label = Label(*Page(0)->GetModel(), CRect(300, 300, 380, 330), "标签");
    // The label went in without a mark, and this save gives a clean start, so the mark asserted
    // after the drag comes from the drag.
    ASSERT_EQ(Project()->Save(), 1);
    DragLabel(*View(0), *label);
    ASSERT_TRUE(View(0)->GetCurrentModel()->IsDesignMode());
    ASSERT_TRUE(Page(0)->IsModified());
    // Nothing is saved between the rounds: the mark left by the drag has to outlast a cancelled
    // dialog and then an accepted one.
    for (const bool take : {false, true}) {
        SCOPED_TRACE(take ? "taken" : "cancelled");
        Arm<CSimuDataTagConfigDlg>([](CSimuDataTagConfigDlg&) {})(false, take);
        EXPECT_TRUE(Frame()->OnCommand(ID_DATA_POINTS));
        QCoreApplication::processEvents();
        EXPECT_TRUE(View(0)->GetCurrentModel()->IsDesignMode());
        EXPECT_TRUE(Page(0)->IsModified());
        EXPECT_TRUE(TitleMarked(*PageFrame(0)->GetWidget())) << PageFrame(0)->GetWidget()->windowTitle().toStdString();
        EXPECT_TRUE(TitleMarked(*Frame()));
    }
}

// A page's edit state is no change of the project: switched through
// 编辑状态切换 either way it marks nothing, and saving keeps it.
TEST_F(DialogMarksTest, APagesEditStateMarksNothingAndSavingKeepsIt)
{
    CreateProjectWithEveryModule("编辑状态");
    // The command is the page's, given in its window.
    PageFrame(0)->ActivateFrame();
    QCoreApplication::processEvents();
    CFODataModel& page = *View(0)->GetCurrentModel();
    ASSERT_TRUE(page.IsDesignMode()) << "a new page is being designed";
    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_TRUE(page.IsDesignMode()) << "saved";
    // The page starts in design mode, so 0 leaves it, 1 returns to it and 0 leaves it again; both
    // directions are really switched.
    for (const int choice : {0, 1, 0}) {
        SCOPED_TRACE(choice == 1 ? "可编辑" : "不可编辑");
        // The answer is registered before OnSwitchEditState, because the modal dialog runs inside
        // that call.
        WhenNextModalOpens<CSetModeValueDlg>([choice](CSetModeValueDlg& state) {
            (choice == 1 ? state.SecondOption() : state.FirstOption()).setChecked(true);
            state.accept();
        });
        View(0)->OnSwitchEditState();
        QCoreApplication::processEvents();
        EXPECT_EQ(page.IsDesignMode(), choice == 1);
        EXPECT_FALSE(Project()->IsModified());
        EXPECT_FALSE(TitleMarked(*Frame())) << Frame()->windowTitle().toStdString();
        EXPECT_FALSE(TitleMarked(*PageFrame(0)->GetWidget())) << PageFrame(0)->GetWidget()->windowTitle().toStdString();
    }
    // The loop ended with the page not editable. It is switched back here, so that the last save
    // is checked with design mode on.
    WhenNextModalOpens<CSetModeValueDlg>([](CSetModeValueDlg& state) {
        state.SecondOption().setChecked(true);
        state.accept();
    });
    View(0)->OnSwitchEditState();
    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_TRUE(page.IsDesignMode()) << "saved while being designed";
}


