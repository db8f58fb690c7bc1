/*
 * Wraps an action that has already run, so the first redo only clears m_bDone.
 */
#include "platform/diagramkit/FOUndoCommand.h"

#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/QtBridge.h"

CFOUndoCommand::CFOUndoCommand(std::unique_ptr<CFOAction> action) : m_action(std::move(action))
{
    // Reads through m_action, since the parameter has been moved from.
    setText(ToQString(m_action->GetLabel()));
}

void CFOUndoCommand::undo() { Run(m_action->GetUndoAction()); }

void CFOUndoCommand::redo()
{
    // QUndoStack::push calls redo once more for an action that has run.
    if (m_bDone) {
        m_bDone = false;
        return;
    }
    Run(m_action->GetRedoAction());
}

void CFOUndoCommand::Run(std::unique_ptr<CFOAction> step)
{
    if (step) step->Execute();
    // Observers are notified even when there was no step to execute.
    m_action->GetModel()->NotifyObserver(FO_HINT_CONTENTS, nullptr);
}
