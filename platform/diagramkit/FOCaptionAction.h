#pragma once

// A shape's caption changed (typed in place): the caption before and after.
// Execute puts the after text in place; its undo action the before text.

#include "platform/diagramkit/FOAction.h"

class CFODrawShape;

class CFOCaptionAction : public CFOAction {
    DECLARE_DYNAMIC(CFOCaptionAction)

public:
    CFOCaptionAction(CFODataModel* model, CFODrawShape* shape, CString before, CString after);

    int GetID() const override { return FO_ACTION_CAPTION; }
    // FALSE when the text stays the same.
    BOOL Execute() override;
    std::unique_ptr<CFOAction> GetUndoAction() const override;
    std::unique_ptr<CFOAction> GetRedoAction() const override;
    CString GetLabel() const override { return "编辑文字"; }

private:
    CFODrawShape* m_pShape;
    CString m_strBefore;
    CString m_strAfter;
};
