/*
 * Follows commands from the main frame to the active view, its document and the application. The
 * same route decides whether an action is enabled or checked, and which object runs it.
 */
#include "UiTestFixture.h"

#include <QAction>

namespace {

struct ActionState {
    bool enabled;
    bool checked;
};

ActionState StateOf(CMDIFrameWnd* frame, UINT id)
{
    // An action's state is as old as the last update, so the update comes before the read. The id
    // must already have an action.
    frame->UpdateCommandUI();
    const QAction* action = frame->FindCommandAction(id);
    return {action->isEnabled(), action->isChecked()};
}

} // namespace

TEST_F(UiTest, CommandsReachTheActiveViewItsDocumentAndTheApplication)
{
    // Every id gets its action before StateOf looks it up. 999 has no handler, so it stays
    // disabled even with a document open.
    for (UINT id : {kViewCommand, kDocumentCommand, kDisabledDocumentCommand, kCheckedDocumentCommand, kAppCommand, 999u})
        MainFrame()->GetCommandAction(id, "item");

    // Without a document only the application's command is there.
    EXPECT_FALSE(StateOf(MainFrame(), kViewCommand).enabled);
    EXPECT_TRUE(StateOf(MainFrame(), kAppCommand).enabled);
    EXPECT_FALSE(MainFrame()->OnCommand(kViewCommand));

    CNoteDoc* document = OpenNote();
    auto* view = dynamic_cast<CNoteView*>(document->GetFirstView());
    EXPECT_TRUE(StateOf(MainFrame(), kViewCommand).enabled);
    EXPECT_TRUE(StateOf(MainFrame(), kDocumentCommand).enabled);
    EXPECT_FALSE(StateOf(MainFrame(), kDisabledDocumentCommand).enabled);
    EXPECT_TRUE(StateOf(MainFrame(), kCheckedDocumentCommand).checked);
    EXPECT_FALSE(StateOf(MainFrame(), 999).enabled);

    // Triggering the action and calling OnCommand take the same route; each counter ends at 1, so
    // no command ran twice.
    MainFrame()->FindCommandAction(kViewCommand)->trigger();
    EXPECT_TRUE(MainFrame()->OnCommand(kDocumentCommand));
    EXPECT_TRUE(MainFrame()->OnCommand(kAppCommand));
    EXPECT_EQ(view->m_commandsRun, 1);
    EXPECT_EQ(document->m_commandsRun, 1);
    EXPECT_EQ(m_app.m_commandsRun, 1);
}
