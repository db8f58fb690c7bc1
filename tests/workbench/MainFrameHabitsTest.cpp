/*
 * Checks what a user expects of the main frame without thinking about it: the keys of new, open
 * and save, the title, Chinese texts in Qt's own dialogs and the icon of the child windows. The
 * shortcut test first compares the registered keys and then presses them, so both the binding and
 * its effect are covered. A dialog a key opens is answered by a handler queued beforehand, which
 * runs in that dialog's event loop.
 */
#include "WorkbenchFixture.h"
#include "NextModalDialog.h"

#include "workbench/CommandIds.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeySequence>
#include <QLabel>
#include <QRegularExpression>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

TEST_F(WorkbenchTest, FileCommandsAnswerTheirUsualKeys)
{
    const struct {
        UINT id;
        const char* keys;
    } shortcuts[] = {{ID_PROJECT_NEW, "Ctrl+N"}, {ID_PROJECT_OPEN, "Ctrl+O"}, {ID_PROJECT_SAVE, "Ctrl+S"}};
    for (const auto& shortcut : shortcuts)
        EXPECT_EQ(Frame()->FindCommandAction(shortcut.id)->shortcut(), QKeySequence(QString::fromLatin1(shortcut.keys)))
            << shortcut.keys;

    // The keys go to the active main frame, as the user presses them. A
    // window manager gives the frame the focus back when a dialog closes;
    // the offscreen platform leaves no window active, so each press
    // activates it first (before the dialog's handler is queued: waiting
    // runs the event loop).
    const auto activateFrame = [this] {
        Frame()->activateWindow();
        return QTest::qWaitForWindowActive(Frame());
    };
    ASSERT_TRUE(activateFrame());
    bool newDialogShown = false;
    // Queued before the key press, because keyClick does not return until the modal dialog has
    // closed; reject() is what ends it.
    WhenNextModalOpens<CNewProjectConfigDlg>([&newDialogShown](CNewProjectConfigDlg& dialog) {
        newDialogShown = true;
        dialog.reject();
    });
    QTest::keyClick(Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(newDialogShown);

    ASSERT_TRUE(activateFrame());
    bool openDialogShown = false;
    WhenNextModalOpens<QFileDialog>([&openDialogShown](QFileDialog& dialog) {
        openDialogShown = true;
        dialog.reject();
    });
    QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(openDialogShown);

    CVelmoraProject* project = NewProject("快捷键");
    project->OnTick();
    // Without a modified project to start from, the last check would pass even if Ctrl+S did
    // nothing.
    ASSERT_TRUE(project->IsModified());
    ASSERT_TRUE(activateFrame());
    QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(project->IsModified());
}

TEST_F(WorkbenchTest, TheWindowTitleIsTheSameAfterNewAndAfterReopening)
{
    NewProject("合成氨");
    EXPECT_EQ(Frame()->GetWindowText(), "合成氨 - Velmora");
    ASSERT_TRUE(m_app.CloseProject());
    EXPECT_EQ(Frame()->GetWindowText(), "Velmora");
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("合成氨.vrex")), nullptr);
    // A reopened project's name carries the extension, yet the title must not: 合成氨.vrex still has
    // to show as "合成氨 - Velmora".
    EXPECT_EQ(Project()->GetName(), "合成氨.vrex");
    EXPECT_EQ(Frame()->GetWindowText(), "合成氨 - Velmora");
}

TEST_F(WorkbenchTest, QtsOwnDialogsSpeakChinese)
{
    // Qt looks up the texts of its standard buttons in the QPlatformTheme context, so this covers
    // message boxes too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QFileDialog files(Frame());
    // A native dialog has no Qt label to find; only Qt's own widget version holds lookInLabel.
    files.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
    // The range is the block of common Chinese characters, so an empty label or other English
    // words fail here as well.
    EXPECT_TRUE(lookIn->text().contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))))
        << lookIn->text().toStdString();
}

TEST_F(WorkbenchTest, QtsFileDialogShowsSizesAndDatesTheChineseWay)
{
    // Ten bytes stay below a kilobyte, so the size column uses the byte unit that is looked for
    // below.
    WriteFile(PathOf("小.txt"), "0123456789");
    QFileDialog files(Frame(), QString(), m_folder.path());
    files.setOption(QFileDialog::DontUseNativeDialog);
    const auto* model = files.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex file = model->index(m_folder.filePath(QStringLiteral("小.txt")));
    const auto column = [model, &file](int col) { return model->data(file.siblingAtColumn(col)).toString(); };
    // The file system model reads a folder in the background, so size (column 1) and date (column
    // 3) may stay empty for a while after the index exists.
    ASSERT_TRUE(QTest::qWaitFor([&column] { return !column(1).isEmpty() && !column(3).isEmpty(); }, 5000));
    EXPECT_TRUE(column(1).contains(QStringLiteral("字节"))) << column(1).toStdString();
    EXPECT_FALSE(column(3).contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << column(3).toStdString();
}

TEST_F(WorkbenchTest, ChildWindowsShowTheProgramsIcon)
{
    NewProjectWith(ProjectModule::Modeler, "图标");
    // QIcon has no comparison of its own, so both icons are rendered at the same 16 by 16 size and
    // compared as images.
    const QImage programIcon = CMainFrame::ProgramIcon().pixmap(16, 16).toImage();
    const QList<QMdiSubWindow*> windows = Frame()->GetMdiArea()->subWindowList();
    // An empty list would let the loop pass without checking a window.
    ASSERT_FALSE(windows.isEmpty());
    for (const QMdiSubWindow* window : windows)
        EXPECT_EQ(window->windowIcon().pixmap(16, 16).toImage(), programIcon) << window->windowTitle().toStdString();
}
