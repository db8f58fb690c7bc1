#pragma once

// A move, resize, rotation or mirroring of shapes: each shape's geometry
// before and after. Execute puts the after state in place; its undo action
// puts the before state back.

#include "platform/diagramkit/FOAction.h"
#include "platform/diagramkit/FODrawShape.h"

class CFOGeometryAction : public CFOAction {
    DECLARE_DYNAMIC(CFOGeometryAction)

public:
    struct Change {
        CFODrawShape* shape = nullptr;
        CFOShapeGeometry before;
        CFOShapeGeometry after;
    };

    CFOGeometryAction(CFODataModel* model, std::vector<Change> changes, CString label = "移动");

    int GetID() const override { return FO_ACTION_GEOMETRY; }
    BOOL Execute() override;
    std::unique_ptr<CFOAction> GetUndoAction() const override;
    std::unique_ptr<CFOAction> GetRedoAction() const override;
    CString GetLabel() const override { return m_strLabel; }

private:
    std::vector<Change> m_changes;
    CString m_strLabel;
};
