// Opens arbitrary bytes as a project file through the workbench's own File
// Open, offscreen and with every module of this build: any input must either
// open or be refused with one message, leaving no project and no window
// behind, never crash or leak. A project that opened has each of its windows
// (the diagrams among them) painted once into a small picture, then closes
// without saving.

#include "platform/afx/PromptService.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/QtText.h"
#include "workbench/MainFrame.h"
#include "workbench/VelmoraApp.h"
#include "workbench/VelmoraProject.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Says No to every question (so nothing is saved) and OK to every message,
// and chooses no file.
class DecliningPrompts : public CPromptHandler {
public:
    int ShowMessage(const CString&, const CString&, UINT type) override
    {
        ++m_shown;
        switch (type & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDNO;
        case MB_OKCANCEL:
        case MB_RETRYCANCEL: return IDCANCEL;
        default: return IDOK;
        }
    }
    CString ChooseFile(const CFileChoice&) override { return CString(); }

    int m_shown = 0;
};

struct Workbench {
    QTemporaryDir folder;
    DecliningPrompts prompts;
    CVelmoraApp app{QStringList{"velmora"}};
    CString path;

    Workbench()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        AfxSetPromptHandler(&prompts);
        app.SetPlatformLogin([](QWidget*) { return true; });
        if (!app.InitInstance())
            std::abort();
        path = ToCString(folder.filePath("input.vrex"));
    }
};

Workbench* g_workbench = nullptr;

void DeleteDestroyedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// Fontconfig keeps what Qt's font database loads on the first paint in
// caches LeakSanitizer cannot see into; the system library's own, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication application(*argc, *argv);
    static Workbench workbench;
    g_workbench = &workbench;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Workbench& bench = *g_workbench;
    {
        QFile file(ToQString(bench.path));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
            std::abort();
    }
    bench.prompts.m_shown = 0;
    CMainFrame* frame = bench.app.GetMainFrame();
    if (bench.app.OpenDocumentFile(bench.path) == nullptr) {
        DeleteDestroyedWindows();
        // A refused file says so once and leaves nothing open.
        if (bench.app.GetProject() != nullptr || bench.prompts.m_shown != 1 || !frame->GetChildFrames().empty())
            std::abort();
        return 0;
    }
    QImage picture(320, 240, QImage::Format_ARGB32_Premultiplied);
    for (CMDIChildWnd* child : frame->GetChildFrames()) {
        child->resize(picture.size());
        child->render(&picture);
    }
    if (!bench.app.CloseProject())
        std::abort();
    DeleteDestroyedWindows();
    return 0;
}
