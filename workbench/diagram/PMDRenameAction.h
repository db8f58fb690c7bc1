#pragma once

// Engine objects renamed (their tag "位号") in a dialog opened from a shape
// of the process diagram, as one undoable step of the diagram: each
// object's tag before and after, the objects found by ID in the project's
// engine when the step runs. Execute gives them the after tags; its undo
// action the before tags.

#include "platform/afx/AfxTypes.h"
#include "platform/diagramkit/FOAction.h"

#include <vector>

constexpr int PMD_ACTION_RENAME = 26;

class CPMDRenameAction : public CFOAction {
    DECLARE_DYNAMIC(CPMDRenameAction)

public:
    struct Rename {
        DWORD objectID;
        CString before;
        CString after;
    };
    CPMDRenameAction(CFODataModel* model, std::vector<Rename> renames);

    int GetID() const override { return PMD_ACTION_RENAME; }
    // FALSE when no object of the renames is found.
    BOOL Execute() override;
    std::unique_ptr<CFOAction> GetUndoAction() const override;
    std::unique_ptr<CFOAction> GetRedoAction() const override;
    CString GetLabel() const override { return "重命名"; }

private:
    std::vector<Rename> m_renames;
};
