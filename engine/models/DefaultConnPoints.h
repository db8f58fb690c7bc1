#pragma once

// How a model makes its default connection points from its row of the
// table (DefaultConnPointTable.h), which also places the nozzles of its
// picture.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/models/DefaultConnPointTable.h"

#include <span>
#include <vector>

class CSimuConnPoint;

// Makes the points of the row in order, each at (x, 0, z) with its
// direction, and enters every point that has a name in positions under that
// name when positions is given. The points made; none while no engine is
// published.
std::vector<CSimuConnPoint*> CreateDefaultConnPoints(CSimuConnDevice& device, std::span<const DefaultConnPoint> row,
                                                     ConnPointPositionSet* positions = nullptr);

// The port table of a model that tells its points apart by index
// (CSimuConnDevice::GetIOIndex): entry i is the row's point i.
CSimuConnDevice::PortTable DefaultPortTable(std::span<const DefaultConnPoint> row);
