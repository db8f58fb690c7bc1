/*
 * Looks up a command id in two maps, one for running the command and one for reporting its state.
 */
#include "platform/ui/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

bool CCmdTarget::OnCmdMsg(UINT id, CCmdUI* ui)
{
    const auto command = m_commands.find(id);
    if (!ui) {
        if (command == m_commands.end())
            return false;
        command->second();
        return true;
    }
    if (const auto update = m_updates.find(id); update != m_updates.end()) {
        update->second(ui);
        return true;
    }
    // Here ui is left as the caller made it, so a fresh one stays enabled.
    return command != m_commands.end();
}

void CCmdTarget::MapCommand(UINT id, CommandHandler handler)
{
    m_commands[id] = std::move(handler);
}

void CCmdTarget::MapUpdate(UINT id, UpdateHandler handler)
{
    m_updates[id] = std::move(handler);
}
