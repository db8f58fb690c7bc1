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
#include <optional>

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
    // A later entry for the same type id replaces the earlier one, which is
    // returned.
    static std::optional<SimuObjectTypeEntry> Register(SIMUOBJECT_TYPE type, const SimuObjectTypeEntry& entry);
    // Puts back what a registration replaced (nothing: the type id is free).
    static void Restore(SIMUOBJECT_TYPE type, const std::optional<SimuObjectTypeEntry>& previous);
    // Null for a type id that no class entered.
    static const SimuObjectTypeEntry* Find(int type);
};

template <typename T>
std::unique_ptr<CBaseSimuObject> CreateSimuObject(DWORD objectId)
{
    return std::make_unique<T>(objectId);
}

// Enters one type id for its lifetime: a class's static registration when
// the library loads, or a scoped one (a test's), which puts back what it
// replaced.
class CSimuObjectTypeRegistration {
public:
    CSimuObjectTypeRegistration(SIMUOBJECT_TYPE type, SimuObjectKind kind,
                                std::unique_ptr<CBaseSimuObject> (*create)(DWORD), int deviceForm = -1)
        : m_type(type), m_previous(CSimuObjectFactory::Register(type, {kind, create, deviceForm}))
    {
    }
    ~CSimuObjectTypeRegistration() { CSimuObjectFactory::Restore(m_type, m_previous); }
    CSimuObjectTypeRegistration(const CSimuObjectTypeRegistration&) = delete;
    CSimuObjectTypeRegistration& operator=(const CSimuObjectTypeRegistration&) = delete;

private:
    SIMUOBJECT_TYPE m_type;
    std::optional<SimuObjectTypeEntry> m_previous;
};
