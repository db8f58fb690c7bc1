// The dialogs of the control logic, the scoring rules, the trends, the PLC
// link and the workbench's own, opened as the user opens them: a block's or
// a rule shape's by a double-click on its diagram, the rest from the menus
// and from the dialogs that hold them.

#include "tests/workbench/DialogMarksFixture.h"
#include "tests/workbench/PickDataItem.h"

#include "tests/support/qt/UserInput.h"

#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/ui/SLBasicPropConPage.h"
#include "controllogic/ui/SLComputingShapes.h"
#include "controllogic/ui/SLPIDCtrlConfgDlg.h"
#include "controllogic/ui/SLPIDCtrlShape.h"
#include "controllogic/ui/SLPlugInConfgDlg.h"
#include "controllogic/ui/SLPlugInPortShape.h"
#include "controllogic/ui/SLPlugOutConfgDlg.h"
#include "controllogic/ui/SLPlugOutPortShape.h"
#include "controllogic/ui/SLPlugOutPortToDCSShape.h"
#include "controllogic/ui/SLPlugOutToDCSConfgDlg.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/ui/PIDControllerShape.h"
#include "engine/dialogs/SimuDataItemSelectDlg.h"
#include "platform/diagramkit/FOPageSetupDialog.h"
#include "platform/grid/DataGrid.h"
#include "platform/propertygrid/PropertySheet.h"
#include "plclink/PlcLinkConfig.h"
#include "plclink/ui/IECommConfigDlg.h"
#include "plclink/ui/TagInfoDlg.h"
#include "plclink/ui/TagListConfgDlg.h"
#include "scoring/AccumulativeRule.h"
#include "scoring/OperationNormalRule.h"
#include "scoring/QualityRule.h"
#include "scoring/SafetyRule.h"
#include "scoring/ScoringState.h"
#include "scoring/ui/AccumulativeSetDlg.h"
#include "scoring/ui/ActionConfigDlg.h"
#include "scoring/ui/AdapterConfigDlg.h"
#include "scoring/ui/ConditionConfigDlg.h"
#include "scoring/ui/DraskelConfgDlg.h"
#include "scoring/ui/OpeartionRuleSetDlg.h"
#include "scoring/ui/OperationStepShapes.h"
#include "scoring/ui/QuaRuleSettingDlg.h"
#include "scoring/ui/RuleDiagramTypes.h"
#include "scoring/ui/SafetyRuleSetDlg.h"
#include "scoring/ui/StepItemList.h"
#include "scoring/ui/TargetConfigDlg.h"
#include "trend/ui/AxisPropertyPage.h"
#include "trend/ui/GraphAddNewDlg.h"
#include "trend/ui/GraphComboBox.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/GraphicsPropertyPage.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"
#include "workbench/FaultSetDlg.h"
#include "workbench/SimuDataTagConfigDlg.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/DataMonitorDlg.h"
#include "workbench/DataMonitorSelectDlg.h"

#include <QListWidget>
#include <QTabBar>
#include <QToolBar>

namespace {

// The page of that class among the sheet's, made active.
template <typename Page>
Page* ActivePageOf(CPropertySheet& sheet)
{
    // The page is found by its class rather than by its index, so a sheet may reorder its pages.
    // Clicking the middle of its tab brings the page up the way a user would, before the caller
    // types into its fields.
    for (int index = 0; index < sheet.GetPageCount(); ++index) {
        if (auto* page = dynamic_cast<Page*>(sheet.GetPage(index))) {
            QTabBar& tabs = sheet.TabBar();
            QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
            return page;
        }
    }
    // A missing page is recorded as a test failure and null is returned, so callers check the
    // pointer before they use the page. Without that check the run would crash instead of
    // reporting.
    ADD_FAILURE() << "no such page";
    return nullptr;
}

// The first line of a step's list deleted.
void DeleteTheFirstLine(CStepItemList& list)
{
    // Qt keeps the current row and the selection as separate states, so both are set before the
    // button is clicked. The list must hold at least one line, since item(0) is null on an empty
    // one; placeStep gives the step one condition, one action and one requirement for this.
    list.List().setCurrentRow(0);
    list.List().item(0)->setSelected(true);
    list.DeleteButton().click();
}

} // namespace

// The cases share two steps: place adds a block to the diagram and remembers it, and open
// double-clicks the block remembered last. Cases that need more, such as a valve or two
// faceplates, prepare it before they call place.
std::vector<DialogCase> DialogMarksTest::ControlLogicCases()
{
    CFODrawView& diagram = *ControlLogicView();
    // The cases run after this function has returned, so the pointer to the placed block lives in
    // shared storage that the lambdas hold together. It is null until a case's place runs, which
    // is why open reads it only when called.
    const auto block = std::make_shared<CFODrawShape*>(nullptr);
    const auto place = [&diagram, block](UINT type) {
        // The shape count sets the column, so blocks stand side by side and a double-click in the
        // middle of one misses its neighbours. With 3 shapes already there the box runs from x =
        // 340 to 400, leaving 40 units before the next one at 440.
        const int placed = diagram.GetCurrentModel()->GetShapeCount();
        CRect box(40 + 100 * placed, 200, 100 + 100 * placed, 260);
        *block = diagram.GetCurrentModel()->AddShapeByType(type, box);
        return diagram.GetDocument();
    };
    const auto open = [&diagram, block](const std::function<void()>& arm) {
        // The handler has to be waiting before the double-click: the modal dialog runs its own
        // event loop inside that call, so code after it would run only once the dialog had ended.
        arm();
        DoubleClick(diagram, **block);
    };
    return {
        // First, before the DCS faceplates the cases below place: the
        // command shows the diagram's window, which re-derives their state.
        {"页面设置", [&diagram] { return diagram.GetDocument(); },
         [this](const auto& arm) {
             arm();
             EXPECT_TRUE(Frame()->OnCommand(ID_CONTROL_LOGIC_PAGE_SETUP));
         },
         Arm<CFOPageSetupDialog>([](CFOPageSetupDialog& d) { TypeInto(d.MarginField(), QStringLiteral("40")); })},
        {"数据采集点配置",
         [this, place] {
             // The valve comes first, because the handler below picks its opening as the data item
             // and the picker can offer only what the project already holds.
             PlantValve();
             return place(CSLPlugInPortShape::kKitType);
         },
         open,
         Arm<CSLPlugInConfgDlg>([this](CSLPlugInConfgDlg& d) {
             // Two dialogs are nested here. The picker opens from within the click on the browse
             // button, so its handler is armed before the click; once the picker has ended,
             // control returns here and Arm ends the outer dialog.
             CSimuProperty& opening = PlantValveOpening();
             WhenNextModalOpens<CSimuDataItemSelectDlg>([&opening](CSimuDataItemSelectDlg& picker) { PickDataItem(picker, &opening); });
             d.BrowseButton().click();
         })},
        {"数据输出点配置", [place] { return place(CSLPlugOutPortShape::kKitType); }, open,
         Arm<CSLPlugOutConfgDlg>([](CSLPlugOutConfgDlg& d) { d.IncrementButton().click(); })},
        // Bound to one of two faceplates on the DCS page, then to the other.
        {"PID控制输出点",
         [this, place, block] {
             for (const char* tag : {"LIC101", "LIC102"}) {
                 PIDModuleParameters& record = PlaceOnPage<CPIDControllerShape>(kDCSPIDControllerType)->GetParameters();
                 // The old tag is copied before the record is changed, because the parameter
                 // center is given the former name together with the record that already carries
                 // the new one.
                 const CString old = record.Tag;
                 record.Tag = tag;
                 GetModuleParameterCenter()->UpdateModuleParameterWithDCSName(old, &record);
             }
             // As a retag in 位号设置 does: faceplates no block names show unbound.
             Project()->GetControlLogic()->ShowControllersOnDCS();
             CDocument* diagram = place(CSLPlugOutPortToDCSShape::kKitType);
             // This must follow place, which sets the block that is cast here. The casts to
             // references throw on a wrong type, so an unexpected shape or module stops the case
             // at once. Starting from LIC101 makes the LIC102 typed by the handler a real change,
             // to a tag that also has a faceplate.
             dynamic_cast<CSLPlugOutPortToDCSModule&>(*dynamic_cast<CSLPlugOutPortToDCSShape&>(**block).GetModule()).SetTag("LIC101");
             return diagram;
         },
         open,
         Arm<CSLPlugOutToDCSConfgDlg>([](CSLPlugOutToDCSConfgDlg& d) { TypeInto(d.TagEdit(), QStringLiteral("LIC102")); })},
        {"PID控制器配置", [place] { return place(CSLPIDCtrlShape::kKitType); }, open,
         Arm<CSLPIDCtrlConfgDlg>([](CSLPIDCtrlConfgDlg& d) { d.Edit(4030).setText(QStringLiteral("FIC101")); })},
        // A computing block's sheet: its inputs' page.
        {"属性页", [place] { return place(CSLSumPropShape::kKitType); }, open,
         Arm<CPropertySheet>([](CPropertySheet& sheet) {
             if (CSLBasicPropConPage* inputs = ActivePageOf<CSLBasicPropConPage>(sheet))
                 TypeInto(inputs->DefaultEdit(0), QStringLiteral("5"));
         })},
    };
}

// Four cases edit the scoring phase and return no document, so only the project is expected to be
// marked. The others edit shapes on the rule diagram and return its document. Dialogs lying one
// level deeper are reached through Inside, which takes the outer dialog after the inner one has
// ended.
std::vector<DialogCase> DialogMarksTest::ScoringCases()
{
    // A phase with one rule of each kind, and a step on the rule diagram
    // with a condition, an action and a requirement.
    const auto placePhase = [] {
        // The cases on the phase share this step, and a phase already present is left as it is.
        // The phase they open therefore stays the first child of the tree's root.
        if (!Scoring().scorePhases.empty())
            return static_cast<CDocument*>(nullptr);
        ScorePhase& phase = Scoring().scorePhases.emplace_back();
        phase.name = "开车";
        // One rule of each kind fixes the rows that ruleOfRow opens: quality is row 1, safety row
        // 2 and accumulative row 3. Another rule added here could shift them, and a handler would
        // then wait for the wrong dialog class.
        phase.qualityRules.push_back(std::make_unique<CQualityRule>());
        phase.qualityRules.back()->name = "液位";
        phase.qualityRules.back()->tagName = "LI101";
        // The limits leave room for the value typed later: the setpoint goes from 50 to 55, still
        // between 40 and 60.
        phase.qualityRules.back()->setpoint = 50.0;
        phase.qualityRules.back()->upperLimit = 60.0;
        phase.qualityRules.back()->lowerLimit = 40.0;
        phase.safetyRules.push_back(std::make_unique<CSafetyRule>());
        phase.safetyRules.back()->name = "压力";
        phase.safetyRules.back()->tagName = "PI101";
        phase.safetyRules.back()->bands.emplace_back();
        phase.accumulativeRules.push_back(std::make_unique<CAccumulativeRule>());
        phase.accumulativeRules.back()->name = "流量";
        phase.accumulativeRules.back()->tagName = "FI101";
        phase.accumulativeRules.back()->intervals.emplace_back();
        // The handler raises this maximum from 100 to 1000, which keeps it above the minimum of
        // 10.
        phase.accumulativeRules.back()->maxValue = 100.0;
        phase.accumulativeRules.back()->minValue = 10.0;
        return static_cast<CDocument*>(nullptr);
    };
    const auto openRules = [this] { EXPECT_TRUE(Frame()->OnCommand(ID_SCORING_RULE_CONFIG)); };
    // The rule of that row of the phase, through its 详细.
    const auto ruleOfRow = [openRules](int row) {
        return Inside<CDraskelConfgDlg>([row](CDraskelConfgDlg& rules, const auto& arm) {
            // The phase is selected first, since the row passed to OnDetail counts within the
            // selected phase. The inner handler is armed only after that, right before the call
            // that opens the rule's dialog.
            ClickItem(rules.PhaseTree(), rules.RootItem().child(0));
            arm();
            rules.OnDetail(row);
        }, openRules);
    };
    CFODrawView& diagram = *RuleDiagramView();
    const auto step = std::make_shared<CFODrawShape*>(nullptr);
    const auto placeStep = [&diagram, step] {
        // The step is placed once and then reused by the cases that share it. Its lines are filled
        // in only together with the shape, so a repeated call neither duplicates nor restores
        // them.
        if (*step == nullptr) {
            CRect box(100, 100, 220, 160);
            *step = diagram.GetCurrentModel()->AddShapeByType(kBasicalOperationType, box);
            // The rule is reached through the shape and edited in place, without a dialog. It gets
            // one line in each of its three lists, which gives DeleteTheFirstLine a row 0 to
            // remove.
            COperationRule& rule = *dynamic_cast<COperationStepShape&>(**step).GetRule();
            rule.conditions.emplace_back().variable = "LI101";
            rule.requirements.emplace_back().variable = "LI101";
            rule.actions.push_back({kActionOpen, "FV101", 0, 0.0, false});
        }
        return diagram.GetDocument();
    };
    const auto openStep = [&diagram, step] { DoubleClick(diagram, **step); };
    // The list of that column of the step, through its cell button.
    const auto listOfColumn = [openStep](int column) {
        return Inside<COpeartionRuleSetDlg>([column](COpeartionRuleSetDlg& rule, const auto& arm) {
            // The cell button opens the list's dialog from within the click, so the inner handler
            // is armed first. Row 1 is the row of the step, the same one the case of the step's
            // own dialog types into.
            arm();
            ClickCellButton(rule.Grid(), 1, column);
        }, openStep);
    };
    const auto connector = std::make_shared<CFODrawShape*>(nullptr);
    return {
        {"评分规则配置", placePhase,
         [openRules](const auto& arm) {
             arm();
             openRules();
         },
         Arm<CDraskelConfgDlg>(
             [](CDraskelConfgDlg& d) {
                 // The phase has to be selected before its name is typed, so that the name field
                 // edits this phase. The new name differs from the one placePhase gave, which
                 // makes it a change.
                 ClickItem(d.PhaseTree(), d.RootItem().child(0));
                 TypeInto(d.NameEdit(), QStringLiteral("停车"));
             },
             DroppingWhenCancelled<CDraskelConfgDlg>())},
        {"控制回路设置", placePhase, ruleOfRow(1),
         Arm<CQuaRuleSettingDlg>([](CQuaRuleSettingDlg& d) {
             TypeIntoCell(d.Grid(), 1, CQuaRuleSettingDlg::kSetpointCol, QStringLiteral("55"));
         })},
        {"稳定与安全要求设置", placePhase, ruleOfRow(2),
         Arm<CSafetyRuleSetDlg>([](CSafetyRuleSetDlg& d) { TypeInto(d.HighHighEdit(), QStringLiteral("90")); })},
        {"累积量设置", placePhase, ruleOfRow(3),
         Arm<CAccumulativeSetDlg>([](CAccumulativeSetDlg& d) { TypeInto(d.MaxEdit(), QStringLiteral("1000")); })},
        {"操作步骤设置", placeStep,
         [openStep](const auto& arm) {
             arm();
             openStep();
         },
         Arm<COpeartionRuleSetDlg>([](COpeartionRuleSetDlg& d) {
             TypeIntoCell(d.Grid(), 1, COpeartionRuleSetDlg::kOrderScoreCol, QStringLiteral("3"));
         })},
        {"条件设置", placeStep, listOfColumn(COpeartionRuleSetDlg::kConditionsCol),
         Arm<CConditionConfigDlg>([](CConditionConfigDlg& d) { DeleteTheFirstLine(d.ItemList()); })},
        {"动作设置", placeStep, listOfColumn(COpeartionRuleSetDlg::kActionsCol),
         Arm<CActionConfigDlg>([](CActionConfigDlg& d) { DeleteTheFirstLine(d.ItemList()); })},
        {"操作要求设置", placeStep, listOfColumn(COpeartionRuleSetDlg::kRequirementsCol),
         Arm<CTargetConfigDlg>([](CTargetConfigDlg& d) { DeleteTheFirstLine(d.ItemList()); })},
        {"转接符配置",
         [&diagram, connector] {
             // The box stays clear of the step's, which spans x = 100 to 220, so the double-click
             // at the middle, (420, 120), cannot land on the step.
             CRect box(400, 100, 440, 140);
             *connector = diagram.GetCurrentModel()->AddShapeByType(kLogicSourceType, box);
             return diagram.GetDocument();
         },
         [&diagram, connector](const auto& arm) {
             arm();
             DoubleClick(diagram, **connector);
         },
         Arm<CAdapterConfigDlg>([](CAdapterConfigDlg& d) { TypeInto(d.LabelEdit(), QStringLiteral("B")); })},
    };
}

// Both cases open the property sheet of the first trend window from its toolbar. One edits the
// sheet itself; the other goes through it to the dialog of a curve, with the sheet as the outer
// dialog of Inside.
std::vector<DialogCase> DialogMarksTest::TrendCases()
{
    // The graph is looked up at each call instead of being held, so the lambda can be made before
    // it is needed and keeps no pointer between walks.
    const auto trend = [this] { return Project()->GetTrends()->GetTrendViewList().at(0)->GetGraph(); };
    const auto clickTool = [trend](UINT id) {
        CGraphFrame* frame = trend()->GetFrame();
        // Qt returns the button that the toolbar made for the action, or null when the action is
        // not on that toolbar, so the id has to be one the toolbar shows.
        QTest::mouseClick(frame->GetToolBar()->widgetForAction(frame->GetToolAction(id)), Qt::LeftButton);
    };
    const auto openProperties = [this, clickTool](const std::function<void()>& arm) {
        Project()->GetTrends()->GetTrendViewList().at(0)->GetParentFrame()->ActivateFrame();
        // The window is activated before the handler is armed, so the next modal dialog is the one
        // the tool opens. When this runs as the outer step of Inside, arm is empty, because Inside
        // has already armed the sheet's handler.
        arm();
        clickTool(CGraphFrame::ID_PROPERTIES);
    };
    const auto trendDocument = [this] { return Project()->GetTrends()->GetTrendViewList().at(0)->GetDocument(); };
    // A curve without a title to rename.
    const auto placeCurve = [trend, trendDocument] {
        // A curve is added only when there is none, so a repeated call keeps the same one as curve
        // 0, which both the handler and the curve list's row 0 refer to.
        if (trend()->GetGraphCount() == 0)
            trend()->AddGraph(RGB(0, 0, 255), "");
        return trendDocument();
    };
    return {
        // The trend window's sheet: the axes' titles.
        {"属性页", trendDocument, openProperties, Arm<CPropertySheet>([](CPropertySheet& sheet) {
             if (CAxisPropertyPage* axes = ActivePageOf<CAxisPropertyPage>(sheet))
                 TypeInto(axes->ValueTitleEdit(), QStringLiteral("液位"));
         })},
        // A curve added on the sheet's curve page.
        {"曲线属性", placeCurve,
         Inside<CPropertySheet>([](CPropertySheet& sheet, const auto& arm) {
             CGraphicsPropertyPage* curves = ActivePageOf<CGraphicsPropertyPage>(sheet);
             arm();
             if (curves != nullptr) {
                 // The modify button works on the current row, so the row is set first. The click
                 // returns after the curve's dialog has ended, and Inside then accepts the sheet.
                 curves->CurveList().setCurrentRow(0);
                 curves->ModifyButton().click();
             }
         }, [openProperties] { openProperties([] {}); }),
         // The dialog starts empty: left unchanged, the curve's title is typed.
         Arm<CGraphAddNewDlg>([](CGraphAddNewDlg& d) { TypeInto(d.TagEdit(), QStringLiteral("LI101")); },
                              [trend](CGraphAddNewDlg& d, bool changed, bool take) {
                                  // The title is read from the curve at this moment, not written
                                  // as a constant. After a walk that renamed the curve to LI101,
                                  // for example, LI101 is typed back, and taking the dialog still
                                  // changes nothing.
                                  if (!changed)
                                      TypeInto(d.TagEdit(), ToQString(trend()->GetGraph(0)->GetTitle()));
                                  // A finish passed to Arm replaces the default one, so it has to
                                  // end the dialog itself.
                                  TakeOrCancel(d, changed, take);
                              })},
    };
}

// The three cases go one level deeper each time: the link's configuration, the tag list opened
// from it, and the single point opened from the list. All of them use the same point, and none
// names a document, so only the project should be marked.
std::vector<DialogCase> DialogMarksTest::PlcLinkCases()
{
    const auto placePoint = [this] {
        // PlcConfig returns a copy, so the new point takes effect only through SetPlcConfig. The
        // count is stored beside the list and is set with it: one entry, count 1.
        CPlcLinkConfig config = PlcConfig();
        if (config.m_AnalogToPlc.empty()) {
            config.m_AnalogToPlc.push_back({"TI-101", "反应器温度", 0.0, 200.0, 0.0, 7});
            config.m_nAnalogCountToPlc = 1;
            SetPlcConfig(config);
        }
        return static_cast<CDocument*>(nullptr);
    };
    const auto openConfiguration = [this] { EXPECT_TRUE(Frame()->OnCommand(ID_PLC_CONFIG)); };
    const auto openTagList = Inside<CIECommConfigDlg>([](CIECommConfigDlg& link, const auto& arm) {
        arm();
        link.DetailButton(true).click();
    }, openConfiguration);
    return {
        {"Ethernet Communication Configuration", placePoint,
         [openConfiguration](const auto& arm) {
             arm();
             openConfiguration();
         },
         Arm<CIECommConfigDlg>([](CIECommConfigDlg& d) { TypeInto(d.RackEdit(), QStringLiteral("1")); })},
        {"Tag List Configuration", placePoint, openTagList, Arm<CTagListConfgDlg>([this](CTagListConfgDlg& d) {
             // The row is chosen and the answer to the coming question is prepared before the
             // click, because the question appears while the click is still running.
             d.Grid(false).SetRow(1);
             Prompts().Answer(IDYES);
             d.DeleteButton(false).click();
         })},
        // The point edited from its row, with a double-click.
        {"Tag Infomation Configuration", placePoint,
         [openTagList](const std::function<void()>& arm) {
             // Inside calls this arm just before it clicks the detail button, so it arms a handler
             // for the tag list instead of the one for the point. That handler arms the point's
             // dialog, opens it, and accepts the list; Inside then accepts the configuration. The
             // edit thus passes through two outer dialogs on its way to the project.
             openTagList([arm] {
                 WhenNextModalOpens<CTagListConfgDlg>([arm](CTagListConfgDlg& list) {
                     arm();
                     list.Grid(false).SetRow(1);
                     emit list.Grid(false).cellDoubleClicked(1, 1);
                     // The list has to be accepted, not cancelled, for the edited point to reach
                     // the configuration dialog. It runs after the point's dialog has ended, since
                     // the signal above calls its slots before it returns.
                     list.accept();
                 });
             });
         },
         Arm<CTagInfoDlg>([](CTagInfoDlg& d) { TypeInto(d.DescriptionEdit(), QStringLiteral("出口温度")); })},
    };
}

std::vector<DialogCase> DialogMarksTest::WorkbenchCases()
{
    return {
        // The valve's opening given to another module.
        {"数据点相关配置",
         [this] {
             // The valve must exist before the dialog opens, so that there is a data point whose
             // control source can be changed.
             PlantValve();
             return static_cast<CDocument*>(nullptr);
         },
         [this](const auto& arm) {
             arm();
             EXPECT_TRUE(Frame()->OnCommand(ID_DATA_POINTS));
         },
         Arm<CSimuDataTagConfigDlg>([](CSimuDataTagConfigDlg& d) { d.OnControlSourceChosen(1); })},
        // The monitor takes the list its own dialog changed, at once.
        WithinItsWindow<CDataMonitorDlg>(
            "数据配置",
            [this] {
                // A single record gives the handler a row 1 to delete.
                Project()->GetDataMonitor()->SetRecords({{11, "LI101", "", "", 0.0, 100.0}});
                return static_cast<CDocument*>(nullptr);
            },
            [](CDataMonitorDlg& monitor, const auto& arm) {
                // This only opens the inner dialog and leaves the monitor open. WithinItsWindow
                // then lets pending events run, notes whether the project is marked, and closes
                // the monitor itself, so accepting it here would spoil the check.
                arm();
                monitor.ConfigureButton().click();
            },
            [this] { EXPECT_TRUE(Frame()->OnCommand(ID_DATA_MONITOR)); },
            Arm<CDataMonitorSelectDlg>([this](CDataMonitorSelectDlg& d) {
                // As with the tag list, the row and the answer come before the click that raises
                // the question.
                d.Grid().SetRow(1);
                Prompts().Answer(IDYES);
                d.DeleteButton().click();
            })),
    };
}
