/*
 * Applies stored geometry to a list of shapes and builds the actions that reverse or repeat it.
 * Undo is the same class with before and after swapped, so Execute only ever restores the after
 * state.
 */
#include "platform/diagramkit/FOGeometryAction.h"

IMPLEMENT_DYNAMIC(CFOGeometryAction, CFOAction)

CFOGeometryAction::CFOGeometryAction(CFODataModel* model, std::vector<Change> changes, CString label)
    : CFOAction(model), m_changes(std::move(changes)), m_strLabel(std::move(label))
{
}

BOOL CFOGeometryAction::Execute()
{
    if (m_changes.empty()) return FALSE;
    for (const Change& change : m_changes) change.shape->RestoreGeometry(change.after);
    return TRUE;
}

std::unique_ptr<CFOAction> CFOGeometryAction::GetUndoAction() const
{
    // Swaps in a copy, so this action keeps its own direction and can still give a redo action.
    std::vector<Change> reversed = m_changes;
    for (Change& change : reversed) std::swap(change.before, change.after);
    return std::make_unique<CFOGeometryAction>(GetModel(), std::move(reversed), m_strLabel);
}

std::unique_ptr<CFOAction> CFOGeometryAction::GetRedoAction() const
{
    return std::make_unique<CFOGeometryAction>(GetModel(), m_changes, m_strLabel);
}
