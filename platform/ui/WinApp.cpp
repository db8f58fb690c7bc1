/*
 * Holds the program together around one application object. The constructor makes it known to
 * AfxGetApp, InitInstance installs the on-screen handlers, Run stays in the event loop, and the
 * destructor takes everything down again. Opening, saving and closing are handed to the document
 * templates in registration order, and work on all documents goes from template to document to its
 * frames or views.
 */
#include "platform/ui/WinApp.h"

#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/QtText.h"
#include "platform/ui/QtWaitHandler.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include <cstdio>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

// Not owned: the constructor sets it and the destructor clears it.
CWinApp* g_app = nullptr;

// Waits on screen: a modal dialog with "取消" while the work runs off the
// user-interface thread.
CQtWaitHandler g_waits;

// Qt's translations of its own texts into Chinese (Debian package
// qt6-translations-l10n), kept by the QApplication; without them Qt's
// dialogs stay English.
void LoadQtChineseTexts()
{
    // Stays false after a failure, so a later call tries again; after a success no second
    // translator is installed.
    static bool loaded = false;
    if (loaded)
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    loaded = translator->load(QStringLiteral("qtbase_zh_CN"), folder) && QCoreApplication::installTranslator(translator);
    if (!loaded) {
        std::fprintf(stderr, "Qt's Chinese texts (qtbase_zh_CN.qm) are missing in %s\n", qPrintable(folder));
        // Its parent would otherwise keep the unused translator until the application object ends.
        delete translator;
    }
}

} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

void AfxUpdateModifiedMark()
{
    // Callers need not check whether an application object exists; without one there are no titles
    // to refresh.
    if (!g_app)
        return;
    for (int index = 0; index < g_app->GetDocTemplateCount(); ++index) {
        for (CDocument* document : g_app->GetDocTemplate(index)->GetDocuments()) {
            for (CFrameWnd* frame : document->GetFrames())
                frame->OnUpdateFrameTitle();
        }
    }
    if (g_app->GetMainWnd())
        g_app->GetMainWnd()->OnUpdateFrameTitle();
}

CWinApp::CWinApp(const CString& appName) : m_appName(appName)
{
    g_app = this;
    QCoreApplication::setApplicationName(ToQString(appName));
}

CWinApp::~CWinApp()
{
    // Frames and views go first: they still talk to their documents.
    m_mainWnd.reset();
    m_templates.clear();
    // Each handler is removed only if it is still the one installed here, so a foreign one stays.
    // m_prompts and m_timers die with this object, and a handler pointer left on them would
    // dangle.
    if (AfxGetPromptHandler() == &m_prompts)
        AfxSetPromptHandler(nullptr);
    if (AfxGetTimerHandler() == &m_timers)
        AfxSetTimerHandler(nullptr);
    if (AfxGetWaitHandler() == &g_waits)
        AfxSetWaitHandler(nullptr);
    // If another CWinApp has been constructed since, g_app points to that one and is left alone.
    if (g_app == this)
        g_app = nullptr;
}

bool CWinApp::InitInstance()
{
    // A handler installed before (a test's script) stays.
    if (!AfxGetPromptHandler())
        AfxSetPromptHandler(&m_prompts);
    if (!AfxGetTimerHandler())
        AfxSetTimerHandler(&m_timers);
    if (!AfxGetWaitHandler())
        AfxSetWaitHandler(&g_waits);
    LoadQtChineseTexts();
    return true;
}

int CWinApp::ExitInstance()
{
    return 0;
}

int CWinApp::Run()
{
    const int loopCode = QApplication::exec();
    const int exitCode = ExitInstance();
    // A nonzero code from ExitInstance wins: loop code 3 with 0 returns 3, with 5 returns 5.
    return exitCode ? exitCode : loopCode;
}

CMultiDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
    // The pointer stays valid when the vector grows, because only the owning unique_ptr moves, not
    // the template.
    return m_templates.back().get();
}

CMultiDocTemplate* CWinApp::GetDocTemplate(int index) const
{
    if (index < 0 || index >= GetDocTemplateCount())
        return nullptr;
    return m_templates[static_cast<std::size_t>(index)].get();
}

CDocument* CWinApp::OpenDocumentFile(const CString& path)
{
    for (const auto& docTemplate : m_templates) {
        // Only the first template able to create documents is tried; if it cannot open the path,
        // the later ones are not asked.
        if (docTemplate->CanCreateDocuments())
            return docTemplate->OpenDocumentFile(path);
    }
    return nullptr;
}

void CWinApp::CloseAllDocuments(bool endSession)
{
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}

bool CWinApp::SaveAllModified()
{
    for (const auto& docTemplate : m_templates) {
        // The first refusal ends the round, so templates after it are not asked, while those
        // before it have already been through their saving.
        if (!docTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void CWinApp::EndPendingEdits()
{
    for (const auto& docTemplate : m_templates) {
        for (CDocument* document : docTemplate->GetDocuments()) {
            for (CView* view : document->GetViews())
                view->EndPendingEdit();
        }
    }
}

void CWinApp::SetMainWnd(std::unique_ptr<CMDIFrameWnd> frame)
{
    // A frame set earlier is destroyed here.
    m_mainWnd = std::move(frame);
}

void CWinApp::SetRegistryKey(const CString& key)
{
    QCoreApplication::setOrganizationName(ToQString(key));
}

void CWinApp::LoadStdProfileSettings(int recentFileCount)
{
    // A second call replaces the list with a new one, read afresh from the settings.
    m_recentFiles = std::make_unique<CRecentFileList>(recentFileCount);
    m_recentFiles->ReadList();
}

void CWinApp::AddToRecentFileList(const CString& path)
{
    // Before LoadStdProfileSettings there is no list, and the path is dropped without notice.
    if (m_recentFiles)
        m_recentFiles->Add(path);
}

void CWinApp::ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info)
{
    // Clears what the caller's structure held; if no file is named, the default FileNew remains.
    info = CCommandLineInfo();
    // The first argument is the program.
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
        info.m_strFileName = ToCString(argument);
        // Later arguments are ignored: "program -x a b" opens a.
        return;
    }
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    // OnFileNew returns nothing, so this case reports true whether or not a document came up.
    case CCommandLineInfo::FileNew: OnFileNew(); return true;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(info.m_strFileName) != nullptr;
    // FileNothing opens nothing and counts as success.
    default: return true;
    }
}

void CWinApp::OnFileNew()
{
    if (CMultiDocTemplate* first = GetDocTemplate(0))
        first->OpenDocumentFile(nullptr);
}
