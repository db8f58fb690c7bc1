#include "workbench/VelmoraApp.h"

#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/ThermoDialogService.h"
#include "plclink/ui/EthernetDialogService.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogFocus.h"
#include "platform/ui/WholeTitle.h"
#include "platform/ui/FileDialogDetails.h"
#include "platform/ui/QtText.h"
#include "processdata/ProcessArrayHoldane.h"
#include "processdata/ui/ProcessArrayDialogPicker.h"
#include "scoring/ui/DraskelDialogService.h"
#include "workbench/CommandIds.h"
#include "workbench/DocTemplateTable.h"
#include "workbench/MainFrame.h"
#include "workbench/NewProjectConfigDlg.h"
#include "workbench/ProjectInfoDlg.h"
#include "workbench/ProjectSnapshot.h"
#include "workbench/VelmoraDoc.h"
#include "workbench/VelmoraProject.h"
#include "workbench/experiment/ui/PlatformLogin.h"

#include <QApplication>
#include <QMdiArea>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

#include <optional>

IMPLEMENT_DYNAMIC(CVelmoraApp, CWinApp)

namespace {

const char* const kRegistryKey = "应用程序向导生成的本地应用程序";
constexpr int kRecentFileCount = 4;
const char* const kSaveQuestion = "在实验关闭前，是否要保存当前状态？";
const char* const kProjectFilter = "(*.vrex)";
const char* const kAnyFileFilter = "所有文件 (*)";
const char* const kProjectSuffix = "vrex";

// A project file chosen by the user; empty when cancelled. Opening offers
// existing project files only; saving proposes the project's file by its
// name, project files listed first.
CString AskProjectPath(QWidget* parent, const char* title, const CString& proposed, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, QString::fromUtf8(title));
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(QString::fromLatin1(kProjectSuffix));
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QString::fromLatin1(kProjectFilter));
    } else {
        dialog.setNameFilters({QString::fromLatin1(kProjectFilter), QString::fromUtf8(kAnyFileFilter)});
        const QFileInfo proposedFile(ToQString(proposed));
        dialog.setDirectory(proposedFile.absolutePath());
        dialog.selectFile(proposedFile.fileName());
    }
    ShowFileDetailsWhole(dialog);
    if (ExecReturningFocus(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return CString();
    return ToCString(dialog.selectedFiles().front());
}

} // namespace

CVelmoraProject* GetCurrentProject()
{
    const auto* app = dynamic_cast<CVelmoraApp*>(AfxGetApp());
    return app ? app->GetProject() : nullptr;
}

CVelmoraApp::CVelmoraApp(QStringList arguments)
    : CWinApp(kAppTitle), m_arguments(std::move(arguments)), m_platformLogin(LogInToExperimentPlatform)
{
    MapProjectCommands();
}

CVelmoraApp::~CVelmoraApp()
{
    // The project's modules go before the windows and templates they use.
    m_project.reset();
    if (m_itemPicker)
        CProcessArrayHoldane::SetItemPicker(nullptr);
    if (m_engineDialogs && CSimuEngineDialogs::Installed() == m_engineDialogs.get())
        CSimuEngineDialogs::Install(nullptr);
    if (m_plcDialogs && CEthernetDialogs::Installed() == m_plcDialogs.get())
        CEthernetDialogs::Install(nullptr);
    if (m_thermoDialogs && GetThermoDialogHandler() == m_thermoDialogs.get())
        SetThermoDialogHandler(nullptr);
    if (m_scoringDialogs && CDraskelDialogs::Installed() == m_scoringDialogs.get())
        CDraskelDialogs::Install(nullptr);
}

CDocument* CVelmoraApp::GetCarrierDocument() const
{
    return m_project ? m_project->GetDocument() : nullptr;
}

bool CVelmoraApp::InitInstance()
{
    if (!CWinApp::InitInstance())
        return false;
    // Every window shows the program's icon, MDI child frames (and their
    // menu-bar button when maximised) included.
    QApplication::setWindowIcon(CMainFrame::ProgramIcon());
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(kRecentFileCount);
    RegisterWorkbenchTemplates(*this);

    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame())
        return false;
    SetMainWnd(std::move(frame));
    // The array data center's pick dialog opens over the main frame.
    m_itemPicker = std::make_unique<CProcessArrayDialogPicker>(GetMainWnd());
    CProcessArrayHoldane::SetItemPicker(m_itemPicker.get());
    // So do the engine's dialogs, the component bank editor and the
    // coefficient dialogs.
    m_engineDialogs = std::make_unique<CEngineDialogService>(GetMainWnd());
    CSimuEngineDialogs::Install(m_engineDialogs.get());
    m_thermoDialogs = std::make_unique<CThermoDialogService>(GetMainWnd());
    SetThermoDialogHandler(m_thermoDialogs.get());
    // The PLC link's configuration dialog too; its monitor stands alone.
    m_plcDialogs = std::make_unique<CEthernetDialogService>(GetMainWnd());
    CEthernetDialogs::Install(m_plcDialogs.get());
    // The scoring dialogs too; the score sheet is proposed in the project's
    // folder.
    m_scoringDialogs = std::make_unique<CDraskelDialogService>(GetMainWnd());
    m_scoringDialogs->SetExportFolderSource([this] { return m_project ? m_project->GetFolder() : CString(); });
    CDraskelDialogs::Install(m_scoringDialogs.get());

    // The normal size fills the screen too, for desktops that cannot
    // maximise.
    if (const QScreen* screen = GetMainWnd()->screen())
        GetMainWnd()->setGeometry(screen->availableGeometry());
    GetMainWnd()->showMaximized();

    // No empty project is made at start; a named one is opened, into the
    // shown window as 工程/打开工程 opens one, so that its maximised windows
    // name the project in the title bar as that command's do. A file that
    // cannot be read has said why, and the workbench starts without it.
    CCommandLineInfo commandLine;
    ParseCommandLine(m_arguments, commandLine);
    if (commandLine.m_nShellCommand != CCommandLineInfo::FileNew)
        ProcessShellCommand(commandLine);
    // A refused login that is not retried, or a cancelled one, ends the program.
    return m_platformLogin(GetMainWnd());
}

CMainFrame* CVelmoraApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(GetMainWnd());
}

void CVelmoraApp::MapProjectCommands()
{
    const auto withProject = [this](CCmdUI* ui) { ui->Enable(m_project != nullptr); };
    MapCommand(ID_PROJECT_NEW, [this] { OnProjectNew(); });
    MapCommand(ID_PROJECT_OPEN, [this] { OnProjectOpen(); });
    MapCommand(ID_PROJECT_CLOSE, [this] { CloseProject(); });
    MapUpdate(ID_PROJECT_CLOSE, withProject);
    MapCommand(ID_PROJECT_SAVE, [this] {
        if (m_project)
            m_project->Save();
    });
    MapUpdate(ID_PROJECT_SAVE, withProject);
    MapCommand(ID_PROJECT_SAVE_AS, [this] { OnProjectSaveAs(); });
    MapUpdate(ID_PROJECT_SAVE_AS, withProject);
    MapCommand(ID_PROJECT_INFO, [this] { OnProjectInfo(); });
    MapUpdate(ID_PROJECT_INFO, withProject);
    MapCommand(ID_APP_ABOUT, [this] { OnAbout(); });
    MapCommand(ID_APP_EXIT, [this] { OnExit(); });
}

bool CVelmoraApp::AttachCarrierDocument(const CString& path)
{
    if (!GetDocTemplate(kProjectTemplate))
        return false;
    auto document = std::make_unique<CVelmoraDoc>();
    document->SetProject(m_project.get());
    // The recent-file list learns the path once the file was written or read.
    document->SetPathName(path, false);
    m_project->SetDocument(std::move(document));
    return true;
}

void CVelmoraApp::DiscardProject()
{
    m_project.reset();
    CloseAllDocuments(true);
    OnProjectChanged();
}

void CVelmoraApp::OnProjectChanged()
{
    if (CMainFrame* frame = GetMainFrame()) {
        frame->OnUpdateFrameTitle();
        frame->UpdateCommandUI();
    }
}

bool CVelmoraApp::CreateProject(const NewProjectSettings& settings)
{
    if (!CloseProject())
        return false;
    m_project = std::make_unique<CVelmoraProject>();
    m_project->SetExperimentType(settings.experimentType);
    m_project->SetMode(settings.mode);
    m_project->SetName(settings.name);
    m_project->SetFolder(settings.folder);
    if (!AttachCarrierDocument(settings.path)) {
        AfxMessageBox("未能创建空文档。", MB_OK | MB_ICONWARNING);
        DiscardProject();
        return false;
    }
    m_project->CreateModules(settings.modules);
    m_project->CreateFirstWindows();
    if (!m_project->GetDocument()->DoSave(settings.path)) {
        DiscardProject();
        return false;
    }
    m_project->ShowModules();
    OnProjectChanged();
    return true;
}

CDocument* CVelmoraApp::OpenDocumentFile(const CString& path)
{
    const CString absolutePath = ToCString(QFileInfo(ToQString(path)).absoluteFilePath());
    // The open project is asked about first: cancelling leaves it as it
    // was, running or not.
    if (m_project && !MayLetProjectGo())
        return nullptr;
    // Then the new file is read whole: one that cannot be read leaves the
    // open project as it was.
    std::vector<BYTE> contents;
    if (!CDocument::ReadDocumentFile(absolutePath, contents))
        return nullptr;
    // The open project steps aside, kept as its file would hold it with its
    // changes, until the new file was read completely: a damaged file puts
    // it back. One that cannot even be kept so closes.
    std::optional<ProjectSnapshot> previous;
    if (m_project) {
        StopRun();
        previous = ProjectSnapshot::Take(*m_project);
        DiscardProject();
    }
    CString refusal;
    CVelmoraDoc* document = LoadProject(absolutePath, [&](CVelmoraDoc& carrier) {
        refusal = carrier.LoadContentsOrRefusal(absolutePath, std::move(contents));
        return refusal.IsEmpty();
    });
    if (!document) {
        if (previous)
            RestoreProject(*previous);
        // Said over the project that stays, under its own title.
        if (!refusal.IsEmpty())
            AfxMessageBox(refusal, MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    document->SetPathName(absolutePath);
    // The stored name and folder give way to where the file is now.
    NameProjectAfter(absolutePath);
    OnProjectChanged();
    return document;
}

CVelmoraDoc* CVelmoraApp::LoadProject(const CString& path, const std::function<bool(CVelmoraDoc&)>& read)
{
    m_project = std::make_unique<CVelmoraProject>();
    // The windows the modules open while the file is read stay out of sight
    // until all of it was read: a damaged file's windows are gone before the
    // workspace shows again.
    QWidget* workspace = GetMainFrame() ? GetMainFrame()->GetMdiArea() : nullptr;
    const bool workspaceShown = workspace && !workspace->isHidden();
    if (workspaceShown)
        workspace->hide();
    const bool loaded = AttachCarrierDocument(path) && read(*m_project->GetDocument());
    if (!loaded)
        DiscardProject();
    if (workspaceShown)
        workspace->show();
    if (!loaded)
        return nullptr;
    // The title names the project before its windows come up: a window shown
    // maximised takes the frame's title as it finds it.
    OnProjectChanged();
    m_project->ShowModules();
    m_project->DoAfterLoadFile();
    return m_project->GetDocument();
}

void CVelmoraApp::RestoreProject(const ProjectSnapshot& snapshot)
{
    if (!LoadProject(snapshot.path, [&](CVelmoraDoc& carrier) {
            return carrier.LoadContents(snapshot.path, snapshot.contents, true);
        }))
        return;
    m_project->SetModified(snapshot.modified);
    OnProjectChanged();
}

void CVelmoraApp::StopRun()
{
    if (!m_project || m_project->GetRunState() == CVelmoraProject::kStopped)
        return;
    m_project->Stop();
    m_project->SetRunState(CVelmoraProject::kStopped);
    if (CMainFrame* frame = GetMainFrame())
        frame->KillTimer(kRunTimerId);
}

bool CVelmoraApp::MayLetProjectGo()
{
    EndPendingEdits();
    return !m_project->IsModified() || AskToSave();
}

bool CVelmoraApp::AskToSave()
{
    const QString file = QFileInfo(ToQString(m_project->GetDocument()->GetPathName())).completeBaseName();
    CString question;
    question.Format("工程“%s”有未保存的修改。\n%s", ToCString(file).GetString(), kSaveQuestion);
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONINFORMATION, kAppTitle)) {
    case IDCANCEL: return false;
    case IDYES:
        if (m_project->Save() == 0) {
            AfxMessageBox("工程保存失败！", MB_OK | MB_ICONWARNING);
            return false;
        }
        return true;
    default: return true;
    }
}

bool CVelmoraApp::CloseProject()
{
    if (!m_project)
        return true;
    // Asked first: cancelling leaves the project as it was, running or not.
    if (!MayLetProjectGo())
        return false;
    StopRun();
    DiscardProject();
    return true;
}

bool CVelmoraApp::SaveProjectAs(const CString& path)
{
    if (!m_project)
        return false;
    const CString absolutePath = ToCString(QFileInfo(ToQString(path)).absoluteFilePath());
    // The new file holds the name and folder it is saved under, as opening
    // it would give them.
    const CString name = m_project->GetName();
    const CString folder = m_project->GetFolder();
    NameProjectAfter(absolutePath);
    if (!m_project->GetDocument()->DoSave(absolutePath)) {
        m_project->SetName(name);
        m_project->SetFolder(folder);
        return false;
    }
    OnProjectChanged();
    return true;
}

void CVelmoraApp::NameProjectAfter(const CString& path)
{
    const int separator = path.ReverseFind('/');
    m_project->SetFolder(path.Left(separator + 1));
    m_project->SetName(path.Mid(separator + 1));
}

void CVelmoraApp::OnProjectNew()
{
    CNewProjectConfigDlg dialog(CVelmoraProject::AvailableModules(), GetMainWnd());
    // A new project that could not be saved (the save said why) brings the
    // dialog back with what was typed.
    while (dialog.exec() == QDialog::Accepted) {
        if (!CloseProject() || CreateProject(dialog.GetSettings()))
            return;
    }
}

void CVelmoraApp::OnProjectOpen()
{
    const CString path = AskProjectPath(GetMainWnd(), "打开工程", CString(), QFileDialog::AcceptOpen);
    if (!path.IsEmpty())
        OpenDocumentFile(path);
}

void CVelmoraApp::OnProjectSaveAs()
{
    if (!m_project)
        return;
    const CString path =
        AskProjectPath(GetMainWnd(), "工程另存为", m_project->GetDocument()->GetPathName(), QFileDialog::AcceptSave);
    if (!path.IsEmpty())
        SaveProjectAs(path);
}

void CVelmoraApp::OnProjectInfo()
{
    if (!m_project)
        return;
    CProjectInfoDlg dialog(m_project->GetName(), m_project->GetFolder(), GetMainWnd());
    dialog.exec();
}

void CVelmoraApp::OnAbout()
{
    QMessageBox about(QMessageBox::NoIcon, QStringLiteral("关于 Velmora"),
                      QStringLiteral("<h3>Velmora</h3><p>化工过程操作培训工作台</p>"
                                     "<p>流程建模、动态仿真、控制组态、仿DCS操作与自动评分。</p>"),
                      QMessageBox::Ok, GetMainWnd());
    about.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    KeepMessageTitleWhole(about);
    ExecReturningFocus(about);
}

void CVelmoraApp::OnExit()
{
    if (GetMainWnd())
        GetMainWnd()->close();
}
