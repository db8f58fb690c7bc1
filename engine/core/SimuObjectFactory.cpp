/*
 * Keeps one table from type id to creation entry. Register hands back the entry it displaces and
 * Restore reinstates it, so overlapping registrations of one id must be undone in reverse order.
 */
#include "engine/core/SimuObjectFactory.h"

#include <map>

namespace {

std::map<int, SimuObjectTypeEntry>& Table()
{
    // Built on first use, so static registrations in other source files find it ready in whatever
    // order they run.
    static std::map<int, SimuObjectTypeEntry> table;
    return table;
}

} // namespace

std::optional<SimuObjectTypeEntry> CSimuObjectFactory::Register(SIMUOBJECT_TYPE type, const SimuObjectTypeEntry& entry)
{
    std::optional<SimuObjectTypeEntry> previous;
    // Copied, since the pointer leads into the slot about to be overwritten.
    if (const SimuObjectTypeEntry* current = Find(type))
        previous = *current;
    Table().insert_or_assign(type, entry);
    return previous;
}

void CSimuObjectFactory::Restore(SIMUOBJECT_TYPE type, const std::optional<SimuObjectTypeEntry>& previous)
{
    if (previous)
        Table().insert_or_assign(type, *previous);
    else
        Table().erase(type);
}

const SimuObjectTypeEntry* CSimuObjectFactory::Find(int type)
{
    const auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}
