/*
 * Matches a device's connection points to roles through their position names. A name counts only
 * while the device binds the point, a test that lookup by name and PositionNameOf both make. Bind
 * sorts the points into one list per role, and the stream queries then go through Points, reading
 * each point's current stream rather than a stored one.
 */
#include "engine/models/ConnPointRoles.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/StreamDirection.h"

#include <algorithm>

CSimuConnPoint* GetConnPointByPositionName(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                                           const CString& name)
{
    // Several points may share a name, as the two "进料点" of kTank do; the first in list order wins.
    for (CSimuConnPoint* point : device.GetConnPointList())
        if (const auto entry = positions.find(point);
            entry != positions.end() && entry->second == name && device.BindsConnPoint(point))
            return point;
    return nullptr;
}

CString PositionNameOf(const ConnPointPositionSet& positions, CSimuConnPoint* point)
{
    if (!point)
        return CString();
    const auto entry = positions.find(point);
    if (entry == positions.end())
        return CString();
    const CSimuConnDevice* owner = point->GetOwner();
    // A point without an owner keeps its listed name, as there is no device to ask.
    return owner == nullptr || owner->BindsConnPoint(point) ? entry->second : CString();
}

ConnPointPositionSet RenameConnPointPositions(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                                              const CString& inletName, const CString& outletName)
{
    ConnPointPositionSet renamed = device.LiveConnPointPositions(positions);
    for (CSimuConnPoint* point : device.GetConnPointList()) {
        // The lookup inserts an empty name for a point not yet listed, so new points and nameless
        // ones are both named below.
        CString& name = renamed[point];
        if (name.IsEmpty())
            name = point->GetStreamDirection() == kStreamDirectionInlet ? inletName : outletName;
    }
    return renamed;
}

CConnPointRoleRule RoleRuleOf(std::span<const DefaultConnPoint> defaults, ConnPointRoleCount count)
{
    CConnPointRoleRule rule;
    // Points with an empty name, such as the fifth of kReboiler, add no role. The name is
    // dereferenced, so it must not be null.
    for (const DefaultConnPoint& point : defaults)
        if (*point.name)
            rule.Set({point.name, point.direction, count});
    return rule;
}

void CConnPointRoleBinding::Bind(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                                 const std::vector<CString>& roleNames)
{
    // Gives every role an empty list, so a role that no point matches still has a valid entry.
    m_points.assign(roleNames.size(), {});
    for (CSimuConnPoint* point : device.GetConnPointList()) {
        const CString name = PositionNameOf(positions, point);
        // The search stops at the first match, so a name given twice in roleNames fills just the
        // earlier role.
        const auto role = std::find(roleNames.begin(), roleNames.end(), name);
        if (role != roleNames.end())
            m_points[static_cast<std::size_t>(role - roleNames.begin())].push_back(point);
    }
}

const std::vector<CSimuConnPoint*>& CConnPointRoleBinding::Points(std::size_t role) const
{
    // A shared empty list lets an unknown role return a reference that stays valid.
    static const std::vector<CSimuConnPoint*> kNone;
    return role < m_points.size() ? m_points[role] : kNone;
}

CSimuStream* CConnPointRoleBinding::FirstStream(std::size_t role) const
{
    const std::vector<CSimuConnPoint*>& points = Points(role);
    // Looks at the first point alone: if it has no stream the result is null, even when HasStream
    // finds one on a later point.
    return points.empty() ? nullptr : points.front()->GetLinkStream();
}

bool CConnPointRoleBinding::HasStream(std::size_t role) const
{
    const std::vector<CSimuConnPoint*>& points = Points(role);
    return std::any_of(points.begin(), points.end(), [](CSimuConnPoint* point) { return point->GetLinkStream(); });
}
