// The reference exercise (tests/data/reference-exercise.vrex) in the
// offscreen workbench. The whole tick is what the run timer sets off: the
// project's tick (engine, diagram, control logic, trends, scoring, DCS, PLC
// link, each view's step that reads what its live shapes show) and the
// repaints it posts, with each window a trainee keeps in front: a DCS page,
// the process diagram, the control logic or a trend. The project's tick
// alone is timed too. Further: opening and saving the project file; a full
// repaint of the process diagram at 1600 x 900; on the exercise's plant with
// 15 copies of it beside, a click in a device's property dialog (with the
// comparison it sets off) and the dialog opened and closed. The whole tick
// and opening are timed at 1, 4 and 16 copies of the exercise's plant (the
// first copy the committed file, the larger ones built at the first run).
// CPU time of the whole process (Qt may paint on threads of its own), so
// that a run pinned to one core (taskset) measures the work of one core.

#include "bench/ProcessSeconds.h"
#include "bench/QtBenchMain.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/exercise/ExerciseDiagram.h"
#include "tests/support/exercise/ReferenceExercise.h"
#include "tests/support/exercise/ReferencePlant.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"

#include "controllogic/ui/Corvane.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ShowCommands.h"
#include "trend/ui/Strovik.h"
#include "workbench/ProcessModeler.h"
#include "workbench/VelmoraApp.h"
#include "workbench/VelmoraProject.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDDoc.h"
#include "workbench/diagram/PMDView.h"
#include "workbench/diagram/shapes/PMDEquipmentShape.h"
#include "workbench/diagram/shapes/ShapeDialogSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>

namespace {

constexpr int kSettlingTicks = 60;
constexpr int kDiagramWidth = 1600;
constexpr int kDiagramHeight = 900;
// The plants on the process diagram of the dialog benchmarks.
constexpr int kPlantCopies = 16;

// The windows a trainee keeps in front while the exercise runs, or the
// windows as opening the project leaves them.
enum class Window { AsOpened, DcsPage, ProcessDiagram, ControlLogic, Trend };

bool PlaceSettings(const QTemporaryDir& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    return true;
}

// The workbench started offscreen as after a login; a copy of the exercise
// in a folder of its own. Messages are answered "No".
class CExerciseBench {
public:
    CExerciseBench() : m_app(QStringList{"bench_reference_exercise"})
    {
        m_app.SetPlatformLogin([](QWidget*) { return true; });
        m_app.InitInstance();
        m_paths[1] = ToCString(m_folder.filePath("reference-exercise.vrex"));
        QFile::copy(ToQString(ReferenceExerciseFile()), ToQString(m_paths[1]));
    }
    ~CExerciseBench() { m_app.CloseProject(); }

    CVelmoraApp& App() { return m_app; }
    // The exercise with that many copies of its plant opened; null when it
    // cannot be built or opened.
    CVelmoraProject* Open(int copies = 1)
    {
        const CString* path = PathOf(copies);
        return path && m_app.OpenDocumentFile(*path) ? m_app.GetProject() : nullptr;
    }

private:
    const CString* PathOf(int copies)
    {
        auto found = m_paths.find(copies);
        if (found != m_paths.end())
            return &found->second;
        const CString path = ToCString(m_folder.filePath(QString("reference-exercise-%1.vrex").arg(copies)));
        try {
            BuildReferenceExercise(m_app, path, copies);
        } catch (const std::exception&) {
            m_app.CloseProject();
            return nullptr;
        }
        m_app.CloseProject();
        m_paths[copies] = path;
        return &m_paths[copies];
    }

    QTemporaryDir m_settings;
    bool m_settingsPlaced = PlaceSettings(m_settings);
    QTemporaryDir m_folder;
    ScriptedPrompts m_prompts{std::deque<int>(64, IDNO)};
    CVelmoraApp m_app;
    std::map<int, CString> m_paths;
};

// Made at its first use and ended after the last benchmark, while the Qt
// application still stands.
std::unique_ptr<CExerciseBench> g_bench;

CExerciseBench& Bench()
{
    if (!g_bench) {
        g_bench = std::make_unique<CExerciseBench>();
        SetEndOfBenchmarks([] { g_bench.reset(); });
    }
    return *g_bench;
}

// The window brought to the front and shown maximized, as a trainee
// watching it keeps it.
void ShowInFront(CVelmoraProject& project, Window window)
{
    switch (window) {
    case Window::AsOpened:
        break;
    case Window::DcsPage:
        CHaldrinState::SetActiveSectionNumber(0);
        CHaldrinState::SetActiveDocNumber(0);
        CHaldrin::GetDCSDocumentManager()->ShowPage(0);
        break;
    case Window::ProcessDiagram:
        project.GetModeler()->ShowModelView(SW_SHOWMAXIMIZED);
        break;
    case Window::ControlLogic:
        project.GetControlLogic()->DoConfig();
        break;
    case Window::Trend:
        project.GetTrends()->ShowView();
        break;
    }
    QApplication::processEvents();
}

// The exercise opened with the window in front, started and run until it
// settles, every repaint done.
CVelmoraProject* OpenedAndSettled(benchmark::State& state, Window window = Window::AsOpened, int copies = 1)
{
    CVelmoraProject* project = Bench().Open(copies);
    if (project)
        ShowInFront(*project, window);
    if (!project || project->Start() != 1) {
        state.SkipWithError("the exercise does not open and start");
        return nullptr;
    }
    for (int tick = 0; tick < kSettlingTicks; ++tick)
        project->OnTick();
    QApplication::processEvents();
    return project;
}

// One tick as the run timer sets it off, with the repaints it posts when
// asked to; out of line, so that callgrind can count it alone
// (--toggle-collect='*TimedTick*').
[[gnu::noinline]] void TimedTick(CVelmoraProject& project, bool withRepaints)
{
    project.OnTick();
    if (withRepaints)
        QApplication::processEvents();
}

// Ticks of the settled exercise, each followed by the repaints it posted
// when asked to, with the window in front.
void Ticks(benchmark::State& state, bool withRepaints, Window window = Window::AsOpened, int copies = 1)
{
    CVelmoraProject* project = OpenedAndSettled(state, window, copies);
    if (!project)
        return;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        TimedTick(*project, withRepaints);
        state.SetIterationTime(ProcessSeconds() - start);
    }
    project->Stop();
    project->SetModified(false);
    Bench().App().CloseProject();
}

// The whole tick with each window in front; the argument is the number of
// copies of the plant.
void WholeTickWithDcsPage(benchmark::State& state)
{
    Ticks(state, true, Window::DcsPage, static_cast<int>(state.range(0)));
}

void WholeTickWithProcessDiagram(benchmark::State& state)
{
    Ticks(state, true, Window::ProcessDiagram, static_cast<int>(state.range(0)));
}

void WholeTickWithControlLogic(benchmark::State& state)
{
    Ticks(state, true, Window::ControlLogic, static_cast<int>(state.range(0)));
}

void WholeTickWithTrend(benchmark::State& state)
{
    Ticks(state, true, Window::Trend, static_cast<int>(state.range(0)));
}

void ProjectTickAlone(benchmark::State& state) { Ticks(state, false); }

void OpenProjectFile(benchmark::State& state)
{
    const int copies = static_cast<int>(state.range(0));
    if (!Bench().Open(copies)) {
        state.SkipWithError("the exercise does not open");
        return;
    }
    Bench().App().CloseProject();
    for (auto _ : state) {
        const double start = ProcessSeconds();
        CVelmoraProject* project = Bench().Open(copies);
        state.SetIterationTime(ProcessSeconds() - start);
        if (!project) {
            state.SkipWithError("the exercise does not open");
            return;
        }
        Bench().App().CloseProject();
    }
}

void SaveProjectFile(benchmark::State& state)
{
    CVelmoraProject* project = OpenedAndSettled(state);
    if (!project)
        return;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        const int saved = project->Save();
        state.SetIterationTime(ProcessSeconds() - start);
        if (saved != 1) {
            state.SkipWithError("the exercise is not saved");
            break;
        }
    }
    project->Stop();
    project->SetModified(false);
    Bench().App().CloseProject();
}

void DiagramRepaint(benchmark::State& state)
{
    CVelmoraProject* project = OpenedAndSettled(state);
    if (!project)
        return;
    project->GetModeler()->DoConfig();
    QApplication::processEvents();
    auto* view = dynamic_cast<CPMDView*>(project->GetModeler()->GetDocuments().front()->GetFirstView());
    QWidget* canvas = view ? view->GetCanvasViewport() : nullptr;
    if (!canvas) {
        state.SkipWithError("no diagram view");
        return;
    }
    // The view's frame grown until the canvas shows 1600 x 900.
    QWidget* window = canvas->window();
    window->resize(kDiagramWidth + 400, kDiagramHeight + 300);
    QApplication::processEvents();
    while (canvas->width() < kDiagramWidth || canvas->height() < kDiagramHeight) {
        window->resize(window->width() + (canvas->width() < kDiagramWidth ? 16 : 0),
                       window->height() + (canvas->height() < kDiagramHeight ? 16 : 0));
        QApplication::processEvents();
    }
    QImage image(kDiagramWidth, kDiagramHeight, QImage::Format_RGB32);
    const QRegion area(0, 0, kDiagramWidth, kDiagramHeight);
    for (auto _ : state) {
        const double start = ProcessSeconds();
        canvas->render(&image, QPoint(), area);
        state.SetIterationTime(ProcessSeconds() - start);
    }
    state.counters["canvas_width"] = canvas->width();
    state.counters["canvas_height"] = canvas->height();
    project->Stop();
    project->SetModified(false);
    Bench().App().CloseProject();
}

// The exercise opened with kPlantCopies - 1 further copies of its plant on
// its process diagram, and the first device shape there; null (the
// benchmark skipped) when it cannot be built.
CPMDEquipmentShape* OpenedWithPlantCopies(benchmark::State& state)
{
    CVelmoraProject* project = Bench().Open();
    if (!project) {
        state.SkipWithError("the exercise does not open");
        return nullptr;
    }
    try {
        CExerciseDiagram diagram(*project->GetPMDDataModel(), *project->GetEngine());
        for (int copy = 1; copy < kPlantCopies; ++copy)
            BuildReferencePlant(diagram);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
    state.counters["devices"] = static_cast<double>(project->GetEngine()->GetSimuDeviceCount());
    for (CFODrawShape* shape : project->GetPMDDataModel()->GetFormObjects()) {
        auto* device = dynamic_cast<CPMDEquipmentShape*>(shape);
        if (device && device->GetDevice())
            return device;
    }
    state.SkipWithError("no device on the diagram");
    return nullptr;
}

void CloseWithoutSaving()
{
    Bench().App().GetProject()->SetModified(false);
    Bench().App().CloseProject();
}

// A click (press and release) on the property tree of the device's property
// dialog, and the work the event loop does after it.
void ClickInAnEngineDialog(benchmark::State& state)
{
    CPMDEquipmentShape* shape = OpenedWithPlantCopies(state);
    if (!shape)
        return;
    QTimer::singleShot(0, [&state] {
        auto* dialog = dynamic_cast<CSimuObjectPropertyConfgDlg*>(QApplication::activeModalWidget());
        if (!dialog) {
            state.SkipWithError("the property dialog does not open");
            return;
        }
        QWidget* tree = dialog->Tree().viewport();
        const QPointF at(20.0, 8.0);
        for (auto _ : state) {
            const double start = ProcessSeconds();
            QMouseEvent press(QEvent::MouseButtonPress, at, tree->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, tree->mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(tree, &press);
            QApplication::sendEvent(tree, &release);
            QApplication::processEvents();
            state.SetIterationTime(ProcessSeconds() - start);
        }
        dialog->reject();
    });
    ConfigureBoundObject(*shape, *shape->GetDevice());
    CloseWithoutSaving();
}

// The device's property dialog opened from its shape and closed unchanged,
// with the comparisons around it.
void OpenAndCloseAnEngineDialog(benchmark::State& state)
{
    CPMDEquipmentShape* shape = OpenedWithPlantCopies(state);
    if (!shape)
        return;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        ConfigureBoundObject(*shape, *shape->GetDevice());
        QApplication::processEvents();
        state.SetIterationTime(ProcessSeconds() - start);
    }
    CloseWithoutSaving();
}

// With BENCH_TICKS=n in the environment, a tick benchmark times exactly n
// ticks after the settling ones, so that two builds counted by callgrind
// count the same ticks.
void SameTicks(benchmark::internal::Benchmark* ticks)
{
    if (const char* count = std::getenv("BENCH_TICKS"))
        ticks->Iterations(std::max(1, std::atoi(count)));
}

} // namespace

BENCHMARK(WholeTickWithDcsPage)->Arg(1)->Arg(4)->Arg(16)->Apply(SameTicks)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeTickWithProcessDiagram)->Arg(1)->Arg(4)->Arg(16)->Apply(SameTicks)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeTickWithControlLogic)->Arg(1)->Arg(4)->Arg(16)->Apply(SameTicks)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeTickWithTrend)->Arg(1)->Arg(4)->Arg(16)->Apply(SameTicks)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ProjectTickAlone)->Apply(SameTicks)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenProjectFile)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SaveProjectFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DiagramRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ClickInAnEngineDialog)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndCloseAnEngineDialog)->UseManualTime()->Unit(benchmark::kMillisecond);

