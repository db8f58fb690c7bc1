#pragma once

// One contact stage of the rotating-disc extraction column "萃取塔塔板".
// Each column step empties it, pours the column's extract and raffinate
// phases into its free volume, adds what its inlet streams bring, and lets
// the part of its content that the components' phase-equilibrium constants
// send to the light phase rise through its own outlet stream to the tray
// above. What stays is forgotten: the next step empties the tray again.
// Owned and stepped by its column only; no points, no properties.

#include "engine/core/SimuConnDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSimuStream;

// Whether more than two components have a fraction above 1e-5.
bool HasMoreThanTwoComponents(MaterialSet composition);

class CSimuExtractColumnTray : public CSimuConnDevice {
    DECLARE_SERIAL(CSimuExtractColumnTray)

public:
    CSimuExtractColumnTray();
    ~CSimuExtractColumnTray() override;

    // Device part, int32 version 2, radius, tray height, pressure,
    // temperature, free volume, holdup, composition. Versions 0 and 1 hold
    // the geometry and state of older files, two stream records and the
    // properties; what the tray no longer keeps is read and dropped.
    void Serialize(CArchive& ar) override;
    // Adds the inlets' liquid and sends up what rises (dt not used).
    void DoSimulationOnce(double dt) override;
    // 101325 Pa, 20 ℃, empty; geometry, inlets and outlet stay.
    void ResetSystemCoolCondition() override;

    // Empty, with the whole tray volume free.
    void ResetTrayHoldup();
    // Takes as much of amount (mol of composition) as fits into the free
    // volume at the composition's density and lowers amount by what it took;
    // an amount ≤ 0 becomes 0.
    void FillTray(double& amount, MaterialSet composition);

    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }
    double GetTrayHeight() const { return m_trayHeight; }
    void SetTrayHeight(double height) { m_trayHeight = height; }
    double GetPressure() const { return m_pressure; }
    void SetPressure(double pressure) { m_pressure = pressure; }
    double GetTemperature() const { return m_temperature; }
    void SetTemperature(double temperature) { m_temperature = temperature; }
    double GetFreeVolume() const { return m_freeVolume; }
    double GetHoldupMoles() const { return m_holdupMoles; }
    const MaterialSet& GetComposition() const { return m_composition; }
    std::vector<CSimuStream*>& Inlets() { return m_inlets; }
    CSimuStream* OutletStream() const { return m_outlet.get(); }

protected:
    // A tray shows no properties.
    void CreateDefaultProperty() override {}

private:
    void ReadOlderRecord(CArchive& ar, std::int32_t version);
    // Sends amount mol of the composition up (nothing listed when empty).
    void SendUp(MaterialSet composition, double moles);

    double m_radius = 1.0;
    double m_trayHeight = 2.06;
    double m_pressure = 101325.0;
    double m_temperature = 20.0;
    double m_freeVolume = 0.0;
    double m_holdupMoles = 0.0;
    MaterialSet m_composition;
    std::vector<CSimuStream*> m_inlets;
    std::unique_ptr<CSimuStream> m_outlet;
};
