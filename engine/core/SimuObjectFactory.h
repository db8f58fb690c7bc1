#pragma once

// The table behind the engine's creation by type id. Each class that the
// engine creates by type id enters itself here from its own source file:
//
//   static const CSimuObjectTypeRegistration kRegistration(
//       SIMUOBJECT_TANK_VERTICAL, SimuObjectKind::Device, &CreateSimuObject<CSimuTank>, 0);
//
// The engine's factories look the type id up, check that the entry is of the
// kind they make, and create the object with a new object ID.

#include "engine/core/SimuObjectType.h"
#include "platform/afx/AfxTypes.h"

#include <memory>

class CBaseSimuObject;

// Which of the engine's factories makes an entry (and so which list the
// object joins).
enum class SimuObjectKind { Device, Stream, ConnPoint, Indicator, Switch };

struct SimuObjectTypeEntry {
    SimuObjectKind kind;
    std::unique_ptr<CBaseSimuObject> (*create)(DWORD objectId);
    // The form given to SetDeviceForm before Create (0 vertical, 1 horizontal);
    // -1 for classes with one form.
    int deviceForm = -1;
};

class CSimuObjectFactory {
public:
    // A later entry for the same type id replaces the earlier one.
    static void Register(SIMUOBJECT_TYPE type, const SimuObjectTypeEntry& entry);
    // Null for a type id that no class entered.
    static const SimuObjectTypeEntry* Find(int type);
};

template <typename T>
std::unique_ptr<CBaseSimuObject> CreateSimuObject(DWORD objectId)
{
    return std::make_unique<T>(objectId);
}

// Enters one type id when the library loads.
struct CSimuObjectTypeRegistration {
    CSimuObjectTypeRegistration(SIMUOBJECT_TYPE type, SimuObjectKind kind,
                                std::unique_ptr<CBaseSimuObject> (*create)(DWORD), int deviceForm = -1)
    {
        CSimuObjectFactory::Register(type, {kind, create, deviceForm});
    }
};
