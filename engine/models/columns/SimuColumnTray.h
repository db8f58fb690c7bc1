#pragma once

// What every tray of a tray column has, whatever it does in its step: the
// feed streams its column hands it, the liquid-down and gas-up streams it
// owns and hands on (free-standing, carrying one step's moles), its
// pressure and temperature, and the pressure its column sets after all
// trays stepped. Owned and stepped by its column; the engine never sees it.

#include "engine/core/SimuConnDevice.h"
#include "engine/thermo/MaterialSet.h"

#include <memory>
#include <vector>

class CSimuStream;

class CSimuColumnTray : public CSimuConnDevice {
    DECLARE_DYNAMIC(CSimuColumnTray)

public:
    ~CSimuColumnTray() override;

    // base + the tray's drop dP (Pa), as the tray lets it build up.
    virtual void SetTrayPressure(double base, double dP) = 0;

    // Adds what the tray sent down in its last step to the tally: the tray
    // or pool below, which steps before it, takes it in the next step.
    void AddCarriedDown(MaterialSet& tally) const;

    std::vector<CSimuStream*>& Feeds() { return m_feeds; }
    CSimuStream* GasUpStream() const { return m_gasUp.get(); }
    CSimuStream* LiquidDownStream() const { return m_liquidDown.get(); }
    double GetPressure() const { return m_pressure; }
    double GetTemperature() const { return m_temperature; }
    double* PressureValue() { return &m_pressure; }
    double* TemperatureValue() { return &m_temperature; }
    void SetInitialState(double temperature, double pressure)
    {
        m_initialTemperature = temperature;
        m_initialPressure = pressure;
    }

protected:
    explicit CSimuColumnTray(const CString& caption);

    double m_pressure = 101325.0;
    double m_temperature = 20.0;
    double m_initialTemperature = 20.0;
    double m_initialPressure = 101325.0;
    std::vector<CSimuStream*> m_feeds;
    std::unique_ptr<CSimuStream> m_gasUp;
    std::unique_ptr<CSimuStream> m_liquidDown;
};
