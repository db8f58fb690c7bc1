#pragma once

// The project-file commands as the user gives them: the command, then a
// path typed into the real file dialog and Enter.

#include "NextModalDialog.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/QtPromptHandler.h"
#include "platform/ui/QtText.h"
#include "tests/support/ScriptedPrompts.h"
#include "workbench/MainFrame.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>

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

// When the next file dialog opens: the path (or a name in the folder the
// dialog shows) typed into it and Enter; inspect sees the dialog as it
// opened. The path arrives in one key event, as an input method delivers
// it: typed key by key, the dialog's completer would race the keys.
inline void TypeIntoNextFileDialog(const CString& path, const std::function<void(QFileDialog&)>& inspect = {})
{
    WhenNextModalOpens<QFileDialog>([path, inspect](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        if (inspect)
            inspect(dialog);
        // The user types into the focused name field, over what it proposes.
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        name->setFocus();
        name->clear();
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, ToQString(path), Qt::NoModifier);
        // The first Enter may only close the completer's list.
        for (int press = 0; press < 2 && dialog.isVisible(); ++press)
            QTest::keyClick(name, Qt::Key_Return);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the file dialog did not take the typed path";
            dialog.reject();
        }
    });
}

// The command, then the path typed into its file dialog and Enter, the
// messages answered by the script.
inline void ChooseInTheFileDialog(CMainFrame* frame, ScriptedPrompts& prompts, UINT command, const CString& path,
                                  const std::function<void(QFileDialog&)>& inspect = {})
{
    RealFileDialog fileDialog(prompts);
    TypeIntoNextFileDialog(path, inspect);
    frame->FindCommandAction(command)->trigger();
}
