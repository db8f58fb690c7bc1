#pragma once

// The roles of an equipment model's connection points, told apart by the
// position names its ConnPointPositionSet gives them ("进料点", "管程出料点"):
// finding the point of a role, binding the points of each role when a run
// starts, naming the points the diagram added, and the parameter command of
// the models whose names the modeller picks on the settings dialog's
// connection-point page.

#include "engine/core/ConnPointPositionSet.h"
#include "platform/afx/String.h"

#include <cstddef>
#include <vector>

class CSimuConnDevice;
class CSimuConnPoint;
class CSimuStream;

// The message of a rejected assignment of position names.
extern const char* const kConnPointPositionErrorText;

// The first point of the device's point list whose name is name; null when
// none.
CSimuConnPoint* GetConnPointByPositionName(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                                           const CString& name);

// The point's name; "" for null or a point the map does not list.
CString PositionNameOf(const ConnPointPositionSet& positions, CSimuConnPoint* point);

// The positions after the diagram added, removed or moved points: entries of
// points that are gone are dropped, every point keeps its name when it is
// not empty, and a point without one is named inletName when it is an inlet
// (direction 1), outletName otherwise.
ConnPointPositionSet RenameConnPointPositions(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                                              const CString& inletName, const CString& outletName);

// The position rules of a flow-through device, entry by entry: an inlet must
// bear one of the inlet names, an outlet none of them, and no two points one
// name (an empty name counts as a name). True when any entry breaks one.
bool HasConnPointPositionError(const ConnPointPositionSet& positions, const std::vector<CString>& inletNames);

// The parameter command of a flow-through device: the settings dialog's
// connection-point page over the positions, offering the names. While the
// edit breaks the position rules the message is shown and the page opens again
// over it, until the modeller enters a valid assignment (true: the positions
// take it) or cancels (false: the positions stay as they were before the
// page first opened). False at once while no dialogs are installed.
bool EditCheckedConnPointPositions(CSimuConnDevice& device, ConnPointPositionSet& positions,
                                   const std::vector<CString>& names, const std::vector<CString>& inletNames);

// The points of each role, bound when a run is initialised: for role r, the
// points bearing the r-th name given to Bind, in point-list order. Streams
// are read from the points when used, so a pipe deleted since leaves nothing
// behind; a device binds again after its points changed.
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
