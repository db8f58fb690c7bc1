/*
 * Holds a list of named roles and tests point names against it in two ways. One judges a whole
 * assignment and answers with a message, empty when it passes; the other judges a single point and
 * copes with names the first would refuse. Both look names up through the same search, but an
 * unknown name fails the first and passes the second.
 */
#include "engine/core/ConnPointRoleRule.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"

#include <algorithm>

const char* const kConnPointPositionErrorText =
    "配置出错，多个连接点具有相同的位置信息 或者 位置方向信息有误，请重新配置！";

namespace {

const char* const kMissingRoleText = "配置出错，没有连接点的位置是“%s”，请重新配置！";

} // namespace

const ConnPointRole* CConnPointRoleRule::Find(const CString& name) const
{
    const auto found =
        std::find_if(m_roles.begin(), m_roles.end(), [&name](const ConnPointRole& role) { return role.name == name; });
    // The pointer leads into the vector, so adding a role may invalidate it.
    return found == m_roles.end() ? nullptr : &*found;
}

CConnPointRoleRule& CConnPointRoleRule::Set(const ConnPointRole& role)
{
    if (auto* known = const_cast<ConnPointRole*>(Find(role.name)))
        *known = role;
    else
        m_roles.push_back(role);
    return *this;
}

CConnPointRoleRule& CConnPointRoleRule::SetCount(const CString& name, ConnPointRoleCount count)
{
    if (auto* known = const_cast<ConnPointRole*>(Find(name)))
        known->count = count;
    return *this;
}

CString CConnPointRoleRule::Refusal(const ConnPointPositionSet& positions) const
{
    if (m_roles.empty())
        return CString();
    // Counts bearers by role index, which is the found role's offset from the start of the vector.
    std::vector<int> borne(m_roles.size(), 0);
    for (const auto& [point, name] : positions) {
        const ConnPointRole* role = Find(name);
        if (!role || role->direction != point->GetStreamDirection())
            return kConnPointPositionErrorText;
        ++borne[static_cast<std::size_t>(role - m_roles.data())];
    }
    // Doubled roles are reported before missing ones: two points on one single role and none on
    // another give the general message, not the missing role's name.
    for (std::size_t n = 0; n < m_roles.size(); ++n)
        if (borne[n] > 1 && m_roles[n].count != ConnPointRoleCount::Any)
            return kConnPointPositionErrorText;
    for (std::size_t n = 0; n < m_roles.size(); ++n) {
        if (borne[n] == 0 && m_roles[n].count == ConnPointRoleCount::One) {
            CString text;
            text.Format(kMissingRoleText, m_roles[n].name.GetString());
            return text;
        }
    }
    return CString();
}

bool CConnPointRoleRule::Binds(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                               CSimuConnPoint* point) const
{
    if (point == nullptr)
        return true;
    const auto entry = positions.find(point);
    if (entry == positions.end())
        return true;
    const ConnPointRole* role = Find(entry->second);
    if (!role)
        return true;
    const int direction = point->GetStreamDirection();
    if (role->direction != direction)
        return false;
    if (role->count == ConnPointRoleCount::Any)
        return true;
    // Walks the device's own point order, not the map's position order. If points 0 and 2 both
    // bear a single inlet role and both are inlets, point 0 meets itself first and binds, while
    // point 2 meets point 0 and does not.
    for (std::size_t n = 0; n < device.GetConnPointsCount(); ++n) {
        CSimuConnPoint* earlier = device.GetConnPointByIndex(n);
        if (earlier == point)
            return true;
        const auto named = positions.find(earlier);
        if (named != positions.end() && named->second == role->name && earlier->GetStreamDirection() == direction)
            return false;
    }
    return true;
}
