#pragma once

// Adding and removing a pipe, the inverse of each other: the kit's joining
// and parting, which run the ports' and the pipe's own operations (so the
// stream's ends and the points' stream follow), as undoable steps of the
// process diagram.

#include "platform/diagramkit/FOLinkActions.h"

constexpr int PMD_ACTION_ADD_LINK = 24;
constexpr int PMD_ACTION_REMOVE_LINK = 25;

class CPMDAddLinkAction : public CFOAddLinkAction {
    DECLARE_DYNAMIC(CPMDAddLinkAction)

public:
    using CFOAddLinkAction::CFOAddLinkAction;
    int GetID() const override { return PMD_ACTION_ADD_LINK; }
    // The kit's joining; always TRUE.
    BOOL Execute() override;
    std::unique_ptr<CFOAction> GetUndoAction() const override;
    std::unique_ptr<CFOAction> GetRedoAction() const override;
};

class CPMDRemoveLinkAction : public CFORemoveLinkAction {
    DECLARE_DYNAMIC(CPMDRemoveLinkAction)

public:
    using CFORemoveLinkAction::CFORemoveLinkAction;
    int GetID() const override { return PMD_ACTION_REMOVE_LINK; }
    // The kit's parting; always TRUE.
    BOOL Execute() override;
    std::unique_ptr<CFOAction> GetUndoAction() const override;
    std::unique_ptr<CFOAction> GetRedoAction() const override;
};
