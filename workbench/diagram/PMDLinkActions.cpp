/*
 * Each undo action is of the opposite class and each redo action of the same class, so undo and
 * redo can alternate for as long as the user likes. The const methods leave the current action as
 * it was.
 */
#include "workbench/diagram/PMDLinkActions.h"

IMPLEMENT_DYNAMIC(CPMDAddLinkAction, CFOAddLinkAction)
IMPLEMENT_DYNAMIC(CPMDRemoveLinkAction, CFORemoveLinkAction)

BOOL CPMDAddLinkAction::Execute()
{
    ExecuteAdd();
    return TRUE;
}

std::unique_ptr<CFOAction> CPMDAddLinkAction::GetUndoAction() const
{
    return MakeLike<CPMDRemoveLinkAction>();
}

std::unique_ptr<CFOAction> CPMDAddLinkAction::GetRedoAction() const
{
    return MakeLike<CPMDAddLinkAction>();
}

BOOL CPMDRemoveLinkAction::Execute()
{
    ExecuteRemove();
    return TRUE;
}

std::unique_ptr<CFOAction> CPMDRemoveLinkAction::GetUndoAction() const
{
    return MakeLike<CPMDAddLinkAction>();
}

std::unique_ptr<CFOAction> CPMDRemoveLinkAction::GetRedoAction() const
{
    return MakeLike<CPMDRemoveLinkAction>();
}
