/*
 * Builds the main window's menus, tool bar and status bar and connects command IDs to operations
 * on the current project. LoadFrame creates the visible parts first and then maps the commands;
 * each command mapped here pairs a handler with an update function that enables or disables it.
 * Both look up the project when they are called, so they follow whichever project is open and cope
 * with none. OnRun and OnStop switch the run state and the run timer together, and OnTimer drives
 * the project's ticks while that timer runs.
 */
#include "workbench/MainFrame.h"

#include "controllogic/ui/Corvane.h"
#include "engine/core/BaseQuorvel.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/PrintCommandIds.h"
#include "platform/ui/QtText.h"
#include "scoring/Draskel.h"
#include "trend/ui/Strovik.h"
#include "workbench/CommandIds.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/DraskelResultSource.h"
#include "workbench/EthernetDataAgent.h"
#include "workbench/FaultSetDlg.h"
#include "workbench/ProcessModeler.h"
#include "workbench/SimuDataTagConfigDlg.h"
#include "workbench/StudentStationManager.h"
#include "workbench/VelmoraApp.h"
#include "workbench/VelmoraDoc.h"
#include "workbench/VelmoraProject.h"
#include "workbench/diagram/PMDDoc.h"
#include "workbench/diagram/PMDView.h"
#include "workbench/experiment/ExperimentPlatformClient.h"
#include "workbench/experiment/ScoreSubmission.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include <utility>

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

namespace {

struct ToolButton {
    UINT id;
    // The icon in the resources, empty for a separator.
    const char* icon;
    // Status-bar prompt, then after a line feed the tool tip (the whole text
    // when it has none).
    const char* prompt;
};

// The buttons appear in this order, and an id of 0 puts a separator between groups. None of these
// prompts holds a line feed, so status prompt and tool tip are the same text for each button.
constexpr ToolButton kToolButtons[] = {
    {ID_PROJECT_OPEN, "open", "打开"},
    {ID_PROJECT_SAVE, "save", "保存"},
    {ID_FILE_PRINT, "print", "打印"},
    {ID_FILE_PRINT_PREVIEW, "print-preview", "打印预览"},
    {0, "", ""},
    {ID_RUN, "run", "运行"},
    {ID_STOP, "stop", "停止"},
    {0, "", ""},
    {ID_RESET_TICKS, "reset-ticks", "曲线回冷态"},
    {ID_RESET_COLD_STATE, "reset-cold", "模型回冷态"},
    {ID_MODELER_CONFIG, "modeler", "建模组态"},
    {ID_TRENDS_CONFIG, "trends", "趋势曲线"},
    {ID_CONTROL_LOGIC_CONFIG, "control-logic", "内控组态"},
    {ID_DCS_CONFIG, "dcs", "仿DCS"},
    {ID_SCORING_OPERATION_CONFIG, "operations", "操作"},
    {ID_STUDENT_STATIONS, "teacher", "教师站"},
    {ID_DATA_POINTS, "data-source", "数据源"},
    {ID_LEAVE_DESIGN_MODE, "leave-design", "退出设计模式"},
    {ID_ENTER_DESIGN_MODE, "enter-design", "进入设计模式"},
    {ID_ENGINE_SELF_TEST, "engine-test", "仿真引擎内部测试"},
};

// Takes the part before the first line feed: "Open a file\nOpen" gives "Open a file", and a text
// without a line feed is returned whole.
QString StatusPrompt(const char* prompt)
{
    const QString text = QString::fromUtf8(prompt);
    return text.section(QLatin1Char('\n'), 0, 0);
}

// Takes the part after the first line feed: in "Open a file\nOpen" it stands at position 11, so
// the text from position 12, "Open", is returned.
QString ToolTip(const char* prompt)
{
    const QString text = QString::fromUtf8(prompt);
    const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
    return lineFeed < 0 ? text : text.mid(lineFeed + 1);
}

// The name is the bare file name in the resources: "run" becomes ":/workbench/icons/run.svg".
QIcon ResourceIcon(const char* name)
{
    return QIcon(QStringLiteral(":/workbench/icons/%1.svg").arg(QLatin1String(name)));
}

const char* const kResetTicksQuestion =
    "重设系统时间从零开始，将导致趋势曲线清空。您确定要进行重设操作吗？";
const char* const kResetColdStateQuestion =
    "您是否确定要恢复到冷态？恢复到冷态将使所有工艺参数回到最初的状态，但趋势曲线中的数据保留不变。";

bool Confirmed(const char* question)
{
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter by reflex does not confirm a
    // reset. Any answer other than Yes counts as a refusal.
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, kAppTitle) == IDYES;
}

} // namespace

QIcon CMainFrame::ProgramIcon()
{
    return ResourceIcon("velmora");
}

CMainFrame::CMainFrame()
{
    setWindowIcon(ProgramIcon());
}

bool CMainFrame::LoadFrame()
{
    // The menus come before the tool bar because CreateToolBar gives an action a caption only when
    // it has none yet. In the other order the short button prompts would be set before the menu
    // captions.
    CreateMenus();
    // If either bar cannot be made, the function ends before any command is mapped or the title is
    // set.
    if (!CreateToolBar() || !CreateStatusBar())
        return false;
    MapRunCommands();
    MapDataCommands();
    MapModelerCommands();
    MapControlLogicCommands();
    MapTrendCommands();
    MapScoringCommands();
    MapDcsCommands();
    OnUpdateFrameTitle();
    return true;
}

void CMainFrame::CreateMenus()
{
    QMenu* system = AddMenu("系统");
    // The active diagram, DCS page or trend window prints itself; Ctrl+P
    // reaches it whichever of its parts has the focus.
    AddCommandToMenu(system, ID_FILE_PRINT, "打印...")->setShortcut(QKeySequence::Print);
    AddCommandToMenu(system, ID_FILE_PRINT_DIRECT, "直接打印");
    AddCommandToMenu(system, ID_FILE_PRINT_PREVIEW, "打印预览");
    system->addSeparator();
    AddCommandToMenu(system, ID_APP_EXIT, "退出");

    // The project's keys work from every window of the program: the main
    // window and those that stand beside it (a controller's faceplate, a
    // step guide, the monitors); a modal dialog keeps them while it is open.
    QMenu* project = AddMenu("工程");
    // Qt's default shortcut context is the window that holds the action; the application-wide
    // context is what carries these keys to the other windows.
    const auto projectKey = [](QAction* action, QKeyCombination key) {
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::ApplicationShortcut);
    };
    projectKey(AddCommandToMenu(project, ID_PROJECT_NEW, "新建工程"), Qt::CTRL | Qt::Key_N);
    projectKey(AddCommandToMenu(project, ID_PROJECT_OPEN, "打开工程"), Qt::CTRL | Qt::Key_O);
    AddCommandToMenu(project, ID_PROJECT_CLOSE, "关闭工程");
    project->addSeparator();
    projectKey(AddCommandToMenu(project, ID_PROJECT_SAVE, "保存工程"), Qt::CTRL | Qt::Key_S);
    AddCommandToMenu(project, ID_PROJECT_SAVE_AS, "工程另存为");
    project->addSeparator();
    AddCommandToMenu(project, ID_PROJECT_INFO, "当前工程");

    QMenu* view = AddMenu("视图");
    QMenu* modeler = AddMenu("建模组态", view);
    AddCommandToMenu(modeler, ID_MODELER_CONFIG, "组态界面");
    AddCommandToMenu(modeler, ID_MODELER_PAGE_SETUP, "页面设置");
    modeler->addSeparator();
    AddCommandToMenu(modeler, ID_MODELER_SHOW_TOOLBOX, "显示功能组件");
    AddCommandToMenu(modeler, ID_MODELER_HIDE_TOOLBOX, "隐藏功能组件");
    modeler->addSeparator();
    AddCommandToMenu(modeler, ID_MATERIAL_BANK, "物性库");
    QMenu* controlLogic = AddMenu("内控组态", view);
    AddCommandToMenu(controlLogic, ID_CONTROL_LOGIC_CONFIG, "内控组态界面");
    AddCommandToMenu(controlLogic, ID_CONTROL_LOGIC_PAGE_SETUP, "内控页面设置");
    AddCommandToMenu(view, ID_TRENDS_CONFIG, "趋势曲线");
    QMenu* scoring = AddMenu("自动评分", view);
    AddCommandToMenu(scoring, ID_SCORING_RULE_CONFIG, "评分规则配置");
    AddCommandToMenu(scoring, ID_SCORING_OPERATION_CONFIG, "操作步骤配置/导航");
    // Qt reads a single ampersand in an action's text as the mark of a shortcut letter; the
    // doubled one shows as one plain ampersand.
    AddCommandToMenu(scoring, ID_SCORING_SHOW_RESULT, "(显示&&提交)评分结果");
    AddCommandToMenu(scoring, ID_SCORING_OPERATION_STATE, "操作进度列表");
    AddCommandToMenu(view, ID_STUDENT_STATIONS, "学生站管理");
    QMenu* dcs = AddMenu("仿DCS控制", view);
    AddCommandToMenu(dcs, ID_DCS_CONFIG, "DCS组态界面");
    AddCommandToMenu(dcs, ID_DCS_PAGE_SETUP, "DCS页面设置");
    AddCommandToMenu(dcs, ID_DCS_ADD_PAGE, "添加DCS画面");

    QMenu* communication = AddMenu("数据通讯");
    AddCommandToMenu(communication, ID_DATA_POINTS, "仿真引擎数据点");
    QMenu* ethernet = AddMenu("Ethernet通讯", communication);
    AddCommandToMenu(ethernet, ID_PLC_CONFIG, "通讯配置");
    AddCommandToMenu(ethernet, ID_PLC_MONITOR, "通讯数据监视");

    QMenu* monitor = AddMenu("数据监视");
    AddCommandToMenu(monitor, ID_DATA_MONITOR, "数据状态");

    QMenu* faults = AddMenu("故障设置");
    AddCommandToMenu(faults, ID_FAULT_SETTINGS, "仪表阀门等故障");

    QMenu* help = AddMenu("帮助");
    AddCommandToMenu(help, ID_APP_ABOUT, "关于 Velmora...");
}

bool CMainFrame::CreateToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("标准"));
    if (!m_toolBar)
        return false;
    // Qt identifies a tool bar by its object name when a main window's layout is saved or
    // restored.
    m_toolBar->setObjectName(QStringLiteral("StandardToolBar"));
    m_toolBar->setIconSize(QSize(20, 20));
    for (const ToolButton& button : kToolButtons) {
        if (button.id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        // The button and the menu entry are reached by the same command ID, so enabling and
        // handling are mapped once per ID and not per widget.
        QAction* action = GetCommandAction(button.id);
        action->setIcon(ResourceIcon(button.icon));
        action->setStatusTip(StatusPrompt(button.prompt));
        action->setToolTip(ToolTip(button.prompt));
        // Commands that also have a menu entry keep its caption, as "打开工程" does for the open
        // button. A command found only on the tool bar, such as ID_RUN, takes its prompt as
        // caption.
        if (action->text().isEmpty())
            action->setText(ToolTip(button.prompt));
        m_toolBar->addAction(action);
    }
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    if (!bar)
        return false;
    // Permanent widgets sit at the right and are not covered by temporary messages, so the run
    // notice and the PLC status stay readable while a command's prompt shows at the left.
    m_runNotice = new QLabel(bar);
    bar->addPermanentWidget(m_runNotice);
    m_plcStatus = new QLabel(bar);
    bar->addPermanentWidget(m_plcStatus);
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(QString::fromLatin1(indicator), bar);
        pane->setEnabled(false);
        pane->setMinimumWidth(40);
        pane->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(pane);
    }
    // The idle prompt returns whenever a command's prompt goes away.
    const QString idlePrompt = QStringLiteral("就绪");
    // Showing the idle prompt raises messageChanged again, but with a text that is not empty, so
    // the handler does not call itself endlessly. With the bar as context object, the connection
    // ends when the bar is destroyed.
    QObject::connect(bar, &QStatusBar::messageChanged, bar, [bar, idlePrompt](const QString& message) {
        if (message.isEmpty())
            bar->showMessage(idlePrompt);
    });
    bar->showMessage(idlePrompt);
    return true;
}

void CMainFrame::MapRunCommands()
{
    // Shared by the two resets, which are open only while the project is stopped and has a data
    // center. The project is looked up anew on each update instead of being captured, since
    // another one may have been opened meanwhile.
    const auto stoppedWithDataCenter = [](CCmdUI* ui) {
        const CVelmoraProject* project = GetCurrentProject();
        ui->Enable(project && project->GetRunState() == CVelmoraProject::kStopped && project->GetHoldane());
    };
    MapCommand(ID_RUN, [this] { OnRun(); });
    // Run and stop are enabled in different states, kStopped and kRunning, so at most one of the
    // two is available at a time.
    MapUpdate(ID_RUN, [](CCmdUI* ui) {
        const CVelmoraProject* project = GetCurrentProject();
        ui->Enable(project && project->GetRunState() == CVelmoraProject::kStopped);
    });
    MapCommand(ID_STOP, [this] { OnStop(); });
    MapUpdate(ID_STOP, [](CCmdUI* ui) {
        const CVelmoraProject* project = GetCurrentProject();
        ui->Enable(project && project->GetRunState() == CVelmoraProject::kRunning);
    });
    MapCommand(ID_RESET_TICKS, [this] { OnResetTicks(); });
    MapUpdate(ID_RESET_TICKS, stoppedWithDataCenter);
    MapCommand(ID_RESET_COLD_STATE, [this] { OnResetColdState(); });
    MapUpdate(ID_RESET_COLD_STATE, stoppedWithDataCenter);
    // No menu, tool bar or accelerator sends these; the factor stays 1.
    for (const auto& [id, factor] : {std::pair{ID_SPEED_1, 1}, std::pair{ID_SPEED_2, 2}, std::pair{ID_SPEED_4, 4}}) {
        // The init-capture copies the factor into the lambda; in C++17 a structured binding cannot
        // be captured by its plain name. The copy also outlives the loop variable.
        MapCommand(id, [this, factor = factor] { m_speedFactor = factor; });
        MapUpdate(id, [this, factor = factor](CCmdUI* ui) {
            const CVelmoraProject* project = GetCurrentProject();
            ui->Enable(project && project->GetRunState() == CVelmoraProject::kStopped && project->GetEngine());
            // Exactly the entry whose factor is in force carries the check mark, so the three
            // behave like a radio group.
            ui->SetCheck(m_speedFactor == factor ? 1 : 0);
        });
    }
    MapCommand(ID_STUDENT_STATIONS, [] {
        // The handler repeats the update function's test, so it does nothing if it is reached
        // while no project or no station manager exists.
        if (CVelmoraProject* project = GetCurrentProject(); project && project->GetStudentStations())
            project->GetStudentStations()->DoConfig();
    });
    MapUpdate(ID_STUDENT_STATIONS, [](CCmdUI* ui) {
        const CVelmoraProject* project = GetCurrentProject();
        ui->Enable(project && project->GetStudentStations());
    });
}

void CMainFrame::MapDataCommands()
{
    MapCommand(ID_DATA_MONITOR, [this] { OnDataMonitor(); });
    MapUpdate(ID_DATA_MONITOR, [](CCmdUI* ui) {
        const CVelmoraProject* project = GetCurrentProject();
        ui->Enable(project && project->GetHoldane());
    });
    MapCommand(ID_DATA_POINTS, [this] { OnDataPoints(); });
    MapUpdate(ID_DATA_POINTS, [](CCmdUI* ui) {
        const CVelmoraProject* project = GetCurrentProject();
        ui->Enable(project && project->GetRunState() == CVelmoraProject::kStopped && project->GetHoldane());
    });
    // The PLC link is configured and its monitor opened while stopped.
    const auto stoppedWithPlcLink = [](CCmdUI* ui) {
        const CVelmoraProject* project = GetCurrentProject();
        ui->Enable(project && project->GetRunState() == CVelmoraProject::kStopped && project->GetPlcLink());
    };
    MapCommand(ID_PLC_CONFIG, [this] { OnPlcConfiguration(); });
    MapUpdate(ID_PLC_CONFIG, stoppedWithPlcLink);
    MapCommand(ID_PLC_MONITOR, [] {
        if (CVelmoraProject* project = GetCurrentProject(); project && project->GetPlcLink())
            project->GetPlcLink()->DoMonitoring();
    });
    MapUpdate(ID_PLC_MONITOR, stoppedWithPlcLink);
    MapCommand(ID_FAULT_SETTINGS, [this] { OnFaultSettings(); });
    MapUpdate(ID_FAULT_SETTINGS, [](CCmdUI* ui) {
        const CVelmoraProject* project = GetCurrentProject();
        // The fault dialog needs the engine's interface, so it is not enough that a data center
        // exists: it must also be a CBaseQuorvel. OnFaultSettings makes the same cast.
        ui->Enable(project && dynamic_cast<CBaseQuorvel*>(project->GetHoldane()));
    });
}

namespace {

// Returns null both when no project is open and when the project has no modeler; CurrentDiagram
// builds on it in the same way, so callers have a single null to test.
CProcessModeler* CurrentModeler()
{
    const CVelmoraProject* project = GetCurrentProject();
    return project ? project->GetModeler() : nullptr;
}

CPMDDoc* CurrentDiagram()
{
    const CProcessModeler* modeler = CurrentModeler();
    return modeler ? modeler->GetActiveDoc() : nullptr;
}

// Design mode changes only while the simulation is stopped, on a project
// with the engine and the modeler.
bool CanSwitchDesignMode(int fromFlag)
{
    const CVelmoraProject* project = GetCurrentProject();
    return project && project->GetRunState() == CVelmoraProject::kStopped && project->GetEngine() &&
           project->GetModeler() && project->GetModeler()->GetDesignFlag() == fromFlag;
}

bool CanEditMaterialBank()
{
    const CVelmoraProject* project = GetCurrentProject();
    return project && project->GetRunState() == CVelmoraProject::kStopped && project->GetEngine();
}

} // namespace

void CMainFrame::MapModelerCommands()
{
    const auto withModeler = [](CCmdUI* ui) { ui->Enable(CurrentModeler() != nullptr); };
    MapCommand(ID_MODELER_CONFIG, [] {
        if (CProcessModeler* modeler = CurrentModeler())
            modeler->DoConfig();
    });
    MapUpdate(ID_MODELER_CONFIG, withModeler);
    // The process diagram's page set-up, whichever window is active.
    MapCommand(ID_MODELER_PAGE_SETUP, [] {
        const CPMDDoc* diagram = CurrentDiagram();
        // A missing diagram, a diagram without a view and a first view of another class all end as
        // null here, and the command then does nothing.
        if (auto* view = diagram ? dynamic_cast<CPMDView*>(diagram->GetFirstView()) : nullptr)
            view->OnPageSetup();
    });
    MapUpdate(ID_MODELER_PAGE_SETUP, withModeler);
    MapCommand(ID_MODELER_SHOW_TOOLBOX, [] {
        if (CPMDDoc* diagram = CurrentDiagram())
            diagram->ShowPageBox();
    });
    MapUpdate(ID_MODELER_SHOW_TOOLBOX, [](CCmdUI* ui) {
        const CPMDDoc* diagram = CurrentDiagram();
        // A view is required here because an enabled command must have a window to act in. The
        // hide command needs only a visible box, so the two are not enabled together.
        ui->Enable(diagram && diagram->GetFirstView() && !diagram->IsPageBoxVisible());
    });
    MapCommand(ID_MODELER_HIDE_TOOLBOX, [] {
        if (CPMDDoc* diagram = CurrentDiagram())
            diagram->HidePageBox();
    });
    MapUpdate(ID_MODELER_HIDE_TOOLBOX, [](CCmdUI* ui) {
        const CPMDDoc* diagram = CurrentDiagram();
        ui->Enable(diagram && diagram->IsPageBoxVisible());
    });
    MapCommand(ID_LEAVE_DESIGN_MODE, [] {
        CProcessModeler* modeler = CurrentModeler();
        if (!modeler)
            return;
        // The active diagram leaves design mode before the modeler's flag is cleared. The flag is
        // cleared even when no diagram is active.
        if (CPMDDoc* diagram = modeler->GetActiveDoc())
            diagram->LeaveDesignMode();
        modeler->SetDesignFlag(0);
    });
    MapUpdate(ID_LEAVE_DESIGN_MODE, [](CCmdUI* ui) { ui->Enable(CanSwitchDesignMode(1)); });
    MapCommand(ID_ENTER_DESIGN_MODE, [] {
        if (CProcessModeler* modeler = CurrentModeler())
            modeler->EnterDesignMode();
    });
    MapUpdate(ID_ENTER_DESIGN_MODE, [](CCmdUI* ui) { ui->Enable(CanSwitchDesignMode(0)); });
    // The engine's component bank is edited while the simulation is stopped.
    MapCommand(ID_MATERIAL_BANK, [] {
        CVelmoraProject* project = GetCurrentProject();
        // Tested again when the command runs. A true result also proves that project and its
        // engine are not null, which the call below relies on.
        if (!CanEditMaterialBank())
            return;
        project->GetEngine()->DoMaterialSetConfg();
    });
    MapUpdate(ID_MATERIAL_BANK, [](CCmdUI* ui) { ui->Enable(CanEditMaterialBank()); });
}

void CMainFrame::MapControlLogicCommands()
{
    // The lookup captures nothing, so the handlers below can hold copies of it. Capturing it by
    // reference would leave them with a dangling reference once this function returns.
    const auto controlLogic = [] {
        const CVelmoraProject* project = GetCurrentProject();
        return project ? project->GetControlLogic() : nullptr;
    };
    const auto withControlLogic = [controlLogic](CCmdUI* ui) { ui->Enable(controlLogic() != nullptr); };
    MapCommand(ID_CONTROL_LOGIC_CONFIG, [controlLogic] {
        if (CCorvane* module = controlLogic())
            module->DoConfig();
    });
    MapUpdate(ID_CONTROL_LOGIC_CONFIG, withControlLogic);
    MapCommand(ID_CONTROL_LOGIC_PAGE_SETUP, [controlLogic] {
        if (CCorvane* module = controlLogic()) {
            // The configuration is opened first, as ID_CONTROL_LOGIC_CONFIG does, so the page
            // set-up can be chosen without opening it beforehand.
            module->DoConfig();
            module->DoPageConfig();
        }
    });
    MapUpdate(ID_CONTROL_LOGIC_PAGE_SETUP, withControlLogic);
}

void CMainFrame::MapTrendCommands()
{
    MapCommand(ID_TRENDS_CONFIG, [] {
        // The module is fetched from the project at each use and not kept, because it belongs to
        // the project and may go away with it.
        if (CVelmoraProject* project = GetCurrentProject(); project && project->GetTrends())
            project->GetTrends()->DoConfig();
    });
    MapUpdate(ID_TRENDS_CONFIG, [](CCmdUI* ui) {
        const CVelmoraProject* project = GetCurrentProject();
        ui->Enable(project && project->GetTrends());
    });
}

void CMainFrame::OnRun()
{
    CVelmoraProject* project = GetCurrentProject();
    if (!project)
        return;
    // A run that is already under way is not started a second time: the state is set to running
    // and the timer is set, without calling Start.
    if (project->GetRunState() != CVelmoraProject::kStopped) {
        project->SetRunState(CVelmoraProject::kRunning);
        SetTimer(kRunTimerId, kRunTimerPeriodMs);
        return;
    }
    // When Start reports failure, the state stays stopped, the timer is not set and the previous
    // run's notice remains on the status bar.
    if (!project->Start())
        return;
    // Cleared only now that a new run has begun, so the notice of the last run can be read until
    // then.
    m_runNotice->clear();
    project->SetRunState(CVelmoraProject::kRunning);
    SetTimer(kRunTimerId, kRunTimerPeriodMs);
}

void CMainFrame::OnStop()
{
    CVelmoraProject* project = GetCurrentProject();
    if (!project)
        return;
    // The project is stopped before its state changes and before the timer ends. The notice is
    // left in place, and the speed factor keeps its value for the next run.
    project->Stop();
    project->SetRunState(CVelmoraProject::kStopped);
    KillTimer(kRunTimerId);
}

void CMainFrame::OnResetTicks()
{
    CVelmoraProject* project = GetCurrentProject();
    // The null test comes first, so without a project the question is not even asked.
    if (project && Confirmed(kResetTicksQuestion))
        project->ResetTickCounter();
}

void CMainFrame::OnResetColdState()
{
    CVelmoraProject* project = GetCurrentProject();
    if (project && Confirmed(kResetColdStateQuestion))
        project->ResetColdState();
}

void CMainFrame::OnTimer(UINT id)
{
    CVelmoraProject* project = GetCurrentProject();
    if (!project)
        return;
    if (id == kRunTimerId) {
        // The speed factor sets how many ticks one timer period carries, while the period itself
        // stays the same: with a factor of 4, OnTick runs four times per timer event.
        for (int tick = 0; tick < m_speedFactor; ++tick)
            project->OnTick();
        // Read once after all ticks of this event, so the label shows the notice as the last tick
        // left it.
        m_runNotice->setText(ToQString(project->GetRunNotice()));
    }
    CMDIFrameWnd::OnTimer(id);
}

void CMainFrame::OnUpdateFrameTitle()
{
    // The project file's name without its extension: the same after "new"
    // as after opening the file, although opening names the project by the
    // whole file name.
    const CVelmoraProject* project = GetCurrentProject();
    const CVelmoraDoc* document = project ? project->GetDocument() : nullptr;
    // completeBaseName cuts only the last extension, so "plant.v2.prj" gives "plant.v2". Without a
    // project, document or path the result is empty and the title is the program's name alone.
    const QString fileTitle =
        document ? QFileInfo(ToQString(document->GetPathName())).completeBaseName() : QString();
    CString title = kAppTitle;
    // A file title that is not empty implies a document and so a project, which is why project
    // needs no test here. A changed project named "plant" gives "plant * - " followed by the
    // program's name.
    if (!fileTitle.isEmpty())
        title = ToCString(fileTitle) + (project->IsModified() ? " * - " : " - ") + kAppTitle;
    // Given again unchanged, the title would lose the maximised child's
    // part until that window put it back.
    if (title == m_frameTitle && GetWindowText().Find(title) == 0)
        return;
    // Holds only the frame's own part of the title. The window text may continue with a child's
    // title, so the test above looks for this part at position 0 and does not compare the whole
    // text.
    m_frameTitle = title;
    SetWindowText(title);
}

bool CMainFrame::OnClose()
{
    auto* app = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    // The answer is CloseProject's own; if the application object is absent or of another class,
    // there is nothing to ask and the result is true.
    return !app || app->CloseProject();
}

void CMainFrame::OnDataMonitor()
{
    CVelmoraProject* project = GetCurrentProject();
    // The project counts as modified only when the monitor reports a change; just looking at the
    // data leaves the flag alone.
    if (project && project->GetDataMonitor()->DoMonitoring(this))
        project->SetModified(true);
}

void CMainFrame::OnDataPoints()
{
    CVelmoraProject* project = GetCurrentProject();
    if (!project)
        return;
    // The dialog works on the project's data center directly and its result is not used, so no
    // list has to be copied back afterwards.
    CSimuDataTagConfigDlg dialog(project->GetHoldane(), this);
    dialog.exec();
}

void CMainFrame::OnFaultSettings()
{
    CVelmoraProject* project = GetCurrentProject();
    auto* engine = project ? dynamic_cast<CBaseQuorvel*>(project->GetHoldane()) : nullptr;
    if (!engine)
        return;
    // The dialog receives the project's current faults as its starting list. On any result but
    // Accepted, neither the project nor the engine is touched.
    CFaultSetDlg dialog(engine, project->GetFaultSettings(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The list goes to both places: the project keeps it as the starting list for the next opening
    // of the dialog, and the engine drops its old faults and takes over the new ones at once.
    project->SetFaultSettings(dialog.GetFaults());
    CFaultSetList::ApplyToEngine(*engine, dialog.GetFaults());
}

void CMainFrame::MapScoringCommands()
{
    // Captures nothing, so it is copied into the handlers below and stays valid after this
    // function has returned.
    const auto scoring = [] {
        const CVelmoraProject* project = GetCurrentProject();
        return project ? project->GetScoring() : nullptr;
    };
    // The rules and the score are handled while the simulation is stopped;
    // the rule diagram shows at any time.
    const auto stoppedWithScoring = [scoring](CCmdUI* ui) {
        const CVelmoraProject* project = GetCurrentProject();
        // The order matters: scoring() returns null without a project, so project is dereferenced
        // only once it is known to exist.
        ui->Enable(scoring() && project->GetRunState() == CVelmoraProject::kStopped);
    };
    MapCommand(ID_SCORING_RULE_CONFIG, [scoring] {
        if (CDraskel* module = scoring())
            module->DoSystemRuleConfig();
    });
    MapUpdate(ID_SCORING_RULE_CONFIG, stoppedWithScoring);
    MapCommand(ID_SCORING_OPERATION_CONFIG, [scoring] {
        if (CDraskel* module = scoring())
            module->DoOperationConfig();
    });
    MapUpdate(ID_SCORING_OPERATION_CONFIG, [scoring](CCmdUI* ui) { ui->Enable(scoring() != nullptr); });
    MapCommand(ID_SCORING_SHOW_RESULT, [this] { OnShowAndSubmitScore(); });
    // The result once the run is stopped, or scoring has ended while the
    // simulation runs on.
    MapUpdate(ID_SCORING_SHOW_RESULT, [scoring](CCmdUI* ui) {
        const CDraskel* module = scoring();
        const CVelmoraProject* project = GetCurrentProject();
        // Here too a module that is not null proves the project exists. While running, the command
        // opens up as soon as IsScoringOver reports true.
        ui->Enable(module && (project->GetRunState() == CVelmoraProject::kStopped || module->IsScoringOver()));
    });
    // The progress list follows the steps at any time, a run included.
    MapCommand(ID_SCORING_OPERATION_STATE, [scoring] {
        if (CDraskel* module = scoring())
            module->ShowOperationState();
    });
    MapUpdate(ID_SCORING_OPERATION_STATE, [scoring](CCmdUI* ui) { ui->Enable(scoring() != nullptr); });
}

void CMainFrame::OnShowAndSubmitScore()
{
    CVelmoraProject* project = GetCurrentProject();
    CExperimentPlatformClient* client = CExperimentPlatformClient::GetInstance();
    // Both a scoring module and a client instance are needed; when either is missing, nothing is
    // shown or submitted.
    if (!project || !project->GetScoring() || !client)
        return;
    // A local adapter that presents the scoring module as a result source; it exists only for the
    // length of the call below.
    CDraskelResultSource result(*project->GetScoring());
    ShowAndSubmitScore(*client, result);
}

void CMainFrame::OnPlcConfiguration()
{
    CVelmoraProject* project = GetCurrentProject();
    if (project && project->GetPlcLink())
        project->GetPlcLink()->DoConfiguration();
}

void CMainFrame::SetPlcStatus(const CString& message)
{
    // A message that arrives while there is no status label is dropped. Each later message
    // replaces the one before, so the label shows the latest state and no history.
    if (m_plcStatus)
        m_plcStatus->setText(ToQString(message));
}
