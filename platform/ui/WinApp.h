#pragma once

// The application object: the ordered list of document templates, the main
// frame, the settings with the recent-file list, the command line, the
// prompt service and the window-less timers on screen. One exists per program (AfxGetApp); a
// QApplication must exist before it.

#include "platform/afx/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/QtPromptHandler.h"
#include "platform/ui/QtTimerHandler.h"
#include "platform/ui/RecentFileList.h"

#include <QStringList>

#include <memory>
#include <vector>

class CDocument;
class CMDIFrameWnd;
class CMultiDocTemplate;

// What the command line asks for.
struct CCommandLineInfo {
    enum ShellCommand { FileNew, FileOpen, FileNothing };
    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(const CString& appName);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    const CString& GetAppName() const { return m_appName; }

    // Start-up; false ends the program. The base shows messages and runs
    // window-less timers on screen unless a handler was installed already.
    virtual bool InitInstance();
    virtual int ExitInstance();
    // The event loop; returns the exit code.
    int Run();

    // Templates in registration order; the list owns them.
    CMultiDocTemplate* AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate);
    int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }
    // Zero-based position; null beyond the list.
    CMultiDocTemplate* GetDocTemplate(int index) const;

    // Opens the file with the first template that can; null on failure.
    virtual CDocument* OpenDocumentFile(const CString& path);
    // Every document of every template, without asking.
    void CloseAllDocuments(bool endSession);
    bool SaveAllModified();
    // Every view of every template's documents ends its open edit.
    void EndPendingEdits();

    // A document in no template's list whose record holds what the
    // templates' documents hold and more (a project file around them);
    // null where there is none.
    virtual CDocument* GetCarrierDocument() const { return nullptr; }

    // The main frame, owned by the application.
    CMDIFrameWnd* GetMainWnd() const { return m_mainWnd.get(); }
    void SetMainWnd(std::unique_ptr<CMDIFrameWnd> frame);

    // The settings' organisation name.
    void SetRegistryKey(const CString& key);
    // Loads the recent-file list of that many entries.
    void LoadStdProfileSettings(int recentFileCount = 4);
    virtual void AddToRecentFileList(const CString& path);
    // Null before LoadStdProfileSettings.
    const CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }

    // The first argument that is not an option names a file to open.
    static void ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info);
    // Opens the named file; false when that fails. FileNew runs OnFileNew.
    bool ProcessShellCommand(const CCommandLineInfo& info);
    virtual void OnFileNew();

private:
    CString m_appName;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    std::unique_ptr<CMDIFrameWnd> m_mainWnd;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    CQtPromptHandler m_prompts;
    CQtTimerHandler m_timers;
};

// The running application, or null.
CWinApp* AfxGetApp();

// What a document, a diagram or the program's own data holds changed, or
// came back to what was saved: the main frame's title and those of the
// frames that show documents follow at once.
void AfxUpdateModifiedMark();
