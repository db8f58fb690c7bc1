#pragma once

// Joining a link to two ports (and placing it in the model) and parting it
// again, the inverse of each other. Both run the ports' AddLinkShape or
// RemoveLinkShape and the link's SetFromPort/SetToPort, so editors hook
// their own side into those operations.

#include "platform/diagramkit/FOAction.h"

class CFODrawShape;
class CFOLinkShape;
class CFOPortShape;

class CFOLinkAction : public CFOAction {
    DECLARE_DYNAMIC(CFOLinkAction)

public:
    CFOLinkAction(CFODataModel* model, CFOLinkShape* link) : CFOAction(model), m_pLink(link) {}

    void SetFromPort(CFOPortShape* port) { m_pFromPort = port; }
    void SetToPort(CFOPortShape* port) { m_pToPort = port; }
    void SetCompShape(CFODrawShape* shape) { m_pCompShape = shape; }
    CFOLinkShape* GetLink() const { return m_pLink; }
    CFOPortShape* GetFromPort() const { return m_pFromPort; }
    CFOPortShape* GetToPort() const { return m_pToPort; }
    CFODrawShape* GetCompShape() const { return m_pCompShape; }

protected:
    // Gives another action the same link, ports and composite shape.
    void CopySettingsTo(CFOLinkAction& other) const;
    // A new action of class T with this action's settings.
    template <typename T>
    std::unique_ptr<CFOAction> MakeLike() const
    {
        auto action = std::make_unique<T>(GetModel(), m_pLink);
        CopySettingsTo(*action);
        return action;
    }
    // The kit's joining and parting.
    BOOL ExecuteAdd();
    BOOL ExecuteRemove();

private:
    CFOLinkShape* m_pLink;
    CFOPortShape* m_pFromPort = nullptr;
    CFOPortShape* m_pToPort = nullptr;
    CFODrawShape* m_pCompShape = nullptr;
};

class CFOAddLinkAction : public CFOLinkAction {
    DECLARE_DYNAMIC(CFOAddLinkAction)

public:
    using CFOLinkAction::CFOLinkAction;
    int GetID() const override { return FO_ACTION_ADD_LINK; }
    BOOL Execute() override { return ExecuteAdd(); }
    std::unique_ptr<CFOAction> GetUndoAction() const override;
    std::unique_ptr<CFOAction> GetRedoAction() const override;
    CString GetLabel() const override { return "连线"; }
};

class CFORemoveLinkAction : public CFOLinkAction {
    DECLARE_DYNAMIC(CFORemoveLinkAction)

public:
    using CFOLinkAction::CFOLinkAction;
    int GetID() const override { return FO_ACTION_REMOVE_LINK; }
    BOOL Execute() override { return ExecuteRemove(); }
    std::unique_ptr<CFOAction> GetUndoAction() const override;
    std::unique_ptr<CFOAction> GetRedoAction() const override;
    CString GetLabel() const override { return "删除连线"; }
};
