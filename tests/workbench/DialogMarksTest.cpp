// Whatever a dialog changes in the project marks it as an edit on a canvas
// does: taken with OK, a change shows " *" on the main window (and on the
// window of the diagram it changed), so closing asks and Ctrl+S saves it;
// cancelled, or left without a change, the dialog marks nothing.

#include "tests/workbench/EveryDiagramFixture.h"

#include "controllogic/ui/SLPIDCtrlConfgDlg.h"
#include "dcs/ui/DataInstrumentConfgDlg.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/DataSourceConfgDlg.h"
#include "dcs/ui/LevelInstrumentConfgDlg.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/PIDControllerConfgDlg.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/UINameSettingDlg.h"
#include "engine/dialogs/SimuMaterialBankConfgDlg.h"
#include "platform/grid/DataGrid.h"
#include "tests/support/qt/Screenshot.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/DataMonitorDlg.h"
#include "workbench/DataMonitorSelectDlg.h"
#include "workbench/SimuDataTagConfigDlg.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One dialog as the user reaches it: what it edits is placed in the project
// first, then the dialog opens as a user opens it, over that window.
struct DialogCase {
    const char* name;
    // Places what the dialog edits; the diagram a change shows in, or null
    // where only the project is marked.
    std::function<CFODoc*()> place;
    // Opens the dialog as the user does, calling arm just before the
    // dialog is asked for.
    std::function<void(const std::function<void()>& arm)> open;
    // Arms the handler of the dialog the next open shows: it changes one
    // field (or none) and takes or cancels.
    std::function<void(bool change, bool take)> arm;
};

template <typename Dialog>
std::function<void(bool, bool)> Arm(std::function<void(Dialog&)> change)
{
    return [change](bool changed, bool take) {
        WhenNextModalOpens<Dialog>([change, changed, take](Dialog& dialog) {
            if (changed)
                change(dialog);
            if (take)
                dialog.accept();
            else
                dialog.reject();
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog.done(QDialog::Rejected);
            }
        });
    };
}

class DialogMarksTest : public EveryDiagramTest {
protected:
    // A shape of the kit type on DCS page 1.1, its config opened by a
    // double-click with Ctrl held.
    template <typename Shape>
    Shape* PlaceOnPage(UINT type)
    {
        CRect box(100, 100, 180, 180);
        return dynamic_cast<Shape*>(Page(0)->GetModel()->AddShapeByType(type, box));
    }
    static void ConfigureOnPage(const CFODrawShape* shape)
    {
        const CPoint middle = shape->GetSnapRect().CenterPoint();
        QTest::mouseDClick(View(0)->GetCanvasViewport(), Qt::LeftButton, Qt::ControlModifier,
                           ToQPoint(View(0)->FOLPtoDP(middle)));
    }

    static bool TitleMarked(const QWidget& window) { return window.windowTitle().contains(QStringLiteral(" *")); }

    // The main window and its page's window, both titled with the mark, as
    // the screen shows them (title bars included under a window manager).
    void ShowTheMarks() const
    {
        if (const std::optional<QString> path = ScreenshotPath("dcs-dialog-marks.png")) {
            // The page in a window of its own inside the main window.
            PageFrame(0)->GetWidget()->showNormal();
            PageFrame(0)->GetWidget()->setGeometry(20, 20, 700, 420);
            Frame()->move(40, 40);
            Frame()->raise();
            QTest::qWait(500);
            EXPECT_TRUE(SaveScreenArea(*Frame(), Frame()->frameGeometry(), *path));
        }
    }
};

TEST_F(DialogMarksTest, ADialogsChangeMarksTheProjectAndItsWindowAndACancelOrNoChangeMarksNothing)
{
    const std::vector<Diagram> diagrams = CreateProjectWithEveryDiagram("对话框标记");
    CFODrawView& controlLogic = *diagrams[1].view;
    CFODrawShape* shape = nullptr;
    const auto pageShape = [&]<typename Shape>(UINT type) {
        shape = PlaceOnPage<Shape>(type);
        return Page(0);
    };

    const std::vector<DialogCase> cases = {
        {"数据仪表配置", [&] { return pageShape.operator()<CDataInstrumentShape>(kDCSDataInstrumentType); },
         [&](const auto& arm) {
             arm();
             ConfigureOnPage(shape);
         },
         Arm<CDataInstrumentConfgDlg>([](CDataInstrumentConfgDlg& d) { d.TagEdit().setText(QStringLiteral("PI")); })},
        {"柱状仪表配置", [&] { return pageShape.operator()<CLevelInstrumentShape>(kDCSLevelInstrumentType); },
         [&](const auto& arm) {
             arm();
             ConfigureOnPage(shape);
         },
         Arm<CLevelInstrumentConfgDlg>([](CLevelInstrumentConfgDlg& d) { d.MaximumEdit().setText(QStringLiteral("150")); })},
        {"位号设置", [&] { return pageShape.operator()<CPIDControllerShape>(kDCSPIDControllerType); },
         [&](const auto& arm) {
             arm();
             ConfigureOnPage(shape);
         },
         Arm<CPIDControllerConfgDlg>([](CPIDControllerConfgDlg& d) {
             d.TagEdit().setText(QStringLiteral("FIC101"));
             d.FillUnitList();
         })},
        {"数据源", [&] { return pageShape.operator()<COperationShape>(kDCSOperationType); },
         [&](const auto& arm) {
             arm();
             ConfigureOnPage(shape);
         },
         Arm<CDataSourceConfgDlg>([](CDataSourceConfgDlg& d) { d.CaptionEdit().setText(QStringLiteral("FV101")); })},
        {"当前画面名称设置", [] { return nullptr; },
         [&](const auto& arm) { ChooseFromPageMenu(0, "修改画面名称", arm); },
         Arm<CUINameSettingDlg>([](CUINameSettingDlg& d) { d.NameEdit().setText(QStringLiteral("回流罐")); })},
        {"PID控制器配置",
         [&] {
             CRect box(200, 200, 260, 260);
             shape = controlLogic.GetCurrentModel()->AddShapeByType(901, box);
             return dynamic_cast<CFODoc*>(controlLogic.GetDocument());
         },
         [&](const auto& arm) {
             controlLogic.GetParentFrame()->ActivateFrame();
             arm();
             const CPoint middle = shape->GetSnapRect().CenterPoint();
             QTest::mouseDClick(controlLogic.GetCanvasViewport(), Qt::LeftButton, {},
                                ToQPoint(controlLogic.FOLPtoDP(middle)));
         },
         Arm<CSLPIDCtrlConfgDlg>([](CSLPIDCtrlConfgDlg& d) { d.Edit(4030).setText(QStringLiteral("FIC101")); })},
        {"物性库", [] { return nullptr; }, [&](const auto& arm) {
             arm();
             EXPECT_TRUE(Frame()->OnCommand(ID_MATERIAL_BANK));
         },
         Arm<CSimuMaterialBankConfgDlg>([](CSimuMaterialBankConfgDlg& d) {
             d.Grid().SetTextMatrix(1, CSimuMaterialBankConfgDlg::kName, "改名");
         })},
        // Nested: the list's own dialog changes the monitor's list, the
        // monitor then takes it.
        {"数据配置",
         [&] {
             Project()->GetDataMonitor()->SetRecords({{11, "LI101", "", "", 0.0, 100.0}});
             return nullptr;
         },
         [&](const auto& arm) {
             WhenNextModalOpens<CDataMonitorDlg>([arm](CDataMonitorDlg& monitor) {
                 arm();
                 monitor.ConfigureButton().click();
                 monitor.CloseButton().click();
             });
             EXPECT_TRUE(Frame()->OnCommand(ID_DATA_MONITOR));
         },
         Arm<CDataMonitorSelectDlg>([this](CDataMonitorSelectDlg& d) {
             d.Grid().SetRow(1);
             Prompts().Answer(IDYES);
             d.DeleteButton().click();
         })},
    };

    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFODoc* diagram = c.place();
        QCoreApplication::processEvents();
        // Taken unchanged last: a new shape's dialog shows choices (a unit)
        // the shape takes only with OK.
        for (const auto& [change, take] :
             {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}, std::pair{false, true}}) {
            SCOPED_TRACE(std::string(change ? "changed, " : "unchanged, ") + (take ? "taken" : "cancelled"));
            ASSERT_EQ(Project()->Save(), 1);
            c.open([&c, change, take] { c.arm(change, take); });
            QCoreApplication::processEvents();
            const bool marked = change && take;
            if (marked && c.name == std::string("数据仪表配置"))
                ShowTheMarks();
            EXPECT_EQ(Project()->IsModified(), marked);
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

// Taking the records around a dialog writes the page's record: the page
// being designed stays in design mode, its edit before the dialog marked.
TEST_F(DialogMarksTest, APageBeingDesignedStaysInDesignModeAndMarkedThroughADialog)
{
    CreateProjectWithEveryDiagram("设计中");
    CFODrawShape* label = Label(*Page(0)->GetModel(), CRect(300, 300, 380, 330), "标签");
    ASSERT_EQ(Project()->Save(), 1);
    DragLabel(*View(0), *label);
    ASSERT_TRUE(View(0)->GetCurrentModel()->IsDesignMode());
    ASSERT_TRUE(Page(0)->IsModified());
    for (const bool take : {false, true}) {
        SCOPED_TRACE(take ? "taken" : "cancelled");
        Arm<CSimuDataTagConfigDlg>([](CSimuDataTagConfigDlg&) {})(false, take);
        EXPECT_TRUE(Frame()->OnCommand(ID_DATA_POINTS));
        QCoreApplication::processEvents();
        EXPECT_TRUE(View(0)->GetCurrentModel()->IsDesignMode());
        EXPECT_TRUE(Page(0)->IsModified());
        const QWidget& page = *PageFrame(0)->GetWidget();
        EXPECT_TRUE(TitleMarked(page)) << page.windowTitle().toStdString();
        EXPECT_TRUE(TitleMarked(*Frame())) << Frame()->windowTitle().toStdString();
    }
}

} // namespace
