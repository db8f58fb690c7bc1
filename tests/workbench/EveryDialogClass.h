/*
 * Builds a table of dialogs, each entry with a name, a factory and a run function, so that a test
 * can loop over them without knowing their types. Of makes one entry from a typed factory, hides
 * the type behind QDialog and picks DoModal or exec at compile time. The constructor of
 * EveryDialogClass fills the table with factories that make nothing until they are called. Many of
 * them hand out shapes, rules and records held as members, so the object must outlive the dialogs
 * made from it.
 */
#pragma once

// Every modal dialog class of every module, each made over the main window
// on things of its own to edit and run as its callers run it (its own
// DoModal where it has one), for the tests that walk them all.

#include "tests/support/ComponentFunctors.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/ui/SLPIDCtrlConfgDlg.h"
#include "controllogic/ui/SLPlugInConfgDlg.h"
#include "controllogic/ui/SLPlugOutConfgDlg.h"
#include "controllogic/ui/SLPlugOutToDCSConfgDlg.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/StepGuideList.h"
#include "dcs/ui/AlarmSwitchDlg.h"
#include "dcs/ui/DCSAlarmRecordDlg.h"
#include "dcs/ui/DataInstrumentConfgDlg.h"
#include "dcs/ui/DataInstrumentDlg.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/DataSourceConfgDlg.h"
#include "dcs/ui/GuideConfgDlg.h"
#include "dcs/ui/GuideDlg.h"
#include "dcs/ui/LevelInstrumentConfgDlg.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/NewDCSViewConfgDlg.h"
#include "dcs/ui/OperationDlg.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/PIDControllerConfgDlg.h"
#include "dcs/ui/PIDControllerDetailDlg.h"
#include "dcs/ui/PIDControllerDlg.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SwitchDlg.h"
#include "dcs/ui/SwitchShapes.h"
#include "dcs/ui/UINameSettingDlg.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/dialogs/CoefficientDialogs.h"
#include "engine/dialogs/InstrumentIndicatorConfgDlg.h"
#include "engine/dialogs/InstrumentMaterialIndicatorConfgDlg.h"
#include "engine/dialogs/SimuDataItemSelectDlg.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/SimuHenryRegressionConfgDlg.h"
#include "engine/dialogs/SimuLoginDlg.h"
#include "engine/dialogs/SimuMaterialBankConfgDlg.h"
#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/dialogs/SimuParameterSelectDlg.h"
#include "engine/dialogs/SimuReactionSelectDlg.h"
#include "engine/dialogs/SimuReactorParaConfigDlg.h"
#include "engine/dialogs/SimuTagBrowseDlg.h"
#include "engine/thermo/SimuReaction.h"
#include "engine/thermo/ThermoDialogService.h"
#include "platform/diagramkit/FOPageSetupDialog.h"
#include "platform/propertygrid/PropertySheet.h"
#include "platform/ui/QtPromptHandler.h"
#include "plclink/PlcLinkConfig.h"
#include "plclink/PlcLinkSettings.h"
#include "plclink/ui/IECommConfigDlg.h"
#include "plclink/ui/TagInfoDlg.h"
#include "plclink/ui/TagListConfgDlg.h"
#include "processdata/ProcessArrayHoldane.h"
#include "processdata/ui/ProcessArrayDataItemDlg.h"
#include "scoring/OperationRecords.h"
#include "scoring/OperationRule.h"
#include "scoring/ui/AccumulativeSetDlg.h"
#include "scoring/ui/ActionConfigDlg.h"
#include "scoring/ui/AdapterConfigDlg.h"
#include "scoring/ui/ConditionConfigDlg.h"
#include "scoring/ui/DraskelConfgDlg.h"
#include "scoring/ui/OpeartionRuleSetDlg.h"
#include "scoring/ui/PhaseScoreResultDlg.h"
#include "scoring/ui/QuaRuleSettingDlg.h"
#include "scoring/ui/SafetyRuleSetDlg.h"
#include "scoring/ui/TargetConfigDlg.h"
#include "scoring/ui/ValueSetInDetailDlg.h"
#include "trend/standalone/PlotWnd.h"
#include "trend/standalone/TrendBlock.h"
#include "trend/standalone/ui/PlotWndDialog.h"
#include "trend/standalone/ui/TrendBlockWnd.h"
#include "trend/ui/GraphAddNewDlg.h"
#include "trend/ui/ISECalculateDlg.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/DataMonitorDlg.h"
#include "workbench/DataMonitorSelectDlg.h"
#include "workbench/FaultSetDlg.h"
#include "workbench/NewProjectConfigDlg.h"
#include "workbench/ProjectInfoDlg.h"
#include "workbench/SimuDataTagConfigDlg.h"
#include "workbench/diagram/shapes/PMDShapeConnPointConfgDlg.h"
#include "workbench/diagram/shapes/PMDTextConfigDlg.h"
#include "workbench/diagram/shapes/PMDTextIndicatorConfigDlg.h"
#include "workbench/experiment/ui/UserLoginDlg.h"

#include <QDialog>
#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

// One dialog class: how it is made and how its callers run it (its own
// DoModal where it has one).
struct DialogClass {
    // This is a key as well as a label: DialogMarksTest compares it, by its exact text, with the
    // class names of its cases and with kStoringNothing. Renaming an entry means renaming it there
    // too. Only the pointer is kept, so the text must live as long as the entry, as a literal
    // does.
    const char* name;
    // Each call makes a new dialog, which the caller owns even though a parent is passed. The
    // dialog has to be destroyed before that parent, because a Qt parent deletes the children it
    // still has and the unique_ptr would then delete the dialog a second time.
    std::function<std::unique_ptr<QDialog>(QWidget* parent)> make;
    // Pass only a dialog made by the same entry: the function may cast it back to its own type
    // without a check. It returns when the modal dialog has closed, so whatever is to close the
    // dialog must be arranged before the call.
    std::function<void(QDialog&)> run;
    // Escape does something else in it (ISE计算 computes).
    bool escapeCloses = true;
};

// The dialog type cannot be deduced from a lambda, so callers spell it out, as in
// Of<CGuideDlg>(...). That type also decides how the entry runs its dialog.
template <typename Dialog>
DialogClass Of(const char* name, std::function<std::unique_ptr<Dialog>(QWidget*)> make, bool escapeCloses = true)
{
    // The typed factory is copied into the entry, which so keeps no reference to the argument. The
    // declared return type turns the unique_ptr to Dialog into one to QDialog and passes the
    // ownership on; the later delete through QDialog works because its destructor is virtual.
    return {name, [make](QWidget* parent) -> std::unique_ptr<QDialog> { return make(parent); },
            [](QDialog& dialog) {
                // The test is whether DoModal() can be called on the dialog without arguments; a
                // DoModal that needs arguments counts as none, and exec runs instead. QDialog has
                // no DoModal, hence the cast back to the real type. The return value is dropped
                // either way, so a caller has to read the outcome from the dialog.
                if constexpr (requires(Dialog& d) { d.DoModal(); })
                    static_cast<Dialog&>(dialog).DoModal();
                else
                    dialog.exec();
            },
            escapeCloses};
}

// Keeps the table together with the objects its factories hand to the dialogs. The project and
// main window stay outside and must outlive it. The dialogs share these objects: making one
// entry's dialog twice gives both the same shape or rule, with whatever the first one wrote into
// it.
class EveryDialogClass {
public:

    // Over the project's engine (a valve of its own is made there, held
    // here, not added to it) and main window, the files in the folder.
    EveryDialogClass(CVelmoraProject& project, QWidget* frame, const QString& folder)
        : m_project(project), m_engine(*project.GetEngine()),
          m_valveDevice(m_engine.CreateSimuDeviceByTypeID(SIMUOBJECT_VALVE)), m_folder(ToCString(folder)),
          compact(record, controller, "℃", frame)
    {
        // The block gets its 800 by 400 area once, before a 趋势 dialog can be made, and not in the
        // factory. Each dialog of that entry is then handed this same block.
        trendBlock.SetTrendBlockRect({0, 0, 800, 400});
        const QPoint at(200, 200);
        // Filling the table makes no dialog. The entries follow the modules, and a new dialog
        // class needs an entry here plus either a case in a walk or a line in kStoringNothing, or
        // the class check fails.
        m_classes = {
            // Control logic.
            Of<CSLPlugInConfgDlg>("数据采集点配置", [&](QWidget* p) { return std::make_unique<CSLPlugInConfgDlg>(plugIn, p); }),
            Of<CSLPlugOutConfgDlg>("数据输出点配置", [&](QWidget* p) { return std::make_unique<CSLPlugOutConfgDlg>(plugOut, p); }),
            Of<CSLPIDCtrlConfgDlg>("PID控制器配置", [&](QWidget* p) { return std::make_unique<CSLPIDCtrlConfgDlg>(pid, p); }),
            Of<CSLPlugOutToDCSConfgDlg>("PID控制输出点", [&](QWidget* p) { return std::make_unique<CSLPlugOutToDCSConfgDlg>(toDcs, p); }),
            // Simulated DCS.
            Of<CDataSourceConfgDlg>("数据源", [&](QWidget* p) { return std::make_unique<CDataSourceConfgDlg>(at, &valve, p); }),
            Of<COperationDlg>("阀门", [&](QWidget* p) { return std::make_unique<COperationDlg>(at, &valve, p); }),
            Of<CSetDoubleValueDlg>("数值", [](QWidget* p) { return std::make_unique<CSetDoubleValueDlg>(p); }),
            Of<CSetModeValueDlg>("Mode", [](QWidget* p) { return std::make_unique<CSetModeValueDlg>(p); }),
            Of<CUINameSettingDlg>("界面名称设置", [](QWidget* p) { return std::make_unique<CUINameSettingDlg>(p); }),
            Of<CNewDCSViewConfgDlg>("添加DCS画面", [](QWidget* p) { return std::make_unique<CNewDCSViewConfgDlg>(p); }),
            Of<CDCSAlarmRecordDlg>("Alarm record", [](QWidget* p) { return std::make_unique<CDCSAlarmRecordDlg>(0, p); }),
            Of<CGuideConfgDlg>("操作步骤配置", [&](QWidget* p) { return std::make_unique<CGuideConfgDlg>(&steps, -1, p); }),
            Of<CGuideDlg>("操作步骤导航", [&](QWidget* p) { return std::make_unique<CGuideDlg>(&steps, p); }),
            Of<CLevelInstrumentConfgDlg>("柱状仪表配置", [&](QWidget* p) { return std::make_unique<CLevelInstrumentConfgDlg>(at, &level, p); }),
            Of<CSwitchDlg>("开关", [&](QWidget* p) { return std::make_unique<CSwitchDlg>(at, &pump, "泵房", p); }),
            Of<CDataInstrumentConfgDlg>("数据仪表配置", [&](QWidget* p) { return std::make_unique<CDataInstrumentConfgDlg>(at, &instrument, p); }),
            Of<CDataInstrumentDlg>("数据仪表", [&](QWidget* p) { return std::make_unique<CDataInstrumentDlg>(at, &instrument, p); }),
            Of<CAlarmSwitchDlg>("AlarmEnable", [](QWidget* p) { return std::make_unique<CAlarmSwitchDlg>(p); }),
            Of<CPIDControllerConfgDlg>("PID位号", [&](QWidget* p) { return std::make_unique<CPIDControllerConfgDlg>(record, "℃", p); }),
            Of<CPIDControllerDlg>("PID面板", [&](QWidget* p) { return std::make_unique<CPIDControllerDlg>(record, controller, "℃", p); }),
            Of<CPIDControllerDetailDlg>("PID详细面板", [&](QWidget*) { return std::make_unique<CPIDControllerDetailDlg>(compact); }),
            // Engine.
            Of<CSimuObjectPropertyConfgDlg>("属性配置", [&](QWidget* p) { return std::make_unique<CSimuObjectPropertyConfgDlg>(*m_valveDevice, nullptr, nullptr, p); }),
            Of<CSimuDeviceSettingDlg>("综合设置", [](QWidget* p) { return std::make_unique<CSimuDeviceSettingDlg>(CSimuDeviceSettings{}, p); }),
            Of<CSimuMaterialSelectDlg>("物料选择", [](QWidget* p) { return std::make_unique<CSimuMaterialSelectDlg>(p); }),
            Of<CSimuParameterSelectDlg>("参数选择", [](QWidget* p) { return std::make_unique<CSimuParameterSelectDlg>(p); }),
            Of<CSimuReactionSelectDlg>("反应方程式选择", [](QWidget* p) { return std::make_unique<CSimuReactionSelectDlg>(p); }),
            Of<CSimuDataItemSelectDlg>("数据源选择", [](QWidget* p) { return std::make_unique<CSimuDataItemSelectDlg>(0, p); }),
            Of<CSimuTagBrowseDlg>("设备", [](QWidget* p) { return std::make_unique<CSimuTagBrowseDlg>(p); }),
            Of<CSimuHenryRegressionConfgDlg>("亨利系数设置", [](QWidget* p) { return std::make_unique<CSimuHenryRegressionConfgDlg>(p); }),
            Of<CSimuReactorParaConfigDlg>("反应参数定义", [](QWidget* p) { return std::make_unique<CSimuReactorParaConfigDlg>(std::vector<CSimuReaction*>{}, p); }),
            Of<CInstrumentIndicatorConfgDlg>("仪表配置", [](QWidget* p) { return std::make_unique<CInstrumentIndicatorConfgDlg>(p); }),
            Of<CInstrumentMaterialIndicatorConfgDlg>("组分仪表配置", [](QWidget* p) { return std::make_unique<CInstrumentMaterialIndicatorConfgDlg>(p); }),
            Of<CSimuLoginDlg>("访问密码", [](QWidget* p) { return std::make_unique<CSimuLoginDlg>(p); }),
            Of<CSimuMaterialBankConfgDlg>("物性库", [&](QWidget* p) { return std::make_unique<CSimuMaterialBankConfgDlg>(workingCopies, *m_engine.GetSimuMaterialBank(), p); }),
            Of<CDensityRegressionConfgDlg>("密度参数", [&](QWidget* p) { return std::make_unique<CDensityRegressionConfgDlg>(functors.density, p); }),
            Of<CCPConfgDlg>("比热容参数", [&](QWidget* p) { return std::make_unique<CCPConfgDlg>(functors.heatCapacity, p); }),
            Of<CEquipRegressionFunctorConfgDlg>("饱和蒸汽压参数", [&](QWidget* p) { return std::make_unique<CEquipRegressionFunctorConfgDlg>(functors.vapourPressure, p); }),
            Of<CEnthalpyRegressionFunctorConfgDlg>("焓参数", [&](QWidget* p) { return std::make_unique<CEnthalpyRegressionFunctorConfgDlg>(functors.enthalpy, p); }),
            Of<CActivityRegressionConfgDlg>("活度系数", [&](QWidget* p) { return std::make_unique<CActivityRegressionConfgDlg>(functors.activity, p); }),
            Of<CHenryRegressionConfgDlg>("亨利系数", [&](QWidget* p) { return std::make_unique<CHenryRegressionConfgDlg>(functors.henry, p); }),
            Of<CPhaseEquipConfgDlg>("相平衡常数", [&](QWidget* p) { return std::make_unique<CPhaseEquipConfgDlg>(functors.phaseEquilibrium, p); }),
            // Scoring.
            Of<CDraskelConfgDlg>("评分规则配置", [&](QWidget* p) { return std::make_unique<CDraskelConfgDlg>(*m_project.GetScoring(), p); }),
            Of<CQuaRuleSettingDlg>("控制回路设置", [&](QWidget* p) { return std::make_unique<CQuaRuleSettingDlg>(qualityRule, p); }),
            Of<CSafetyRuleSetDlg>("稳定与安全要求设置", [&](QWidget* p) { return std::make_unique<CSafetyRuleSetDlg>(safetyRule, p); }),
            Of<CAccumulativeSetDlg>("累积量设置", [&](QWidget* p) { return std::make_unique<CAccumulativeSetDlg>(accumulativeRule, p); }),
            Of<CAdapterConfigDlg>("转接符配置", [](QWidget* p) { return std::make_unique<CAdapterConfigDlg>(1, true, "A1", p); }),
            Of<COpeartionRuleSetDlg>("操作步骤设置", [&](QWidget* p) { return std::make_unique<COpeartionRuleSetDlg>(operationRule, p); }),
            Of<CConditionConfigDlg>("条件设置", [](QWidget* p) { return std::make_unique<CConditionConfigDlg>(std::vector<OperationCondition>{}, p); }),
            Of<CActionConfigDlg>("动作设置", [](QWidget* p) { return std::make_unique<CActionConfigDlg>(std::vector<OperationAction>{}, p); }),
            Of<CTargetConfigDlg>("操作要求设置", [](QWidget* p) { return std::make_unique<CTargetConfigDlg>(std::vector<OperationCondition>{}, p); }),
            Of<CValueSetInDetailDlg>("变量数值详细设置", [](QWidget* p) { return std::make_unique<CValueSetInDetailDlg>("50", ValueRange{}, p); }),
            Of<CPhaseScoreResultDlg>("评分结果", [&](QWidget* p) { return std::make_unique<CPhaseScoreResultDlg>("学员", 0, m_folder, p); }),
            // Trends.
            Of<CISECalculateDlg>("ISE计算", [](QWidget* p) { return std::make_unique<CISECalculateDlg>(std::vector<double>{1, 2}, "LI101", p); }, false),
            Of<CGraphAddNewDlg>("曲线属性", [](QWidget* p) { return std::make_unique<CGraphAddNewDlg>(p); }),
            Of<CTrendBlockWnd>("趋势", [&](QWidget* p) { return std::make_unique<CTrendBlockWnd>(trendBlock, p); }),
            Of<CPlotWndDialog>("曲线", [&](QWidget* p) { return std::make_unique<CPlotWndDialog>(plot, p); }),
            // PLC link.
            Of<CIECommConfigDlg>("Ethernet Communication Configuration", [](QWidget* p) { return std::make_unique<CIECommConfigDlg>(CPlcLinkConfig{}, CPlcLinkSettings{}, p); }),
            Of<CTagListConfgDlg>("Tag List Configuration", [](QWidget* p) { return std::make_unique<CTagListConfgDlg>(0, 0, p); }),
            Of<CTagInfoDlg>("Tag Infomation Configuration", [](QWidget* p) { return std::make_unique<CTagInfoDlg>(p); }),
            // Process data, the process diagram and the workbench.
            Of<CProcessArrayDataItemDlg>("数据项", [&](QWidget* p) { return std::make_unique<CProcessArrayDataItemDlg>(&arrayCenter, ArrayPickMode::Source, p); }),
            Of<CPMDTextIndicatorConfigDlg>("文本指示配置", [](QWidget* p) { return std::make_unique<CPMDTextIndicatorConfigDlg>(p); }),
            Of<CPMDTextConfigDlg>("静态文本", [](QWidget* p) { return std::make_unique<CPMDTextConfigDlg>(p); }),
            Of<CPMDShapeConnPointConfgDlg>("连接点配置", [](QWidget* p) { return std::make_unique<CPMDShapeConnPointConfgDlg>(p); }),
            Of<CFOPageSetupDialog>("页面设置", [](QWidget* p) { return std::make_unique<CFOPageSetupDialog>(CSize(1000, 800), 10, p); }),
            Of<CPropertySheet>("属性页", [](QWidget* p) { return std::make_unique<CPropertySheet>("参数", p); }),
            Of<CNewProjectConfigDlg>("新建实验", [](QWidget* p) { return std::make_unique<CNewProjectConfigDlg>(CVelmoraProject::AvailableModules(), p); }),
            Of<CProjectInfoDlg>("当前工程信息", [](QWidget* p) { return std::make_unique<CProjectInfoDlg>("工程", "/tmp", p); }),
            Of<CSimuDataTagConfigDlg>("数据点相关配置", [&](QWidget* p) { return std::make_unique<CSimuDataTagConfigDlg>(m_project.GetHoldane(), p); }),
            Of<CFaultSetDlg>("故障设置", [&](QWidget* p) { return std::make_unique<CFaultSetDlg>(&m_engine, std::vector<FaultSetting>{}, p); }),
            Of<CDataMonitorDlg>("数据监视", [&](QWidget* p) { return std::make_unique<CDataMonitorDlg>(*m_project.GetDataMonitor(), p); }),
            Of<CDataMonitorSelectDlg>("数据配置", [&](QWidget* p) { return std::make_unique<CDataMonitorSelectDlg>(std::vector<MonitorRecord>{}, m_project.GetHoldane(), p); }),
            Of<CUserLoginDlg>("登陆", [](QWidget* p) { return std::make_unique<CUserLoginDlg>(p); }),
        };
    }
    // The factories hold a pointer to this object. A copied table would go on using the original's
    // members, even after the original is gone. Declaring this constructor also keeps the compiler
    // from supplying a move, which would break the factories in the same way.
    EveryDialogClass(const EveryDialogClass&) = delete;
    // The reference members could not be bound to another project and engine either.
    EveryDialogClass& operator=(const EveryDialogClass&) = delete;

    // The reference points into this object, so keep the object in a variable while looping over
    // the entries.
    const std::vector<DialogClass>& Classes() const { return m_classes; }

private:
    // Not owned. The factories ask it for its scoring, data monitor and data center only when they
    // are called, so those modules must exist by the time such a dialog is made.
    CVelmoraProject& m_project;
    // Bound by dereferencing the project's engine, so the project must have one. It stands above
    // m_valveDevice because members are initialised in the order of declaration and the valve is
    // made through it.
    CMarvoltSimuEngine& m_engine;
    // Owned here, so it goes away with this object. The 属性配置 factory dereferences it, which means
    // the engine must really have made a valve for that type.
    std::unique_ptr<CSimuConnDevice> m_valveDevice;
    // Converted once from the QString of the constructor; the 评分结果 dialog receives it.
    CString m_folder;
    // What the dialogs edit; the detail faceplate opens from the compact one.
    CSLPlugInPortModule plugIn;
    // Handed by reference to 数据输出点配置, a separate module from the plug-in above and from toDcs, so
    // the three output and input dialogs do not see each other's entries.
    CSLPlugOutPortModule plugOut;
    // For the control logic's PID dialog only. The DCS faceplates work on record and controller
    // instead.
    CSLPIDCtrlModule pid;
    // Used by PID控制输出点, whose dialog class differs from that of the plain output point.
    CSLPlugOutPortToDCSModule toDcs;
    // One shape for two dialogs: 数据源 and 阀门 both get its address, so what one writes into it is
    // there when the other is made. It is a DCS shape and has no tie here to m_valveDevice.
    COperationShape valve;
    // The 开关 dialog gets its address, while the name 泵房 is passed separately by the factory.
    CSwitchShape pump;
    CLevelInstrumentShape level;
    // Shared by 数据仪表配置 and 数据仪表, the dialog that sets the instrument up and its faceplate.
    CDataInstrumentShape instrument;
    // Passed to the PID面板 factory and also to compact while this object is being constructed, so
    // it must stay declared above compact.
    CPIDControllerShape controller;
    // Behind PID位号, PID面板 and compact, so the three work from one set of parameters. Like
    // controller, it has to be declared above compact.
    PIDModuleParameters record;
    // Both step dialogs get its address. The configuration dialog is also given -1 as its index,
    // and the guide takes the list alone.
    StepGuideList steps;
    // The seven coefficient dialogs take one member each, from density to phaseEquilibrium, so
    // they do not touch one another's coefficients.
    ComponentFunctors functors;
    // Goes to the 物性库 dialog together with the engine's own material bank. That bank belongs to
    // the open project and is not a private copy like most of the things here.
    MaterialWorkingMap workingCopies;
    // Each of the four rule dialogs has its own rule object. The condition, action and target
    // dialogs need none, since their factories pass an empty vector made on the spot.
    CQualityRule qualityRule;
    CSafetyRule safetyRule;
    CAccumulativeRule accumulativeRule;
    COperationRule operationRule;
    // A separate center for the 数据项 dialog. 数据点相关配置 and 数据配置 are given the project's own through
    // GetHoldane() instead.
    CProcessArrayHoldane arrayCenter;
    CTrendBlock trendBlock;
    CPlotWnd plot;
    // The detail faceplate's factory ignores its parent argument and builds on this dialog, so it
    // must exist beforehand. It is constructed from record and controller, and members are built
    // in the order of declaration whatever the initialiser list says; moving it above them would
    // hand it objects not yet constructed. The main window is passed as its parent and must
    // outlive it.
    CPIDControllerDlg compact;
    // Filled in the constructor's body, when the members above already exist. As the last member
    // it is destroyed first, so the factories are gone before the things they refer to.
    std::vector<DialogClass> m_classes;
};
