#pragma once

// Fixtures for the flow element tests: an engine with the built-in
// components in which a test creates elements by type id, strings them
// between a source and a sink, saves and reloads them, and finds their
// properties by bind index.

#include "engine/core/SimuObjectType.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <memory>
#include <vector>

class CSimuProperty;
class CSimuStreamLine;

// Component IDs among the built-in components.
inline constexpr UINT kMethanolId = 1;
inline constexpr UINT kWaterId = 3;

class FlowElementTest : public FlowNetworkTest {
protected:
    // Made by the engine's factory and registered.
    template <typename Device>
    Device* Add(SIMUOBJECT_TYPE type)
    {
        auto* device = dynamic_cast<Device*>(Engine().CreateSimuDeviceByTypeID(type));
        EXPECT_NE(device, nullptr) << "type id " << type;
        if (device)
            Engine().AddSimuDevice(device);
        return device;
    }

    // source -> pipe -> element -> pipe -> sink, initialised; the line
    // through the element.
    CSimuStreamLine* BetweenSourceAndSink(CSimuConnDevice* element, double sourcePressure, double sinkPressure);
    // The line through that point's stream.
    static CSimuStreamLine* LineAt(CSimuConnPoint* point);
};

// The property of that bind index, null when none.
CSimuProperty* PropertyOf(CBaseSimuObject& object, UINT bindIndex);

inline std::vector<BYTE> Stored(CObject& object)
{
    return StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&object); });
}

// Loads an object of that class from the bytes (into whichever engine is
// published).
template <typename T>
std::unique_ptr<T> Loaded(const std::vector<BYTE>& bytes)
{
    T* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    return std::unique_ptr<T>(loaded);
}
