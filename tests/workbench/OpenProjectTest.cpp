#include "NextModalDialog.h"
#include "WorkbenchFixture.h"

#include "platform/ui/QtPromptHandler.h"
#include "processdata/ProcessHoldane.h"
#include "workbench/CommandIds.h"
#include "workbench/VelmoraDoc.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace {

// Messages answered by the script, the file chosen in the real file dialog.
class RealFileDialog : public CPromptHandler {
public:
    explicit RealFileDialog(ScriptedPrompts& messages) : m_messages(messages) { AfxSetPromptHandler(this); }
    ~RealFileDialog() override { AfxSetPromptHandler(&m_messages); }

    int ShowMessage(const CString& text, const CString& caption, UINT type) override
    {
        return m_messages.ShowMessage(text, caption, type);
    }
    CString ChooseFile(const CFileChoice& choice) override { return m_dialog.ChooseFile(choice); }

private:
    ScriptedPrompts& m_messages;
    CQtPromptHandler m_dialog;
};

// File/Open as the user does it: the command, then the path typed into the
// file dialog and Enter. The path arrives in one key event, as an input
// method delivers it: typed key by key, the dialog's completer would race the
// keys.
void OpenThroughTheFileDialog(CMainFrame* frame, ScriptedPrompts& prompts, const CString& path)
{
    RealFileDialog fileDialog(prompts);
    WhenNextModalOpens<QFileDialog>([path](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, ToQString(path), Qt::NoModifier);
        // The first Enter may only close the completer's list.
        for (int press = 0; press < 2 && dialog.isVisible(); ++press)
            QTest::keyClick(name, Qt::Key_Return);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the file dialog did not take the typed path";
            dialog.reject();
        }
    });
    frame->FindCommandAction(ID_PROJECT_OPEN)->trigger();
}

} // namespace

TEST_F(WorkbenchTest, OpeningADamagedFileLeavesTheOpenProjectAsItWas)
{
    CVelmoraProject* project = NewProject("在用");
    for (int tick = 0; tick < 3; ++tick)
        project->OnTick();
    const QByteArray onDisk = ReadFile(PathOf("在用.vrex"));
    QByteArray damaged = onDisk;
    damaged.chop(6);
    WriteFile(PathOf("损坏.vrex"), damaged);
    const CString title = Frame()->GetWindowText();

    ScriptedPrompts prompts;
    OpenThroughTheFileDialog(Frame(), prompts, PathOf("损坏.vrex"));

    // One message about the damaged file and no question about saving.
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_GE(prompts.Messages()[0].text.Find("已损坏"), 0) << prompts.Messages()[0].text.GetString();
    ASSERT_NE(Project(), nullptr);
    EXPECT_EQ(Project()->GetDocument()->GetPathName(), PathOf("在用.vrex"));
    EXPECT_EQ(Project()->GetName(), "在用");
    EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), 3);
    EXPECT_TRUE(Project()->IsModified());
    EXPECT_EQ(Frame()->GetWindowText(), title);
    EXPECT_EQ(ReadFile(PathOf("在用.vrex")), onDisk);
    EXPECT_TRUE(Enabled(ID_PROJECT_SAVE));
}

TEST_F(WorkbenchTest, OpeningAGoodFileAsksThenToSaveTheChangedProject)
{
    NewProject("另一个");
    ASSERT_TRUE(m_app.CloseProject());
    struct Case {
        int answer;
        bool opened;
        int savedTicks;
    };
    const Case cases[] = {{IDCANCEL, false, 0}, {IDNO, true, 0}, {IDYES, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CVelmoraProject* project = NewProject("变更");
        project->OnTick();
        project->OnTick();
        ScriptedPrompts prompts({c.answer});
        OpenThroughTheFileDialog(Frame(), prompts, PathOf("另一个.vrex"));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, "在实验关闭前，是否要保存当前状态？");
        ASSERT_NE(Project(), nullptr);
        EXPECT_EQ(Project()->GetDocument()->GetPathName(), PathOf(c.opened ? "另一个.vrex" : "变更.vrex"));
        if (!c.opened) {
            EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), 2);
            EXPECT_TRUE(Project()->IsModified());
            continue;
        }
        ASSERT_NE(m_app.OpenDocumentFile(PathOf("变更.vrex")), nullptr);
        EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), c.savedTicks);
    }
}

TEST_F(WorkbenchTest, ReopeningItsOwnFileAfterSavingShowsWhatWasSaved)
{
    CVelmoraProject* project = NewProject("自身");
    project->OnTick();
    ScriptedPrompts prompts({IDYES});
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("自身.vrex")), nullptr);
    EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), 1);
    EXPECT_FALSE(Project()->IsModified());
}
