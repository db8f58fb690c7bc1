// Loads engine objects (devices with their connection points, streams, any
// property records) from arbitrary bytes into an engine with the built-in
// components: any input must either load or raise the archive exception,
// never crash or leak, and every property that loaded must be reachable by
// its ID and gone once its object is. Every device that loaded also
// initialises, answers at each of its points, steps, resets and steps again,
// as a run would drive it.

#include "engine/core/BaseQuorvel.h"
#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void Walk(CBaseQuorvel& engine, CSimuProperty* property)
{
    property->GetData();
    property->GetValue();
    property->GetCompositionData(3, 0);
    for (CSimuProperty* child : property->GetChildPropertySet())
        Walk(engine, child);
}

// What the stream lines and neighbours ask a device, at a point or at none.
void AskAt(CSimuConnDevice& device, CSimuConnPoint* point)
{
    device.Temperature(point);
    device.Pressure(point);
    device.PhaseState(point);
    device.GetMaterialSet(point);
    device.GetMixPMaterialSet(point);
    device.GetThroughConnPoint(point);
    device.isSource(point);
    device.isSink(point);
    device.hasMaterial(point);
    device.hasStorageSpace(point);
    device.additionResistance(point);
    device.isHeatExchangeEquipment(point);
}

void Run(CSimuConnDevice& device)
{
    device.DoInitialize();
    AskAt(device, nullptr);
    for (CSimuConnPoint* point : device.GetConnPointList())
        AskAt(device, point);
    for (int tick = 0; tick < 3; ++tick)
        device.DoSimulationOnce(1.0);
    device.ResetSystemCoolCondition();
    device.DoSimulationOnce(1.0);
    AskAt(device, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CBaseQuorvel engine;
    engine.GetSimuMaterialBank()->CreateDefaultMaterials();
    SetSimuEngine(&engine);
    std::vector<std::unique_ptr<CBaseSimuObject>> loaded;
    {
        CMemFile file(std::vector<BYTE>(data, data + size));
        CArchive ar(&file, CArchive::load);
        try {
            while (ar.GetBytesLeft() > 0) {
                std::unique_ptr<CBaseSimuObject> object(ReadNewObject<CBaseSimuObject>(ar));
                if (!object)
                    break;
                loaded.push_back(std::move(object));
            }
        } catch (const CArchiveException&) {
        }
    }
    for (const auto& object : loaded) {
        if (auto* device = dynamic_cast<CSimuConnDevice*>(object.get()))
            Run(*device);
        for (CSimuProperty* property : object->GetPropertySet())
            Walk(engine, property);
    }
    loaded.clear();
    if (!engine.GetPropertyMap().empty())
        std::abort(); // a deleted property is still reachable by ID
    SetSimuEngine(nullptr);
    return 0;
}
