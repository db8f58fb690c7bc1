#pragma once

// CFOUndoCommand: a kit action on a QUndoStack. The action has already run
// when the command is pushed; undo runs the action's undo action, redo its
// redo action, and the model's observers hear of each.

#include "platform/diagramkit/FOAction.h"

#include <QUndoCommand>

#include <memory>

class CFOUndoCommand : public QUndoCommand {
public:
    explicit CFOUndoCommand(std::unique_ptr<CFOAction> action);

    void undo() override;
    void redo() override;

private:
    void Run(std::unique_ptr<CFOAction> step);

    std::unique_ptr<CFOAction> m_action;
    bool m_bDone = true;
};
