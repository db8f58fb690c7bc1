/*
 * Copies settings between two devices of one class, choosing the copy routine by the shape's kit
 * type. The table row found for that type points to a CopyAs instance, which casts both devices to
 * its class and calls that class's own copy operation. A missing row or a failed cast leaves the
 * target unchanged.
 */
#include "workbench/diagram/PMDDeviceParameterCopy.h"

#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuAutoValveGroup.h"
#include "engine/flow/SimuDoublePumpGroup.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuPumpLeft.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/heattransfer/SimuHeatExchanger.h"
#include "engine/models/heattransfer/SimuCondenserwithLevel.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/models/heattransfer/SimuReboilerwithWater.h"
#include "engine/models/reactors/SimuReactor.h"

namespace {

using DeviceCopy = void (*)(CSimuConnDevice& from, CSimuConnDevice& to);

// Both devices must be of the class whose copy operation is meant: the
// equipment models' CopyDeviceParameters, the flow elements' CopyParameters.
template <class Device>
void CopyAs(CSimuConnDevice& from, CSimuConnDevice& to)
{
    auto* source = dynamic_cast<Device*>(&from);
    auto* target = dynamic_cast<Device*>(&to);
    if (source == nullptr || target == nullptr) return;
    // Decided at compile time for each class: the branch not taken is discarded, so a class needs
    // just one of the two operations.
    if constexpr (requires { target->CopyDeviceParameters(*source); })
        target->CopyDeviceParameters(*source);
    else
        target->CopyParameters(*source);
}

struct CopyRow {
    UINT kitType;
    DeviceCopy copy;
};

// Kit types 1302 and 1321 share one engine class. A new kit type needs a row here before this
// function copies its settings.
constexpr CopyRow kCopies[] = {
    {615, CopyAs<CSimuSource>},
    {616, CopyAs<CSimuSink>},
    {1302, CopyAs<CSimuValve>},
    {1321, CopyAs<CSimuValve>},
    {1304, CopyAs<CSimuPump>},
    {1305, CopyAs<CSimuPumpLeft>},
    {1317, CopyAs<CSimuTriplet>},
    {1318, CopyAs<CSimuAutoValveGroup>},
    {1319, CopyAs<CSimuDoublePumpGroup>},
    {1315, CopyAs<CSimuHeatExchanger>},
    {1308, CopyAs<CSimuReboiler>},
    {1314, CopyAs<CSimuReboilerwithWater>},
    {1322, CopyAs<CSimuCondenserwithLevel>},
    {1312, CopyAs<CSimuReactor>},
};

} // namespace

void CopyDeviceParameters(CSimuConnDevice* from, CSimuConnDevice* to, UINT kitType)
{
    if (from == nullptr || to == nullptr) return;
    for (const CopyRow& row : kCopies) {
        if (row.kitType == kitType) {
            row.copy(*from, *to);
            return;
        }
    }
}
