// Loads engine objects (devices with their connection points, streams, any
// property records) from arbitrary bytes into an engine with the built-in
// components: any input must either load or raise the archive exception,
// never crash or leak, and every property that loaded must be reachable by
// its ID and gone once its object is.

#include "engine/core/BaseQuorvel.h"
#include "engine/core/BaseSimuObject.h"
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
        for (CSimuProperty* property : object->GetPropertySet())
            Walk(engine, property);
    }
    loaded.clear();
    if (!engine.GetPropertyMap().empty())
        std::abort(); // a deleted property is still reachable by ID
    SetSimuEngine(nullptr);
    return 0;
}
