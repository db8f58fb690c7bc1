// The reference exercise's windows running, as the trainee sees them: each
// window a trainee keeps in front (every DCS page that holds live shapes,
// the process diagram at its start and scrolled to its east half, the
// control logic, a controller's faceplate over it, the trend window, the
// operation steps) is brought to the front maximized, the exercise started,
// and the main window is taken from the screen after every tick (what the
// ticks' repaints left there), with a log of what the window depends on:
// a DCS page's alarm records and the lamps of its alarming shapes.
// On the way a DCS page's first data instrument is made to alarm (its high
// limits brought down to its bar's low end) and its records are
// acknowledged, the first controller is put in manual and back, the
// trainee's steps are done and the limits put back, so values, alarms,
// blinking, modes and acknowledgement all show.
//
//   window_frames <folder> [ticks per window] [window]
//                                               writes <window>-<tick>.png
//                                               and <window>.txt into the
//                                               folder, for every window or
//                                               those whose name begins so
//   window_frames --compare <folder> <folder>   compares two such folders
//                                               pixel for pixel and line for
//                                               line; exit 0 when the same
//   window_frames --difference <png> <png> <png>
//                                               writes the box where two
//                                               pictures differ, the first
//                                               above the second, eight
//                                               times as large
//
// scripts/compare-windows builds it at two commits and compares.

#include "tests/support/ScriptedPrompts.h"
#include "tests/support/exercise/ReferenceExercise.h"
#include "tests/support/qt/OffscreenScreen.h"

#include "controllogic/SLBaseCtrlModule.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/WendrelDoc.h"
#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSAlarmRecord.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "dcs/ui/ViewSwitchConsole.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ShowCommands.h"
#include "scoring/Draskel.h"
#include "trend/ui/Strovik.h"
#include "workbench/ProcessModeler.h"
#include "workbench/VelmoraApp.h"
#include "workbench/VelmoraProject.h"
#include "workbench/diagram/PMDDoc.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <vector>

namespace {

constexpr int kAlarmRaisedAt = 5;
constexpr int kAcknowledgeAt = 15;
constexpr int kManualAt = 20;
constexpr int kAutomaticAt = 25;
constexpr int kStepsDoneAt = 30;
constexpr int kAlarmGoneAt = 45;
// A second of the wall's time and a little more, in milliseconds.
constexpr int kSecondMs = 1100;
// Where the east half of the process diagram starts (the column and the
// absorber), in pixels at the diagram's zoom.
constexpr int kDiagramEast = 1800;
// The width of the date at the left of a DCS console's alarm strip, up to
// its first separator, in pixels.
constexpr int kStripDateWidth = 90;

CDataInstrumentShape* FirstDataInstrument(int key)
{
    for (CFODrawShape* shape : CHaldrin::GetDCSDocumentManager()->FindPage(key)->GetModel()->GetFormObjects()) {
        if (auto* instrument = dynamic_cast<CDataInstrumentShape*>(shape))
            return instrument;
    }
    return nullptr;
}

CSLBaseCtrlModule* FirstController(CVelmoraProject& project)
{
    CWendrelDoc* document = project.GetControlLogic()->GetActiveDoc();
    if (document == nullptr)
        return nullptr;
    for (CFODrawShape* shape : document->GetModel()->GetFormObjects()) {
        if (auto* controller = dynamic_cast<CSLBaseCtrlModule*>(shape->GetSLModule()))
            return controller;
    }
    return nullptr;
}

// The records of every page and the states and lamps of the page's shapes.
QString AlarmsOf(int key)
{
    QString text;
    QTextStream out(&text);
    const CDCSAlarmReacordManager& store = *CHaldrinState::GetAlarmRecordManager();
    for (int page = 0; page < kDCSPageCount; ++page) {
        for (const CDCSAlarmRecord* record : store.GetPageRecords(page))
            out << " record " << page << " " << ToQString(record->m_strTag) << " " << record->m_nKind << " "
                << record->m_bAcknowledged << " " << ToQString(record->m_strPageName);
    }
    for (CFODrawShape* shape : CHaldrin::GetDCSDocumentManager()->FindPage(key)->GetModel()->GetFormObjects()) {
        if (const auto* alarms = dynamic_cast<const CBaseComponentWithAlarm*>(shape))
            out << " shape " << ToQString(alarms->m_strTag) << " " << alarms->m_nAlarmState << alarms->m_nWarningState
                << alarms->m_nAlarmLamp << alarms->m_nWarningLamp;
    }
    return text;
}

// Events handled for a little more than a second of the wall's time.
void LiveASecond()
{
    QElapsedTimer second;
    second.start();
    while (second.elapsed() < kSecondMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
}

// The window as the screen shows it, every clock of the wall's time (the
// DCS console's, and the date of the record in its alarm strip) blacked out
// where it shows.
QImage OnScreen(QWidget* window)
{
    QImage image = window->screen()
                       ->grabWindow(window->winId(), 0, 0, window->width(), window->height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
    static const QRegularExpression clock(R"(^\d{4}/\d{1,2}/\d{1,2} \d{2}:\d{2}:\d{2}$)");
    QPainter painter(&image);
    for (const QLineEdit* field : window->findChildren<QLineEdit*>()) {
        if (!field->isVisible() || !clock.match(field->text()).hasMatch())
            continue;
        for (const QRect& shown : field->visibleRegion())
            painter.fillRect(shown.translated(field->mapTo(window, QPoint(0, 0))), Qt::black);
    }
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        const auto* console = dynamic_cast<const CViewSwitchConsole*>(child);
        if (console == nullptr || !console->Strip().isVisible() || !console->GetStripContents())
            continue;
        const QWidget& strip = console->Strip();
        const QRect date(0, 0, kStripDateWidth, strip.height());
        for (const QRect& shown : strip.visibleRegion().intersected(date))
            painter.fillRect(shown.translated(strip.mapTo(window, QPoint(0, 0))), Qt::black);
    }
    return image;
}

// The main window, then every other window shown (a faceplate's), by
// title, each into its own picture.
void SaveWindowsOnScreen(CVelmoraApp& app, const QString& stem)
{
    OnScreen(app.GetMainWnd()).save(stem + ".png");
    std::vector<QWidget*> others;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != app.GetMainWnd() && window->isVisible())
            others.push_back(window);
    }
    std::sort(others.begin(), others.end(),
              [](const QWidget* a, const QWidget* b) { return a->windowTitle() < b->windowTitle(); });
    for (std::size_t n = 0; n < others.size(); ++n)
        OnScreen(others[n]).save(QString("%1-%2.png").arg(stem).arg(n + 1));
}

// One window kind: its name in the folder, how it is brought to the front,
// and what its log holds at a tick.
struct ShownWindow {
    QString name;
    std::function<void(CVelmoraProject&)> show;
    std::function<QString(CVelmoraProject&)> log;
    // The DCS page whose first data instrument alarms on the way; -1: none.
    int alarmingPage = -1;
    // A tick lasts a second of the wall's time before the picture is
    // taken, as a running exercise's does (a window repainted by a timer of
    // its own, as the control logic once was every second, or showing what
    // a timer changes, as the scoring's sampling does, shows it).
    bool lastsASecond = false;
};

void ShowDiagram(CVelmoraProject& project, int scrolledTo)
{
    project.GetModeler()->ShowModelView(SW_SHOWMAXIMIZED);
    QApplication::processEvents();
    CPMDDoc* document = project.GetModeler()->GetActiveDoc();
    if (auto* view = document ? dynamic_cast<CFODrawView*>(document->GetFirstView()) : nullptr)
        view->SetScrollPos(CPoint(scrolledTo, 0));
}

std::vector<ShownWindow> WindowsToShow()
{
    std::vector<ShownWindow> windows;
    for (int key = 0; key < kDCSPageCount; ++key) {
        windows.push_back({QString("dcs-%1").arg(key, 2, 10, QChar('0')),
                           [key](CVelmoraProject&) {
                               CHaldrinState::SetActiveSectionNumber(key / 10);
                               CHaldrinState::SetActiveDocNumber(key % 10);
                               CHaldrin::GetDCSDocumentManager()->ShowPage(key);
                           },
                           [key](CVelmoraProject&) { return AlarmsOf(key); }, key});
    }
    const auto none = [](CVelmoraProject&) { return QString(); };
    windows.push_back({"diagram", [](CVelmoraProject& project) { ShowDiagram(project, 0); }, none});
    windows.push_back({"diagram-east", [](CVelmoraProject& project) { ShowDiagram(project, kDiagramEast); }, none});
    windows.push_back({"logic", [](CVelmoraProject& project) { project.GetControlLogic()->DoConfig(); }, none, -1, true});
    windows.push_back({"faceplate",
                       [](CVelmoraProject& project) {
                           project.GetControlLogic()->DoConfig();
                           if (CSLBaseCtrlModule* controller = FirstController(project))
                               controller->CreateCtrlFacer();
                       },
                       none, -1, true});
    windows.push_back({"trend", [](CVelmoraProject& project) { project.GetTrends()->ShowView(); }, none});
    windows.push_back({"steps", [](CVelmoraProject& project) { project.GetScoring()->ShowWindow(SW_SHOWMAXIMIZED); },
                       none, -1, true});
    return windows;
}

int WriteFrames(const QString& folder, int ticks, const QString& only)
{
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QTemporaryDir files;
    ScriptedPrompts prompts{std::deque<int>(4096, IDNO)};
    CVelmoraApp app(QStringList{"window_frames"});
    app.SetPlatformLogin([](QWidget*) { return true; });
    app.InitInstance();
    const QString exercise = files.filePath("reference-exercise.vrex");
    QFile::copy(ToQString(ReferenceExerciseFile()), exercise);
    QDir().mkpath(folder);

    for (const ShownWindow& window : WindowsToShow()) {
        if (!window.name.startsWith(only))
            continue;
        if (app.OpenDocumentFile(ToCString(exercise)) == nullptr) {
            std::fprintf(stderr, "the exercise does not open\n");
            return 2;
        }
        CVelmoraProject& project = *app.GetProject();
        if (window.alarmingPage >= 0 && CHaldrin::GetDCSDocumentManager()->FindPage(window.alarmingPage) == nullptr) {
            app.CloseProject();
            continue;
        }
        window.show(project);
        QApplication::processEvents();
        if (project.Start() != 1) {
            std::fprintf(stderr, "the exercise does not start\n");
            return 2;
        }
        QFile log(QDir(folder).filePath(window.name + ".txt"));
        log.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream out(&log);
        CDataInstrumentShape* alarming = window.alarmingPage >= 0 ? FirstDataInstrument(window.alarmingPage) : nullptr;
        const double high = alarming ? alarming->m_dHighLimit : 0.0;
        const double highHigh = alarming ? alarming->m_dHighHighLimit : 0.0;
        CSLBaseCtrlModule* controller = FirstController(project);
        const int mode = controller ? controller->GetMode() : 0;
        // A DCS page's console blinks its lamps on a timer of the wall's
        // second: here it blinks once a tick, as a tick of a running
        // exercise lasts that second, so the lamps' phase in a frame does
        // not hang on how fast the ticks ran.
        CViewSwitchConsole* console =
            window.alarmingPage >= 0 ? CHaldrin::GetDCSDocumentManager()->FindPage(window.alarmingPage)->GetConsole() : nullptr;
        if (console)
            console->KillTimer(CViewSwitchConsole::kBlinkTimer);
        for (int tick = 1; tick <= ticks; ++tick) {
            if (alarming && tick == kAlarmRaisedAt)
                alarming->m_dHighLimit = alarming->m_dHighHighLimit = alarming->m_dBarLow;
            if (alarming && tick == kAlarmGoneAt) {
                alarming->m_dHighLimit = high;
                alarming->m_dHighHighLimit = highHigh;
            }
            if (window.alarmingPage >= 0 && tick == kAcknowledgeAt)
                CHaldrinState::GetAlarmRecordManager()->AcknowledgeAllAlarmRecords(window.alarmingPage);
            if (controller && tick == kManualAt)
                controller->SetMode(1);
            if (controller && tick == kAutomaticAt)
                controller->SetMode(mode);
            if (tick == kStepsDoneAt)
                DoTheStepActions(project);
            project.OnTick();
            if (console)
                console->OnTimer(CViewSwitchConsole::kBlinkTimer);
            // The tool bars follow the commands at once, not when their
            // timer next comes round.
            app.GetMainWnd()->UpdateCommandUI();
            QApplication::processEvents();
            if (window.lastsASecond)
                LiveASecond();
            SaveWindowsOnScreen(app, QDir(folder).filePath(QString("%1-%2").arg(window.name).arg(tick, 3, 10, QChar('0'))));
            out << tick << window.log(project) << "\n";
        }
        project.Stop();
        project.SetModified(false);
        app.CloseProject();
    }
    return 0;
}

// The box around the pixels that differ; null when none do or the sizes
// differ.
QRect DifferingBox(const QImage& left, const QImage& right)
{
    QRect box;
    if (left.size() != right.size())
        return box;
    for (int y = 0; y < left.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            if (a[x] != b[x])
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

int Compare(const QString& first, const QString& second)
{
    const QStringList files = QDir(first).entryList({"*.png", "*.txt"}, QDir::Files, QDir::Name);
    int frames = 0;
    int differing = 0;
    for (const QString& name : files) {
        const QString a = QDir(first).filePath(name);
        const QString b = QDir(second).filePath(name);
        QString difference;
        if (name.endsWith(".png")) {
            ++frames;
            const QImage left = QImage(a).convertToFormat(QImage::Format_RGB32);
            const QImage right = QImage(b).convertToFormat(QImage::Format_RGB32);
            const QRect box = DifferingBox(left, right);
            if (left.isNull() || left != right)
                difference = QString(", pixels in %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
        } else {
            QFile left(a);
            QFile right(b);
            if (!left.open(QIODevice::ReadOnly) || !right.open(QIODevice::ReadOnly) || left.readAll() != right.readAll())
                difference = " ";
        }
        if (!difference.isEmpty()) {
            ++differing;
            std::printf("differs: %s%s\n", name.toUtf8().constData(), difference.trimmed().toUtf8().constData());
        }
    }
    std::printf("%d frames and %lld logs compared, %d differ\n", frames, static_cast<long long>(files.size() - frames),
                differing);
    return files.isEmpty() || differing != 0 ? 1 : 0;
}

int WriteDifference(const QString& first, const QString& second, const QString& written)
{
    const QImage left = QImage(first).convertToFormat(QImage::Format_RGB32);
    const QImage right = QImage(second).convertToFormat(QImage::Format_RGB32);
    const QRect box = DifferingBox(left, right).adjusted(-2, -2, 2, 2);
    if (box.width() <= 4) {
        std::printf("the same\n");
        return 0;
    }
    constexpr int kScale = 8;
    QImage shown(box.width() * kScale, box.height() * kScale * 2 + kScale, QImage::Format_RGB32);
    shown.fill(Qt::red);
    QPainter painter(&shown);
    painter.drawImage(QRect(0, 0, shown.width(), box.height() * kScale), left.copy(box));
    painter.drawImage(QRect(0, (box.height() + 1) * kScale, shown.width(), box.height() * kScale), right.copy(box));
    std::printf("pixels in %d,%d %dx%d\n", box.x() + 2, box.y() + 2, box.width() - 4, box.height() - 4);
    return shown.save(written) ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    // A trainee's screen, the smallest the workbench is made for.
    UseOffscreenScreen(1280, 860);
    QApplication qt(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 4 && args[1] == "--compare")
        return Compare(args[2], args[3]);
    if (args.size() == 5 && args[1] == "--difference")
        return WriteDifference(args[2], args[3], args[4]);
    if (args.size() >= 2 && args.size() <= 4)
        return WriteFrames(args[1], args.size() >= 3 ? args[2].toInt() : 60, args.size() == 4 ? args[3] : QString());
    std::fprintf(stderr, "usage: window_frames <folder> [ticks] [window] | --compare <folder> <folder>\n");
    return 2;
}
