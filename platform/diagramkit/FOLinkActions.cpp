/*
 * Joins a link to its ports and takes it out again, as two actions that create each other for
 * undo. Both hold plain pointers to the same link and ports, so undoing a removal brings back the
 * same link object rather than a copy.
 */
#include "platform/diagramkit/FOLinkActions.h"

#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOPortShape.h"

IMPLEMENT_DYNAMIC(CFOLinkAction, CFOAction)
IMPLEMENT_DYNAMIC(CFOAddLinkAction, CFOLinkAction)
IMPLEMENT_DYNAMIC(CFORemoveLinkAction, CFOLinkAction)

void CFOLinkAction::CopySettingsTo(CFOLinkAction& other) const
{
    other.SetCompShape(m_pCompShape);
    other.SetFromPort(m_pFromPort);
    other.SetToPort(m_pToPort);
}

BOOL CFOLinkAction::ExecuteAdd()
{
    CFODataModel* model = GetModel();
    if (m_pLink == nullptr) return FALSE;
    // A link that is already in the model is not attached a second time; one that an earlier
    // removal detached is put back first.
    if (model->IsDetached(m_pLink)) model->AttachShape(m_pLink, -1);
    if (m_pFromPort != nullptr) m_pFromPort->AddLinkShape(m_pLink);
    if (m_pToPort != nullptr) m_pToPort->AddLinkShape(m_pLink);
    m_pLink->SetFromPort(m_pFromPort);
    m_pLink->SetToPort(m_pToPort);
    model->OnShapesInserted(CFODrawShapeList{m_pLink});
    return TRUE;
}

BOOL CFOLinkAction::ExecuteRemove()
{
    CFODataModel* model = GetModel();
    // A link that is not in the model is refused before either port is touched.
    if (m_pLink == nullptr || model->IndexOf(m_pLink) < 0) return FALSE;
    if (m_pFromPort != nullptr) m_pFromPort->RemoveLinkShape(m_pLink);
    if (m_pToPort != nullptr) m_pToPort->RemoveLinkShape(m_pLink);
    // The link loses its ends, but the action keeps both port pointers, which the undo action
    // needs to join them again. With an end null the link does not lay itself out, so its route
    // stays as it was.
    m_pLink->SetFromPort(nullptr);
    m_pLink->SetToPort(nullptr);
    model->DetachShape(m_pLink);
    model->OnShapesRemoved(CFODrawShapeList{m_pLink});
    return TRUE;
}

std::unique_ptr<CFOAction> CFOAddLinkAction::GetUndoAction() const { return MakeLike<CFORemoveLinkAction>(); }

std::unique_ptr<CFOAction> CFOAddLinkAction::GetRedoAction() const { return MakeLike<CFOAddLinkAction>(); }

std::unique_ptr<CFOAction> CFORemoveLinkAction::GetUndoAction() const { return MakeLike<CFOAddLinkAction>(); }

std::unique_ptr<CFOAction> CFORemoveLinkAction::GetRedoAction() const { return MakeLike<CFORemoveLinkAction>(); }
