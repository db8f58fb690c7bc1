#pragma once

// The workbench application: start-up with the eight document templates and
// the main frame, the current project, and the project-file commands (new,
// open, close, save, save as, project information).

#include "platform/ui/WinApp.h"

#include <QStringList>

#include <functional>
#include <memory>

class CDraskelDialogService;
class CEngineDialogService;
class CEthernetDialogService;
class CThermoDialogService;
class CMainFrame;
class CProcessArrayDialogPicker;
class CVelmoraDoc;
class CVelmoraProject;
struct ProjectSnapshot;
class QWidget;
struct NewProjectSettings;

class CVelmoraApp : public CWinApp {
    DECLARE_DYNAMIC(CVelmoraApp)

public:
    // The program's command line, the program first.
    explicit CVelmoraApp(QStringList arguments);
    ~CVelmoraApp() override;

    // Settings, templates, the main frame, the project named on the command
    // line, then the login to the experiment platform; false ends the program.
    bool InitInstance() override;

    // The last step of the start-up, given the shown main frame: true when
    // the user logged in. The experiment platform's login dialog unless
    // replaced (tests start the workbench without a platform).
    using PlatformLogin = std::function<bool(QWidget* mainFrame)>;
    void SetPlatformLogin(PlatformLogin login) { m_platformLogin = std::move(login); }

    CVelmoraProject* GetProject() const { return m_project.get(); }
    // The project's carrier document: its record is the project file.
    CDocument* GetCarrierDocument() const override;
    CMainFrame* GetMainFrame() const;

    // Asks to save the current project when it changed, reads the project
    // file, then closes the current project and opens the file's; null when
    // the user cancelled or the file cannot be read (it has said why): the
    // current project then stays open as it was.
    CDocument* OpenDocumentFile(const CString& path) override;
    // Closes the current project, builds the new one and saves it at once;
    // false when it could not be saved (no project is open then).
    bool CreateProject(const NewProjectSettings& settings);
    // Asks to save a modified project (Yes/No/Cancel; a text still typed in
    // a window counts, as saving would keep it), then stops a run and closes
    // every window; false when the project stays open, running as before
    // when it ran.
    bool CloseProject();
    // Saves the project under another path, which becomes its path; the
    // project takes the new file's name and folder, in the file too.
    bool SaveProjectAs(const CString& path);

private:
    void MapProjectCommands();
    // A carrier document for the current project with this path.
    bool AttachCarrierDocument(const CString& path);
    void DiscardProject();
    // The project's name and folder are those of the file at path: the
    // file name with its extension, and the folder with its separator.
    void NameProjectAfter(const CString& path);
    // A new current project read by read through its carrier document with
    // this path, its windows shown; null (and no project) when read fails.
    CVelmoraDoc* LoadProject(const CString& path, const std::function<bool(CVelmoraDoc&)>& read);
    // The project the snapshot was taken of becomes the current one again.
    void RestoreProject(const ProjectSnapshot& snapshot);
    // Ends a run of the current project.
    void StopRun();
    // The current project may give way: an edit still open in a window is
    // ended first, as saving ends it, then a modified project is offered
    // for saving; false when the user cancelled or saving failed.
    bool MayLetProjectGo();
    // Asks, naming the project, whether to save it before it closes
    // (Yes/No/Cancel); false when the user cancelled or saving failed (it
    // has said so).
    bool AskToSave();
    void OnProjectChanged();

    void OnProjectNew();
    void OnProjectOpen();
    void OnProjectSaveAs();
    void OnProjectInfo();
    void OnAbout();
    void OnExit();

    QStringList m_arguments;
    std::unique_ptr<CProcessArrayDialogPicker> m_itemPicker;
    std::unique_ptr<CEngineDialogService> m_engineDialogs;
    std::unique_ptr<CEthernetDialogService> m_plcDialogs;
    std::unique_ptr<CThermoDialogService> m_thermoDialogs;
    std::unique_ptr<CDraskelDialogService> m_scoringDialogs;
    std::unique_ptr<CVelmoraProject> m_project;
    PlatformLogin m_platformLogin;
};
