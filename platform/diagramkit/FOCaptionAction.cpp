/*
 * Sets a shape's caption to a stored text and asks for a repaint. Undo and redo are new actions of
 * the same class, so every direction runs through Execute.
 */
#include "platform/diagramkit/FOCaptionAction.h"

#include "platform/diagramkit/FODrawShape.h"

IMPLEMENT_DYNAMIC(CFOCaptionAction, CFOAction)

CFOCaptionAction::CFOCaptionAction(CFODataModel* model, CFODrawShape* shape, CString before, CString after)
    : CFOAction(model), m_pShape(shape), m_strBefore(std::move(before)), m_strAfter(std::move(after))
{
}

BOOL CFOCaptionAction::Execute()
{
    if (m_strBefore == m_strAfter) return FALSE;
    m_pShape->SetObjectCaption(m_strAfter);
    m_pShape->Invalidate();
    return TRUE;
}

std::unique_ptr<CFOAction> CFOCaptionAction::GetUndoAction() const
{
    // Texts swapped: for "A" to "B", the undo action's Execute writes "A".
    return std::make_unique<CFOCaptionAction>(GetModel(), m_pShape, m_strAfter, m_strBefore);
}

std::unique_ptr<CFOAction> CFOCaptionAction::GetRedoAction() const
{
    return std::make_unique<CFOCaptionAction>(GetModel(), m_pShape, m_strBefore, m_strAfter);
}
