// The reference exercise's DCS pages running, as the trainee sees them:
// each page that holds live shapes is shown, the exercise started, and the
// page's canvas is taken from the window after every tick (what the ticks'
// repaints left on the screen), with the alarm records and the lamps of
// every alarming shape. On the way the page's first data instrument is
// made to alarm (its high limits brought down to its bar's low end) and its
// records are acknowledged, the trainee's steps are done and the limits put
// back, so values, alarms, blinking and acknowledgement all show.
//
//   dcs_page_frames <folder> [ticks per page]   writes <key>-<tick>.png and
//                                               <key>.txt into the folder
//   dcs_page_frames --compare <folder> <folder> compares two such folders
//                                               pixel for pixel and line for
//                                               line; exit 0 when the same
//
// scripts/compare-dcs-pages builds it at two commits and compares.

#include "tests/support/ScriptedPrompts.h"
#include "tests/support/exercise/ReferenceExercise.h"

#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSAlarmRecord.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "platform/ui/QtText.h"
#include "workbench/VelmoraApp.h"
#include "workbench/VelmoraProject.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>

#include <cstdio>
#include <deque>

namespace {

constexpr int kAlarmRaisedAt = 5;
constexpr int kAcknowledgeAt = 15;
constexpr int kStepsDoneAt = 30;
constexpr int kAlarmGoneAt = 45;

CDataInstrumentShape* FirstDataInstrument(int key)
{
    for (CFODrawShape* shape : CHaldrin::GetDCSDocumentManager()->FindPage(key)->GetModel()->GetFormObjects()) {
        if (auto* instrument = dynamic_cast<CDataInstrumentShape*>(shape))
            return instrument;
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

// The page's canvas as the window shows it.
QImage CanvasOnScreen(int key)
{
    QWidget* canvas = CHaldrin::GetDCSDocumentManager()->FindPage(key)->GetPageView()->GetCanvasViewport();
    QWidget* window = canvas->window();
    const QPoint at = canvas->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), canvas->width(), canvas->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int WriteFrames(const QString& folder, int ticks)
{
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QTemporaryDir files;
    ScriptedPrompts prompts{std::deque<int>(4096, IDNO)};
    CVelmoraApp app(QStringList{"dcs_page_frames"});
    app.SetPlatformLogin([](QWidget*) { return true; });
    app.InitInstance();
    const QString exercise = files.filePath("reference-exercise.vrex");
    QFile::copy(ToQString(ReferenceExerciseFile()), exercise);
    QDir().mkpath(folder);

    for (int key = 0; key < kDCSPageCount; ++key) {
        if (app.OpenDocumentFile(ToCString(exercise)) == nullptr) {
            std::fprintf(stderr, "the exercise does not open\n");
            return 2;
        }
        CVelmoraProject& project = *app.GetProject();
        CSimuDCSDoc* page = CHaldrin::GetDCSDocumentManager()->FindPage(key);
        if (page == nullptr) {
            app.CloseProject();
            continue;
        }
        CHaldrinState::SetActiveSectionNumber(key / 10);
        CHaldrinState::SetActiveDocNumber(key % 10);
        CHaldrin::GetDCSDocumentManager()->ShowPage(key);
        QApplication::processEvents();
        if (project.Start() != 1) {
            std::fprintf(stderr, "the exercise does not start\n");
            return 2;
        }
        QFile log(QDir(folder).filePath(QString::number(key) + ".txt"));
        log.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream out(&log);
        CDataInstrumentShape* alarming = FirstDataInstrument(key);
        const double high = alarming ? alarming->m_dHighLimit : 0.0;
        const double highHigh = alarming ? alarming->m_dHighHighLimit : 0.0;
        for (int tick = 1; tick <= ticks; ++tick) {
            if (alarming && tick == kAlarmRaisedAt)
                alarming->m_dHighLimit = alarming->m_dHighHighLimit = alarming->m_dBarLow;
            if (alarming && tick == kAlarmGoneAt) {
                alarming->m_dHighLimit = high;
                alarming->m_dHighHighLimit = highHigh;
            }
            if (tick == kAcknowledgeAt)
                CHaldrinState::GetAlarmRecordManager()->AcknowledgeAllAlarmRecords(key);
            if (tick == kStepsDoneAt)
                DoTheStepActions(project);
            project.OnTick();
            QApplication::processEvents();
            CanvasOnScreen(key).save(QDir(folder).filePath(QString("%1-%2.png").arg(key).arg(tick, 3, 10, QChar('0'))));
            out << tick << AlarmsOf(key) << "\n";
        }
        project.Stop();
        project.SetModified(false);
        app.CloseProject();
    }
    return 0;
}

int Compare(const QString& first, const QString& second)
{
    const QStringList files = QDir(first).entryList({"*.png", "*.txt"}, QDir::Files, QDir::Name);
    int frames = 0;
    int differing = 0;
    for (const QString& name : files) {
        const QString a = QDir(first).filePath(name);
        const QString b = QDir(second).filePath(name);
        bool same = false;
        if (name.endsWith(".png")) {
            ++frames;
            const QImage left(a);
            const QImage right(b);
            same = !left.isNull() && left.convertToFormat(QImage::Format_RGB32) == right.convertToFormat(QImage::Format_RGB32);
        } else {
            QFile left(a);
            QFile right(b);
            same = left.open(QIODevice::ReadOnly) && right.open(QIODevice::ReadOnly) && left.readAll() == right.readAll();
        }
        if (!same) {
            ++differing;
            std::printf("differs: %s\n", name.toUtf8().constData());
        }
    }
    std::printf("%d frames and %lld logs compared, %d differ\n", frames, static_cast<long long>(files.size() - frames),
                differing);
    return files.isEmpty() || differing != 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 4 && args[1] == "--compare")
        return Compare(args[2], args[3]);
    if (args.size() == 2 || args.size() == 3)
        return WriteFrames(args[1], args.size() == 3 ? args[2].toInt() : 60);
    std::fprintf(stderr, "usage: dcs_page_frames <folder> [ticks] | --compare <folder> <folder>\n");
    return 2;
}
