/*
 * Tests the new-project dialog on its own, without a main window: which entries OnOK refuses and
 * with what message, when an existing file may be replaced, which modules can be ticked and what
 * the settings then hold. Most tests set the widgets directly and call OnOK; the last shows the
 * dialog and works it with mouse and focus, because there the list's own reaction matters.
 * ScriptedPrompts collects the messages while it is in scope, so where it is declared decides
 * which messages are counted.
 */
#include "tests/support/qt/UserInput.h"
#include "tests/support/ScriptedPrompts.h"

#include "platform/ui/QtText.h"
#include "workbench/NewProjectConfigDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>

namespace {

struct Entries {
    // Null leaves the folder field empty, "" means the temporary folder itself, and other text is
    // appended to that folder's path.
    const char* folder;
    const char* name;
    bool templateChosen;
};

// Sets the three entries without key events, replacing what the dialog held. The temporary folder
// must outlive the dialog's use of its path on disk.
void Fill(CNewProjectConfigDlg& dialog, const Entries& entries, const QTemporaryDir& folder)
{
    dialog.GetFolderEdit()->setText(entries.folder ? folder.path() + QString::fromUtf8(entries.folder) : QString());
    dialog.GetNameEdit()->setText(QString::fromUtf8(entries.name));
    if (entries.templateChosen)
        dialog.GetTemplateList()->setCurrentRow(0);
    else
        dialog.GetTemplateList()->clearSelection();
}

} // namespace

TEST(NewProjectConfigDlgTest, WrongEntriesKeepTheDialogOpenWithTheirMessage)
{
    QTemporaryDir folder;
    struct Case {
        Entries entries;
        const char* message;
    };
    // Each row has just one wrong entry and is right otherwise, so the single message expected
    // shows which check refused it.
    const Case cases[] = {
        {{nullptr, "精馏", true}, "请选择保存目录！"},
        {{"", "", true}, "请填写实验名称！"},
        {{"", "../精馏", true}, "实验名称不能包含路径分隔符或“..”！"},
        {{"", "子目录/精馏", true}, "实验名称不能包含路径分隔符或“..”！"},
        {{"", "..", true}, "实验名称不能包含路径分隔符或“..”！"},
        {{"", "精馏", false}, "请选择实验类型！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh dialog per row carries nothing over. With no modules offered, the rule that the
        // engine must be chosen stays out of play.
        CNewProjectConfigDlg dialog{ProjectModuleFlags()};
        Fill(dialog, c.entries, folder);
        ScriptedPrompts prompts;
        EXPECT_FALSE(dialog.OnOK());
        // Rejected is also the result of a dialog that has not finished, so this shows that OK did
        // not accept, not that the dialog closed.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, c.message);
        EXPECT_EQ(prompts.Messages()[0].caption, "警告");
    }
}

TEST(NewProjectConfigDlgTest, AnExistingProjectOfThatNameIsReplacedOnlyAfterYes)
{
    QTemporaryDir folder;
    // An empty file is enough to raise the question. It is closed again so that the test holds no
    // handle on it.
    QFile existing(folder.filePath(QStringLiteral("精馏.vrex")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    CNewProjectConfigDlg dialog{ProjectModuleFlags()};
    Fill(dialog, {"", "精馏", true}, folder);
    {
        // The inner scope ends these prompts before the next ones are set up, so the No and its
        // message do not mix with the Yes below.
        ScriptedPrompts prompts({IDNO});
        EXPECT_FALSE(dialog.OnOK());
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].caption, "同名工程目录已存在");
        EXPECT_EQ(dialog.GetNameEdit()->text(), QStringLiteral("精馏"));
    }
    ScriptedPrompts prompts({IDYES});
    // The same dialog is used again without refilling it, which works only because No kept its
    // entries.
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSettings().path, ToCString(folder.filePath(QStringLiteral("精馏.vrex"))));
}

TEST(NewProjectConfigDlgTest, OffersOnlyTheModulesThatExist)
{
    // Only the trends are offered: their box can be ticked but does not start ticked, while the
    // engine's box is disabled and empty.
    ProjectModuleFlags available;
    available.Set(ProjectModule::Trends);
    CNewProjectConfigDlg dialog{available};
    EXPECT_TRUE(dialog.GetModuleBox(ProjectModule::Trends)->isEnabled());
    EXPECT_FALSE(dialog.GetModuleBox(ProjectModule::Trends)->isChecked());
    EXPECT_FALSE(dialog.GetModuleBox(ProjectModule::Engine)->isEnabled());
    EXPECT_FALSE(dialog.GetModuleBox(ProjectModule::Engine)->isChecked());

    QTemporaryDir folder;
    Fill(dialog, {"", "趋势", true}, folder);
    dialog.GetModuleBox(ProjectModule::Trends)->setChecked(true);
    ScriptedPrompts prompts;
    // Accepted without the engine, since it was not offered; the next test shows the opposite
    // case.
    ASSERT_TRUE(dialog.OnOK());
    ProjectModuleFlags chosen;
    chosen.Set(ProjectModule::Trends);
    EXPECT_EQ(dialog.GetSettings().modules, chosen);
    EXPECT_EQ(dialog.GetSettings().name, "趋势");
    EXPECT_EQ(dialog.GetSettings().mode, 0);
}

TEST(NewProjectConfigDlgTest, WithTheEngineOfferedItMustBeChosen)
{
    ProjectModuleFlags available;
    available.Set(ProjectModule::Engine);
    CNewProjectConfigDlg dialog{available};
    // An offered engine starts ticked, so the refusal below needs the box to be cleared by hand.
    EXPECT_TRUE(dialog.GetModuleBox(ProjectModule::Engine)->isChecked());
    QTemporaryDir folder;
    Fill(dialog, {"", "引擎", true}, folder);
    dialog.GetModuleBox(ProjectModule::Engine)->setChecked(false);
    ScriptedPrompts prompts;
    EXPECT_FALSE(dialog.OnOK());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "必须选择仿真引擎！");
}

// The user's own mouse and keys: the list's marked template is the one OK
// takes, and a list without a marked template refuses.
TEST(NewProjectConfigDlgTest, TheTemplateTheListShowsIsTheOneOkTakes)
{
    QTemporaryDir folder;
    ProjectModuleFlags available;
    available.Set(ProjectModule::Engine);
    CNewProjectConfigDlg dialog{available};
    dialog.show();
    // Mouse clicks and the row's rectangle need a window that is laid out and on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* templates = dialog.GetTemplateList();
    ASSERT_EQ(templates->count(), 1);
    EXPECT_TRUE(templates->item(0)->isSelected());

    TypeInto(*dialog.GetFolderEdit(), folder.path());
    TypeInto(*dialog.GetNameEdit(), QStringLiteral("精馏"));
    QPushButton* ok = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("确定"))
            ok = button;
    }
    ASSERT_NE(ok, nullptr);
    // visualItemRect gives viewport coordinates, which is why the click below goes to the viewport
    // and not to the list itself.
    const QPoint firstRow = templates->visualItemRect(templates->item(0)).center();

    // Ctrl and a click take the mark off: nothing shows as chosen, and OK says so.
    QTest::mouseClick(templates->viewport(), Qt::LeftButton, Qt::ControlModifier, firstRow);
    EXPECT_TRUE(templates->selectedItems().isEmpty());
    EXPECT_EQ(templates->currentItem(), nullptr) << "a current row would still look chosen";
    {
        // Limited to this block so that the later check for no messages does not see this refusal.
        ScriptedPrompts prompts;
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, "请选择实验类型！");
    }

    // Tabbing into the list marks its first row: that row is then chosen.
    QTest::mouseClick(dialog.GetNameEdit(), Qt::LeftButton);
    templates->setFocus(Qt::TabFocusReason);
    ASSERT_NE(templates->currentItem(), nullptr);
    EXPECT_TRUE(templates->currentItem()->isSelected());

    // Declared after the marking, so an empty list of messages here means that OK itself had
    // nothing to refuse.
    ScriptedPrompts prompts;
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSettings().experimentType, 0);
    EXPECT_EQ(dialog.GetSettings().name, "精馏");
}
