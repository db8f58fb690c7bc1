/*
 * Helpers that create ports, open the editor and look up neighbours for flow elements. The lookups
 * go from a connection point to its stream, the stream's line, and the device at the line's from
 * end, and a missing link ends them with null or the fallback.
 */
#include "engine/flow/FlowDeviceSupport.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowLaws.h"

namespace flow {

CSimuConnPoint* AddDefaultPort(CSimuConnDevice& device, double x, double z, int direction)
{
    CSimuConnPoint* point = device.CreateConnPoint();
    if (point) {
        point->SetXYZPosition(x, 0.0, z);
        point->SetStreamDirection(direction);
    }
    return point;
}

void OpenPropertyEditor(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents)
{
    if (CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed())
        dialogs->EditProperties(object, contents);
}

CString CopiedCaption(CBaseSimuObject& source)
{
    // Copying a copy appends the suffix once more.
    return source.GetCaption() + "新的复制";
}

CString FaultText(const std::vector<CString>& faults, int index)
{
    // The negative test comes before the cast to the unsigned size type, where -1 would turn into
    // a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= faults.size())
        return CString();
    return faults[static_cast<std::size_t>(index)];
}

CSimuStreamLine* LineAt(CSimuConnPoint* point)
{
    CSimuStream* stream = point ? point->GetLinkStream() : nullptr;
    return stream ? stream->GetOwner() : nullptr;
}

double LineFromEndPressure(CSimuStreamLine* line, double fallback)
{
    CSimuConnPoint* from = line ? line->GetFromConnPoint() : nullptr;
    CSimuConnDevice* device = from ? from->GetOwner() : nullptr;
    if (!device)
        return fallback;
    // A NaN or infinite pressure from the device also gives the fallback.
    return FiniteOr(device->Pressure(from), fallback);
}

} // namespace flow
