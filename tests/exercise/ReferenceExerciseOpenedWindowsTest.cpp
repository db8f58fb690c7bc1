// The workspace as opening a project leaves it: every window's title,
// state, place and size (and where a maximized one goes back to), the order
// the windows lie in and were last active in, the one in front and where
// the keys go, the main window's title and its menu bar's corners.

#include "tests/exercise/ReferenceExerciseCopyTest.h"

#include "tests/support/qt/Screenshot.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string Text(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString();
}

std::string StateOf(const QWidget& window)
{
    if (window.isHidden())
        return "hidden";
    if (window.isMaximized())
        return "maximized";
    if (window.isMinimized())
        return "minimized";
    return "normal";
}

std::string Titles(const QList<QMdiSubWindow*>& windows)
{
    std::string titles;
    for (const QMdiSubWindow* window : windows)
        titles += window->windowTitle().toStdString() + (window->isHidden() ? " (hidden)" : "") + "; ";
    return titles;
}

// Every window of the workspace and the main window as they are now; then
// each maximized window restored, to say where it goes back to.
std::string Workspace(CMainFrame& frame)
{
    QCoreApplication::processEvents();
    QMdiArea& area = *frame.GetMdiArea();
    std::string text = "main window: " + frame.windowTitle().toStdString() + "\n";
    text += "workspace: " + Text(area.viewport()->rect()) + "\n";
    for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        const QWidget* widget = frame.menuBar()->cornerWidget(corner);
        text += std::string("menu bar corner: ") + (widget && widget->isVisible() ? "shown" : "none") + "\n";
    }
    text += "stacking: " + Titles(area.subWindowList(QMdiArea::StackingOrder)) + "\n";
    text += "activation: " + Titles(area.subWindowList(QMdiArea::ActivationHistoryOrder)) + "\n";
    const QMdiSubWindow* active = area.activeSubWindow();
    text += "active: " + (active ? active->windowTitle().toStdString() : std::string("none")) + "\n";
    const QWidget* focus = QApplication::focusWidget();
    const QMdiSubWindow* focusWindow = nullptr;
    for (const QWidget* widget = focus; widget && !focusWindow; widget = widget->parentWidget())
        focusWindow = qobject_cast<const QMdiSubWindow*>(widget);
    text += "keys: " + std::string(focus ? focus->metaObject()->className() : "nowhere") + " in " +
            (focusWindow ? focusWindow->windowTitle().toStdString() : std::string("no window")) + "\n";
    const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
    for (const QMdiSubWindow* window : windows)
        text += window->windowTitle().toStdString() + ": " + StateOf(*window) + " " + Text(window->geometry()) + "\n";
    for (QMdiSubWindow* window : windows) {
        if (window->isMaximized()) {
            window->showNormal();
            text += window->windowTitle().toStdString() + " restored: " + Text(window->geometry()) + "\n";
        }
    }
    return text;
}

// A window as it should be: its title, its state and the corner of the
// workspace it lies in at its default size, three quarters of the
// workspace's (a maximized window: where it goes back to).
struct Placed {
    const char* title;
    const char* state;
    int column; // 0 left, 1 right-aligned, 2 one width in
    int row;    // the same, down
};

struct Expected {
    const char* mainTitle;
    const char* stacking; // also the activation order
    const char* active;
    std::vector<Placed> windows; // in the order they were made
};

std::string Expect(const CMainFrame& frame, const Expected& expected)
{
    const QSize area = frame.GetMdiArea()->viewport()->size();
    const QSize size(area.width() * 3 / 4, area.height() * 3 / 4);
    const auto place = [&](int at, int whole, int part) { return at == 0 ? 0 : at == 1 ? whole - part : part; };
    std::string text = std::string("main window: ") + expected.mainTitle + "\n";
    text += "workspace: " + Text(QRect(QPoint(), area)) + "\n";
    text += "menu bar corner: shown\nmenu bar corner: shown\n";
    text += std::string("stacking: ") + expected.stacking + "\n";
    text += std::string("activation: ") + expected.stacking + "\n";
    text += std::string("active: ") + expected.active + "\n";
    text += std::string("keys: QAbstractScrollArea in ") + expected.active + "\n";
    std::string restored;
    for (const Placed& window : expected.windows) {
        const QRect normal(QPoint(place(window.column, area.width(), size.width()),
                                  place(window.row, area.height(), size.height())),
                           size);
        const bool maximized = std::string(window.state) == "maximized";
        text += std::string(window.title) + ": " + window.state + " " + Text(maximized ? QRect(QPoint(), area) : normal) +
                "\n";
        if (maximized)
            restored += std::string(window.title) + " restored: " + Text(normal) + "\n";
    }
    return text + restored;
}

class ReferenceExerciseOpenedWindowsTest : public ReferenceExerciseCopyTest {};

TEST_F(ReferenceExerciseOpenedWindowsTest, EveryWindowEndsWhereItsModuleShowsIt)
{
    const Expected exercise{
        "exercise - Velmora - [仿DCS组态-Section1-Unit1]",
        "趋势-控制回路; 趋势-仪表; 仿真建模; 控制器组态; 评分规则; 仿DCS组态-Section1-Unit1; ",
        "仿DCS组态-Section1-Unit1",
        {{"仿真建模", "normal", 1, 1},
         {"控制器组态", "normal", 1, 0},
         {"评分规则", "normal", 0, 1},
         {"趋势-控制回路", "normal", 0, 0},
         {"趋势-仪表", "normal", 1, 1},
         {"仿DCS组态-Section1-Unit1", "maximized", 0, 0}}};
    const Expected everyModule{"全部模块 - Velmora - [评分规则]",
                               "趋势曲线; 仿真建模; 控制器组态; 评分规则; ",
                               "评分规则",
                               {{"仿真建模", "normal", 0, 0},
                                {"控制器组态", "normal", 2, 0},
                                {"评分规则", "maximized", 0, 2},
                                {"趋势曲线", "normal", 2, 2}}};
    const struct {
        const char* step;
        const char* screenshot;
        std::function<bool()> take;
        const Expected& expected;
    } steps[] = {
        {"the exercise opened", "opened-exercise.png", [] { return true; }, exercise},
        {"opened again over itself", "reopened-exercise.png", [&] { return m_app.OpenDocumentFile(PathOf("exercise.vrex")) != nullptr; },
         exercise},
        {"a new project with every module", "new-project-every-module.png",
         [&] {
             NewProjectSettings settings = Settings("全部模块");
             settings.modules = CVelmoraProject::AvailableModules();
             return m_app.CloseProject() && m_app.CreateProject(settings);
         },
         everyModule},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        ASSERT_TRUE(step.take());
        QCoreApplication::processEvents();
        EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), step.screenshot));
        EXPECT_EQ(Workspace(*Frame()), Expect(*Frame(), step.expected));
    }
}

} // namespace
