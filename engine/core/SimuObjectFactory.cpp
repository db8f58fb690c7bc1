#include "engine/core/SimuObjectFactory.h"

#include <map>

namespace {

std::map<int, SimuObjectTypeEntry>& Table()
{
    static std::map<int, SimuObjectTypeEntry> table;
    return table;
}

} // namespace

void CSimuObjectFactory::Register(SIMUOBJECT_TYPE type, const SimuObjectTypeEntry& entry)
{
    Table().insert_or_assign(type, entry);
}

const SimuObjectTypeEntry* CSimuObjectFactory::Find(int type)
{
    const auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}
