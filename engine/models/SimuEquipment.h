#pragma once

// The base of the vessel, reactor and heat-transfer models: devices that
// step themselves. Each joins the engine's main-equipment list when a run is
// initialised, so the engine calls its step once per tick after the stream
// lines have computed that tick's flows; its configure command opens the
// property editor on it.

#include "engine/core/SimuConnDevice.h"

class CSimuEquipment : public CSimuConnDevice {
    DECLARE_DYNAMIC(CSimuEquipment)

public:
    // Appends the device to the engine's main-equipment list.
    void RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine) override;
    // The property editor on the device alone.
    void DoConfigure() override;

protected:
    CSimuEquipment(DWORD id, const CString& caption);
    explicit CSimuEquipment(const CString& caption);

    // A number property bound to the member, with a new ID from the published
    // engine and that unit; null (and nothing added) while none is published.
    CSimuProperty* AddDoubleProperty(UINT bindIndex, const char* caption, double* value, const char* unit);
};
