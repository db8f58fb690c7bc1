#pragma once

// What every bottom pool of a tray column has, whatever it does in its
// step: the inlet and outlet streams its column hands it, the gas-up stream
// it owns (free-standing, feeding the section's bottom tray), its geometry,
// pressure, temperature, level and liquid density, and the pressure its
// column sets after the trays. Owned and stepped by its column; the engine
// never sees it.

#include "engine/core/HolderScale.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/thermo/MaterialSet.h"

#include <memory>
#include <vector>

class CSimuStream;

class CSimuColumnPool : public CSimuConnDevice {
    DECLARE_DYNAMIC(CSimuColumnPool)

public:
    ~CSimuColumnPool() override;

    // base + the pool's drop dP (Pa), as the pool lets it build up.
    virtual void SetPoolPressure(double base, double dP) = 0;
    // Adds the moles of each component the pool holds to the tally.
    virtual void AddHeldMoles(MaterialSet& tally) = 0;
    // Before the column steps: scales the outlets' lines down so that they
    // carry off no more than the pool holds.
    virtual void LimitOutflows(double dt) = 0;
    // The pool pressure plus the liquid head (Pa).
    double GetBottomPressure() const;

    void ClearStreamLists();
    std::vector<CSimuStream*>& Inlets() { return m_inlets; }
    std::vector<CSimuStream*>& Outlets() { return m_outlets; }
    CSimuStream* GasUpStream() const { return m_gasUp.get(); }
    void SetGeometry(double radius, double bottomHeight)
    {
        m_radius = radius;
        m_bottomHeight = bottomHeight;
    }
    double GetRadius() const { return m_radius; }
    double GetBottomHeight() const { return m_bottomHeight; }
    void SetInitialState(double temperature, double pressure)
    {
        m_initialTemperature = temperature;
        m_initialPressure = pressure;
    }
    double GetPressure() const { return m_pressure; }
    double GetTemperature() const { return m_temperature; }
    double GetLevel() const { return m_level; }
    // The level (%) once that much more liquid (m3) has come in.
    double LevelWithVolume(double cubicMetres) const { return m_level + LevelOfVolume(cubicMetres); }
    double GetDensity() const { return m_density; }
    double* PressureValue() { return &m_pressure; }
    double* TemperatureValue() { return &m_temperature; }
    double* LevelValue() { return &m_level; }

protected:
    explicit CSimuColumnPool(const CString& caption);

    // The level (%) of that much liquid (kg) in the bottom's cylinder at the
    // pool's density; 0 without density, cross-section or bottom height.
    double LevelOfMass(double kilograms) const;
    // The level (%) of that much liquid (m3) in the bottom's cylinder; 0
    // without cross-section or bottom height.
    double LevelOfVolume(double cubicMetres) const;
    // The bottom's cylinder, by which a leftover counts as nothing.
    CHolderScale Scale() const { return CHolderScale::Cylinder(m_radius, m_bottomHeight); }

    double m_radius = 1.0;
    double m_bottomHeight = 6.0;
    double m_initialTemperature = 20.0;
    double m_initialPressure = 101325.0;
    double m_pressure = 101325.0;
    double m_temperature = 20.0;
    double m_density = 1000.0;
    double m_level = 0.0;
    std::vector<CSimuStream*> m_inlets;
    std::vector<CSimuStream*> m_outlets;
    std::unique_ptr<CSimuStream> m_gasUp;
};
