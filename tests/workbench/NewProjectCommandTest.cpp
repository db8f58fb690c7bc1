/*
 * Drives the new-project dialog from the menu with typed entries and scripted answers, and checks
 * what a refused or failed creation leaves behind. Each test gives ClickMenuItem a callback that
 * queues a handler; the handler works inside the dialog's event loop, and the checks after the
 * click run once the dialog is gone. An answer has to be queued before the click that raises its
 * question, and the messages are read at the end in the order they appeared.
 */
#include "NextModalDialog.h"
#include "WorkbenchFixture.h"

#include "tests/support/qt/UserInput.h"
#include "workbench/VelmoraDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Finds a button by its whole text, given in UTF-8. A miss records a test failure and gives null.
QPushButton* ButtonOf(QDialog& dialog, const char* text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8(text))
            return button;
    ADD_FAILURE() << "no button " << text;
    return nullptr;
}

} // namespace

// 工程/新建工程 as the user gives it: the name and the folder typed, 确定
// clicked. A folder that does not exist is offered to be made; what cannot
// be made or saved keeps the dialog with everything typed.
TEST_F(WorkbenchTest, ANewProjectInAFolderThatDoesNotExistOffersToMakeItAndLosesNothingTyped)
{
    WriteFile(PathOf("文件"), "not a folder");
    // The path runs through 文件, which is a plain file, so no folder can be made below it, whatever
    // the user answers.
    const QString blocked = QFileInfo(ToQString(PathOf("文件"))).filePath() + QStringLiteral("/子目录");
    // Neither 新目录 nor 子目录 exists, so a Yes has to make both levels.
    const QString missing = ToQString(PathOf("新目录")) + QStringLiteral("/子目录");
    QStringList seenTexts;
    const auto fill = [&](CNewProjectConfigDlg& dialog) {
        TypeInto(*dialog.GetNameEdit(), QStringLiteral("精馏"));
        TypeInto(*dialog.GetFolderEdit(), blocked);
        // Yes to making it, but a file stands in the way.
        Prompts().Answer(IDYES);
        Click(*ButtonOf(dialog, "确定"));
        EXPECT_TRUE(dialog.isVisible());
        // Collected after each refusal and compared once the dialog has closed: name and folder
        // after the failed creation, then both again after No.
        seenTexts << dialog.GetNameEdit()->text() << dialog.GetFolderEdit()->text();

        TypeInto(*dialog.GetFolderEdit(), missing);
        Prompts().Answer(IDNO);
        Click(*ButtonOf(dialog, "确定"));
        EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog";
        EXPECT_FALSE(QFileInfo::exists(missing));
        seenTexts << dialog.GetNameEdit()->text() << dialog.GetFolderEdit()->text();

        // Nothing is typed again here: the third click works with the entries that the No left in
        // place.
        Prompts().Answer(IDYES);
        Click(*ButtonOf(dialog, "确定"));
        EXPECT_FALSE(dialog.isVisible());
    };
    ASSERT_TRUE(ClickMenuItem({"工程"}, "新建工程", [&] { WhenNextModalOpens<CNewProjectConfigDlg>(fill); }));

    const std::vector<CString> texts = Prompts().MessageTexts();
    // The blocked folder gives two messages, the question and the failure; the missing one gives
    // the question twice, for No and for Yes.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_GE(texts[0].Find("不存在，是否创建该目录？"), 0) << texts[0].GetString();
    EXPECT_GE(texts[1].Find("无法创建目录"), 0) << texts[1].GetString();
    EXPECT_GE(texts[2].Find("不存在，是否创建该目录？"), 0);
    EXPECT_GE(texts[3].Find("不存在，是否创建该目录？"), 0);
    EXPECT_EQ(seenTexts, (QStringList{QStringLiteral("精馏"), blocked, QStringLiteral("精馏"), missing}));
    ASSERT_NE(Project(), nullptr);
    EXPECT_EQ(ToQString(Project()->GetDocument()->GetPathName()), QDir(missing).filePath(QStringLiteral("精馏.vrex")));
    EXPECT_TRUE(QFileInfo::exists(QDir(missing).filePath(QStringLiteral("精馏.vrex"))));
}

// A folder bearing the project file's own name counts as existing, so the replace question comes
// first. It cannot be written as a file, so saving fails only after the Yes.
TEST_F(WorkbenchTest, ANewProjectThatCannotBeSavedBringsTheDialogBackWithItsEntries)
{
    // A folder where the project's file would go.
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("精馏.vrex")));
    QStringList entriesShownAgain;
    const auto fill = [&](CNewProjectConfigDlg& dialog) {
        TypeInto(*dialog.GetNameEdit(), QStringLiteral("精馏"));
        TypeInto(*dialog.GetFolderEdit(), m_folder.path());
        // The second handler is queued before 确定 is clicked, the last thing this handler does, so
        // the dialog that comes back finds it waiting.
        WhenNextModalOpens<CNewProjectConfigDlg>([&](CNewProjectConfigDlg& again) {
            entriesShownAgain << again.GetNameEdit()->text() << again.GetFolderEdit()->text();
            Click(*ButtonOf(again, "取消"));
        });
        // Yes to replacing what stands there.
        Prompts().Answer(IDYES);
        Click(*ButtonOf(dialog, "确定"));
    };
    ASSERT_TRUE(ClickMenuItem({"工程"}, "新建工程", [&] { WhenNextModalOpens<CNewProjectConfigDlg>(fill); }));
    EXPECT_EQ(entriesShownAgain, (QStringList{QStringLiteral("精馏"), m_folder.path()}));
    // A failed save must not leave a half-made project open.
    EXPECT_EQ(Project(), nullptr);
    const std::vector<CString> texts = Prompts().MessageTexts();
    // The first message is the replace question, the second the failed save.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_GE(texts[1].Find("无法保存文件"), 0) << texts[1].GetString();
}
