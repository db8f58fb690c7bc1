#pragma once

// The real workbench, started offscreen, with scripted answers to its
// messages and a folder for project files.

#include "tests/support/ScriptedPrompts.h"

#include "platform/ui/QtText.h"
#include "workbench/MainFrame.h"
#include "workbench/NewProjectConfigDlg.h"
#include "workbench/VelmoraApp.h"
#include "workbench/VelmoraProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>

// A key press as the window system delivers it: to the focus widget of the
// active window, or to the window itself; false when no window is active to
// take it.
inline bool PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QCoreApplication::processEvents();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (target == nullptr)
        return false;
    QTest::keyClick(target, key, modifiers);
    return true;
}

// Starts the workbench as if the user logged in to the experiment platform.
inline void LogInWithoutPlatform(CVelmoraApp& app)
{
    app.SetPlatformLogin([](QWidget*) { return true; });
}

class WorkbenchTest : public testing::Test {
protected:
    explicit WorkbenchTest(QStringList arguments = {"velmora"}) : m_app(std::move(arguments))
    {
        LogInWithoutPlatform(m_app);
    }

    void SetUp() override
    {
        m_prompts.emplace();
        ASSERT_TRUE(m_app.InitInstance());
    }

    CMainFrame* Frame() const { return m_app.GetMainFrame(); }
    // The main window shown at that size, as a user sees it.
    void ShowFrame(int width, int height)
    {
        Frame()->resize(width, height);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }
    CVelmoraProject* Project() const { return m_app.GetProject(); }
    ScriptedPrompts& Prompts() { return *m_prompts; }

    CString PathOf(const char* fileName) const { return ToCString(m_folder.filePath(QString::fromUtf8(fileName))); }
    // With the engine, as the new-project dialog offers by default.
    NewProjectSettings Settings(const char* name, bool withEngine = true) const
    {
        NewProjectSettings settings;
        settings.modules.Set(ProjectModule::Engine, withEngine);
        settings.name = name;
        settings.folder = ToCString(m_folder.path());
        settings.path = settings.folder + "/" + name + ".vrex";
        return settings;
    }
    CVelmoraProject* NewProject(const char* name = "乙烯装置", bool withEngine = true)
    {
        EXPECT_TRUE(m_app.CreateProject(Settings(name, withEngine)));
        return Project();
    }
    // With the engine and one module more, as when the user checks it.
    CVelmoraProject* NewProjectWith(ProjectModule module, const char* name)
    {
        NewProjectSettings settings = Settings(name);
        settings.modules.Set(module);
        EXPECT_TRUE(m_app.CreateProject(settings));
        return Project();
    }

    bool Enabled(UINT id) const
    {
        Frame()->UpdateCommandUI();
        return Frame()->FindCommandAction(id)->isEnabled();
    }
    static void DeleteDestroyedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens the menu at the path of titles on the menu bar and clicks its
    // item with the mouse; false when the item is missing or disabled (the
    // click then does nothing). A modal dialog the item opens runs inside:
    // beforeClicking arms its handler.
    bool ClickMenuItem(std::initializer_list<const char*> path, const char* item,
                       const std::function<void()>& beforeClicking = {}) const
    {
        QMenu* menu = nullptr;
        QList<QAction*> actions = Frame()->menuBar()->actions();
        for (const char* title : path) {
            const auto found = std::find_if(actions.begin(), actions.end(), [title](const QAction* action) {
                return action->text() == QString::fromUtf8(title) && action->menu() != nullptr;
            });
            if (found == actions.end())
                return false;
            menu = (*found)->menu();
            actions = menu->actions();
        }
        const auto found = std::find_if(actions.begin(), actions.end(),
                                        [item](const QAction* action) { return action->text() == QString::fromUtf8(item); });
        if (menu == nullptr || found == actions.end())
            return false;
        QAction* action = *found;
        // A user opens the menu bar's menus in the active main window (a
        // page or tool window of an earlier step may hold the activation).
        Frame()->activateWindow();
        if (!QTest::qWaitForWindowActive(Frame())) {
            ADD_FAILURE() << "the main window did not become active";
            return false;
        }
        menu->popup(Frame()->mapToGlobal(QPoint(20, 20)));
        const bool enabled = QTest::qWaitForWindowExposed(menu) && action->isEnabled();
        if (enabled && beforeClicking)
            beforeClicking();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        if (menu->isVisible())
            menu->close();
        return enabled;
    }

    static QByteArray ReadFile(const CString& path)
    {
        QFile file(ToQString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteFile(const CString& path, const QByteArray& bytes)
    {
        QFile file(ToQString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_folder;
    CVelmoraApp m_app;
    std::optional<ScriptedPrompts> m_prompts;
};
