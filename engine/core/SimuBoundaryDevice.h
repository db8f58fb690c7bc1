#pragma once

// What sources and sinks share: a boundary of the flow network at a set
// temperature and pressure, with a phase and a composition (the device's
// contents), one connection point, and the same answers for every point.
// The source and the sink differ in which way material passes, in which of
// their settings are read-only and in their step.

#include "engine/core/SimuConnDevice.h"

class CSimuBoundaryDevice : public CSimuConnDevice {
    DECLARE_DYNAMIC(CSimuBoundaryDevice)

public:
    // The device part, then version 0, temperature, pressure, phase state,
    // the composition and the properties.
    void Serialize(CArchive& ar) override;
    // The property editor on the device and its composition.
    void DoConfigure() override;

    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    bool hasStorageSpace(CSimuConnPoint* point) override;
    // Both step themselves every tick.
    void RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine) override;

    // Takes another device's temperature, pressure, phase and composition;
    // the caption becomes that device's caption followed by "新的复制".
    CSimuBoundaryDevice& CopyParameters(CSimuConnDevice& other);

    void SetTemperature(double temperature) { m_temperature = temperature; }
    void SetPressure(double pressure) { m_pressure = pressure; }

protected:
    CSimuBoundaryDevice(DWORD id, CString caption, bool sink);
    CSimuBoundaryDevice(CString caption, bool sink);

    // Temperature, pressure, phase and composition after the tag; the sink's
    // temperature and composition start read-only.
    void CreateDefaultProperty() override;
    // The one point: an outlet on the right of a source, an inlet on the
    // left of a sink.
    void CreateDefaultComponent() override;

    // Brings the composition property in step with the contents.
    void RegisterComposition();
    // Whether the setting is read-only (the sink follows the arriving stream
    // in what is).
    static bool IsFollowing(const CSimuProperty* property);

    double m_temperature = 20.0;
    double m_pressure = 101325.0;
    // The settings after the tag (bind indexes 2 to 5), kept at hand for the
    // per-tick work.
    CSimuProperty* m_temperatureProperty = nullptr;
    CSimuProperty* m_phaseProperty = nullptr;
    CSimuProperty* m_compositionProperty = nullptr;

private:
    bool m_sink;
};
