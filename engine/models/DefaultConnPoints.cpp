/*
 * Turns a model's table row into connection points on a device, or into a port table keyed by
 * index; both follow the row's order.
 */
#include "engine/models/DefaultConnPoints.h"

#include "engine/flow/FlowDeviceSupport.h"

std::vector<CSimuConnPoint*> CreateDefaultConnPoints(CSimuConnDevice& device, std::span<const DefaultConnPoint> row,
                                                     ConnPointPositionSet* positions)
{
    std::vector<CSimuConnPoint*> points;
    for (const DefaultConnPoint& entry : row) {
        CSimuConnPoint* point = flow::AddDefaultPort(device, entry.x, entry.z, entry.direction);
        // A point that cannot be made ends the loop, so a result shorter than the row holds its
        // leading entries and nothing after the failure.
        if (point == nullptr)
            return points;
        points.push_back(point);
        if (positions != nullptr && *entry.name != '\0')
            (*positions)[point] = entry.name;
    }
    return points;
}

CSimuConnDevice::PortTable DefaultPortTable(std::span<const DefaultConnPoint> row)
{
    CSimuConnDevice::PortTable ports;
    for (std::size_t i = 0; i < row.size(); ++i)
        ports[static_cast<UINT>(i)] = {row[i].x, 0.0, row[i].z, row[i].direction};
    return ports;
}
