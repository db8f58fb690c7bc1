#pragma once

// Adding and removing a set of shapes, the inverse of each other. Removing
// also removes the links that end on the shapes' ports and parts them from
// their ports; adding puts shapes back where they stood and joins the links
// again. Removed shapes stay alive in their model for undo.

#include "platform/diagramkit/FOAction.h"
#include "platform/diagramkit/FODrawShape.h"

struct CFOLinkEnds {
    CFOLinkShape* link = nullptr;
    CFOPortShape* from = nullptr;
    CFOPortShape* to = nullptr;
};

class CFOAddCompsAction : public CFOAction {
    DECLARE_DYNAMIC(CFOAddCompsAction)

public:
    // Index -1 puts a shape at the end of the model's list.
    CFOAddCompsAction(CFODataModel* model, CFODrawShapeList shapes, std::vector<int> indices = {},
                      std::vector<CFOLinkEnds> linkEnds = {});

    int GetID() const override { return FO_ACTION_ADD_COMPS; }
    BOOL Execute() override;
    std::unique_ptr<CFOAction> GetUndoAction() const override;
    std::unique_ptr<CFOAction> GetRedoAction() const override;
    CString GetLabel() const override { return "添加"; }

    const CFODrawShapeList& GetShapes() const { return m_shapes; }

private:
    CFODrawShapeList m_shapes;
    std::vector<int> m_indices;
    std::vector<CFOLinkEnds> m_linkEnds;
};

class CFORemoveCompsAction : public CFOAction {
    DECLARE_DYNAMIC(CFORemoveCompsAction)

public:
    CFORemoveCompsAction(CFODataModel* model, CFODrawShapeList shapes);

    int GetID() const override { return FO_ACTION_REMOVE_COMPS; }
    // FALSE when none of the shapes is in the model.
    BOOL Execute() override;
    std::unique_ptr<CFOAction> GetUndoAction() const override;
    std::unique_ptr<CFOAction> GetRedoAction() const override;
    CString GetLabel() const override { return "删除"; }

    // The shapes removed, attached links included (after Execute).
    const CFODrawShapeList& GetShapes() const { return m_shapes; }

private:
    CFODrawShapeList m_shapes;
    std::vector<int> m_indices;
    std::vector<CFOLinkEnds> m_linkEnds;
};
