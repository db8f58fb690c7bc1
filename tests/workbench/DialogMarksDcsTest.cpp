// The simulated DCS's dialogs, opened on DCS page 1.1 as the user opens
// them: a shape's configuration by a double-click with Ctrl held, its
// faceplate by a plain double-click, the page's and the module's from their
// menus.

#include "tests/workbench/DialogMarksFixture.h"

#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSAlarmRecord.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/AlarmSwitchDlg.h"
#include "dcs/ui/AlarmSwitchShape.h"
#include "dcs/ui/DCSAlarmRecordDlg.h"
#include "dcs/ui/DataInstrumentConfgDlg.h"
#include "dcs/ui/DataInstrumentDlg.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/DataSourceConfgDlg.h"
#include "dcs/ui/GuideConfgDlg.h"
#include "dcs/ui/GuideShape.h"
#include "dcs/ui/LevelInstrumentConfgDlg.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/OperationDlg.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/PIDControllerConfgDlg.h"
#include "dcs/ui/PIDControllerDetailDlg.h"
#include "dcs/ui/PIDControllerDlg.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/PIDFaceplatePanel.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SwitchDlg.h"
#include "dcs/ui/SwitchShapes.h"
#include "dcs/ui/UINameSettingDlg.h"

#include <QRadioButton>

namespace {

// The other of the two choices.
void ChooseTheOther(CSetModeValueDlg& entry)
{
    (entry.FirstOption().isChecked() ? entry.SecondOption() : entry.FirstOption()).setChecked(true);
}

} // namespace

// The cases depend on their order. One slot holds the shape placed last, and several cases place
// nothing but work on the shape of the case before them, so moving or removing a case can leave
// the next one with the wrong shape.
std::vector<DialogCase> DialogMarksTest::DcsCases()
{
    // The shape the last case placed; the page it stands on.
    const auto shape = std::make_shared<CFODrawShape*>(nullptr);
    // Shape cannot be deduced from the type number, hence the explicit operator() calls below. The
    // slot is captured as a shared pointer because the lambdas run after this function has
    // returned.
    const auto onPage = [this, shape]<typename Shape>(UINT type) {
        *shape = PlaceOnPage<Shape>(type);
        return Page(0);
    };
    // Arming must come before the double-click, which opens a modal dialog and does not return
    // until that is closed. The shape is read from the slot when the case runs; while the list is
    // being built the slot is still null.
    const auto configure = [this, shape](const std::function<void()>& arm) {
        arm();
        DoubleClick(*View(0), **shape, Qt::ControlModifier);
    };
    // Opens a faceplate without arming anything. The cases that look for a dialog within a
    // faceplate use this one, since they arm later, from inside the faceplate.
    const auto operate = [this, shape] { DoubleClick(*View(0), **shape); };
    // For a faceplate that is itself the dialog under test, so the arming has to happen before the
    // double-click.
    const auto operateAfterArming = [operate](const std::function<void()>& arm) {
        arm();
        operate();
    };
    return {
        {"数据仪表配置", [onPage] { return onPage.operator()<CDataInstrumentShape>(kDCSDataInstrumentType); },
         configure, Arm<CDataInstrumentConfgDlg>([](CDataInstrumentConfgDlg& d) { d.TagEdit().setText(QStringLiteral("PI")); }),
         false, "dcs-dialog-marks.png"},
        {"柱状仪表配置", [onPage] { return onPage.operator()<CLevelInstrumentShape>(kDCSLevelInstrumentType); },
         configure,
         Arm<CLevelInstrumentConfgDlg>([](CLevelInstrumentConfgDlg& d) { d.MaximumEdit().setText(QStringLiteral("150")); })},
        {"PID位号", [onPage] { return onPage.operator()<CPIDControllerShape>(kDCSPIDControllerType); }, configure,
         Arm<CPIDControllerConfgDlg>([](CPIDControllerConfgDlg& d) {
             d.TagEdit().setText(QStringLiteral("FIC101"));
             d.FillUnitList();
         })},
        // The faceplate of the PID placed above: its mode, and the gain on
        // its detail faceplate.
        WithinItsWindow<CPIDControllerDlg>("Mode", [] { return Page(0); },
                                           [](CPIDControllerDlg& faceplate, const auto& arm) {
                                               // Armed only when the faceplate is already open, so
                                               // the handler meets the mode entry that the next
                                               // line opens.
                                               arm();
                                               faceplate.Panel().OnModeBox();
                                           },
                                           operate, Arm<CSetModeValueDlg>(ChooseTheOther)),
        WithinItsWindow<CPIDControllerDlg>(
            "数值", [] { return Page(0); },
            [](CPIDControllerDlg& faceplate, const auto& arm) {
                // Three windows deep: the faceplate opens the detail faceplate, which opens the
                // value entry. The handler for the detail is set before OnMore, and the one for
                // the entry before OnEntry.
                WhenNextModalOpens<CPIDControllerDetailDlg>([arm](CPIDControllerDetailDlg& detail) {
                    arm();
                    detail.OnEntry(PIDEntry::Gain);
                    // Closes the detail faceplate once the entry is done; OnMore returns only
                    // after that.
                    detail.accept();
                });
                faceplate.OnMore();
            },
            operate,
            Arm<CSetDoubleValueDlg>([](CSetDoubleValueDlg& d) { d.ValueEdit().setText(QStringLiteral("2.5")); })),
        {"数据源", [onPage] { return onPage.operator()<COperationShape>(kDCSOperationType); }, configure,
         Arm<CDataSourceConfgDlg>([](CDataSourceConfgDlg& d) { d.CaptionEdit().setText(QStringLiteral("FV101")); })},
        // The valve box above bound to a valve of the plant.
        {"阀门",
         [this, shape] {
             // The cast to a reference throws if the slot holds another kind of shape, so this
             // case has to follow the one that places the operation shape.
             auto& valve = dynamic_cast<COperationShape&>(**shape);
             valve.m_dwDataItemID = PlantValveOpening().GetID();
             return Page(0);
         },
         operateAfterArming,
         Arm<COperationDlg>([](COperationDlg& d) { d.OpeningEdit().setText(QStringLiteral("70")); },
                            DroppingWhenCancelled<COperationDlg>())},
        // The command of a switch bound to the valve.
        WithinItsWindow<CSwitchDlg>(
            "Mode",
            [this, onPage, shape] {
                // The switch must be placed before it is bound, because placing it is what puts it
                // into the slot. The page is kept meanwhile to be returned at the end.
                CSimuDCSDoc* page = onPage.operator()<CSwitchShape>(kDCSSwitchType);
                dynamic_cast<CSwitchShape&>(**shape).m_dwDataItemID = PlantValveOpening().GetID();
                return page;
            },
            [](CSwitchDlg& faceplate, const auto& arm) {
                arm();
                // Without a position the click lands in the middle of the list.
                QTest::mouseClick(&faceplate.CommandList(), Qt::LeftButton);
            },
            operate, Arm<CSetModeValueDlg>(ChooseTheOther)),
        // A limit on a data instrument's faceplate.
        WithinItsWindow<CDataInstrumentDlg>(
            "数值", [onPage] { return onPage.operator()<CDataInstrumentShape>(kDCSDataInstrumentType); },
            [](CDataInstrumentDlg& faceplate, const auto& arm) {
                // The entry for the high limit opens inside EnterLimit, so the arming comes first.
                arm();
                faceplate.EnterLimit(CDataInstrumentDlg::kHigh);
            },
            operate,
            Arm<CSetDoubleValueDlg>([](CSetDoubleValueDlg& d) { d.ValueEdit().setText(QStringLiteral("85")); })),
        // The alarm switch, which the module keeps (no page).
        WithinItsWindow<CAlarmSwitchDlg>(
            "Mode",
            [onPage] {
                // Places the shape for the double-click but drops the page it returns, and reports
                // a null document instead.
                onPage.operator()<CAlarmSwitchShape>(kDCSAlarmSwitchType);
                return static_cast<CDocument*>(nullptr);
            },
            [](CAlarmSwitchDlg& faceplate, const auto& arm) {
                arm();
                // A click in the middle of the list opens the mode entry armed just above.
                QTest::mouseClick(&faceplate.SwitchList(), Qt::LeftButton);
            },
            operate, Arm<CSetModeValueDlg>(ChooseTheOther)),
        {"操作步骤配置", [onPage] { return onPage.operator()<CGuideShape>(kDCSGuideType); }, configure,
         Arm<CGuideConfgDlg>(
             [](CGuideConfgDlg& d) {
                 // Number and text are filled in first, since the add button is what turns them
                 // into a step.
                 d.NumberEdit().setText(QStringLiteral("1"));
                 d.TextEdit().setText(QStringLiteral("打开FV101"));
                 d.AddButton().click();
             },
             [](CGuideConfgDlg& d, bool, bool take) {
                 // The dialog is closed either way; only the run that takes the change presses the
                 // apply button before that.
                 if (take)
                     d.ApplyButton().click();
                 d.CloseButton().click();
             })},
        // Two alarms of the page, one acknowledged from the page's list.
        {"Alarm record",
         [] {
             // Both alarms are put straight into the record manager, so no value has to cross a
             // limit. Nothing is placed on the page, hence the null document.
             for (const char* tag : {"LI101", "LI102"})
                 CHaldrinState::GetAlarmRecordManager()->AddAlarmRecord(0, tag, "Unit1", kDCSAlarmKind);
             return static_cast<CDocument*>(nullptr);
         },
         [](const auto& arm) {
             arm();
             Console(0)->RecordsButton().click();
         },
         Arm<CDCSAlarmRecordDlg>([](CDCSAlarmRecordDlg& d) {
             // Acknowledges the alarm in row 1 only and leaves the other, so the list holds one of
             // each state.
             d.Grid().SetRow(1);
             d.OnAcknowledgeSelected();
         }),
         true},
        // Page 1.2 added; page 1.1 chosen again adds nothing.
        {"添加DCS画面", [] { return nullptr; },
         [this](const auto& arm) {
             arm();
             // Goes through the menu's action, which does nothing while it is disabled, so the
             // command has to be enabled here.
             Frame()->FindCommandAction(ID_DCS_ADD_PAGE)->trigger();
         },
         Arm<CNewDCSViewConfgDlg>([](CNewDCSViewConfgDlg& d) { d.PageCombo().setCurrentIndex(1); })},
        {"界面名称设置", [] { return nullptr; },
         [this](const auto& arm) { ChooseFromPageMenu(0, "修改画面名称", arm); },
         Arm<CUINameSettingDlg>([](CUINameSettingDlg& d) { d.NameEdit().setText(QStringLiteral("回流罐")); })},
    };
}
