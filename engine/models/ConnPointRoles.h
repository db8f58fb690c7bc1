#pragma once

// The roles of an equipment model's connection points, told apart by the
// position names its ConnPointPositionSet gives them ("进料点", "管程出料点"):
// finding the point of a role, binding the points of each role when a run
// starts, naming the points the diagram added, and the rule of the roles a
// default row names.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/ConnPointRoleRule.h"
#include "engine/models/DefaultConnPointTable.h"
#include "platform/afx/String.h"

#include <cstddef>
#include <span>
#include <vector>

class CSimuConnDevice;
class CSimuConnPoint;
class CSimuStream;

// The first point of the device's point list whose name is name and which
// the device binds (CSimuConnDevice::BindsConnPoint); null when none.
CSimuConnPoint* GetConnPointByPositionName(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                                           const CString& name);

// The role name the point plays: its name, "" for null, for a point the map
// does not list and for one its device binds to nothing (a name its device's
// rule of the roles cannot take), which therefore plays no role.
CString PositionNameOf(const ConnPointPositionSet& positions, CSimuConnPoint* point);

// The positions after the diagram added, removed or moved points: entries of
// points that are gone are dropped, every point keeps its name when it is
// not empty, and a point without one is named inletName when it is an inlet
// (direction 1), outletName otherwise.
ConnPointPositionSet RenameConnPointPositions(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                                              const CString& inletName, const CString& outletName);

// The rule of a default row's roles: every named point gives its role
// once, with the point's direction and this count.
CConnPointRoleRule RoleRuleOf(std::span<const DefaultConnPoint> defaults, ConnPointRoleCount count);

// The points of each role, bound when a run is initialised: for role r, the
// points bearing the r-th name given to Bind, in point-list order, of those
// the device binds. Streams are read from the points when used, so a pipe
// deleted since leaves nothing behind; a device binds again after its points
// or their names changed.
class CConnPointRoleBinding {
public:
    // Forgets the former binding first.
    void Bind(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
              const std::vector<CString>& roleNames);
    void Clear() { m_points.clear(); }

    // Empty for a role with no point (or before Bind).
    const std::vector<CSimuConnPoint*>& Points(std::size_t role) const;
    // The stream of the role's first point; null without point or stream.
    CSimuStream* FirstStream(std::size_t role) const;
    // Whether a point of the role has a stream.
    bool HasStream(std::size_t role) const;

private:
    std::vector<std::vector<CSimuConnPoint*>> m_points;
};
