#pragma once

// Command routing: every menu item and tool-bar button carries a command id.
// A target maps ids to a handler and, optionally, to an update handler that
// enables or checks the item. Frames route an id through the active view,
// its document, the frame itself and the application.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Object.h"

#include <functional>
#include <map>

// The state an update handler gives one command.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}

    void Enable(bool enable = true) { m_enabled = enable; }
    // 0 clear, 1 checked.
    void SetCheck(int check = 1) { m_check = check; }

    bool IsEnabled() const { return m_enabled; }
    // -1 while no handler set a check state.
    int GetCheck() const { return m_check; }

    const UINT m_nID;

private:
    bool m_enabled = true;
    int m_check = -1;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    using CommandHandler = std::function<void()>;
    using UpdateHandler = std::function<void(CCmdUI*)>;

    // With ui null runs the command; otherwise fills ui with its state. True
    // when this target (or one it routes to) knows the command. A command with
    // a handler and no update handler is enabled.
    virtual bool OnCmdMsg(UINT id, CCmdUI* ui);

protected:
    CCmdTarget() = default;

    void MapCommand(UINT id, CommandHandler handler);
    void MapUpdate(UINT id, UpdateHandler handler);

private:
    std::map<UINT, CommandHandler> m_commands;
    std::map<UINT, UpdateHandler> m_updates;
};
