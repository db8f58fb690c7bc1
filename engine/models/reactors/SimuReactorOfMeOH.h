#pragma once

// The methanol synthesis reactor "甲醇反应器" (engine type 18): a gas holdup
// in a standing cylinder on a copper catalyst, fed at the top (port 0),
// drawn at the bottom (port 1), cooled by a liquid that passes from port 2
// to port 3 through the same line. Each tick it rates the coolant's duty
// (effectiveness U A / C over 1 + U A / C, never above what the coolant can
// take at the holdup's temperature), mixes the feed in and the product out,
// runs its reactions in the gas, finds the temperature from the enthalpy
// through a lag and the pressure from the ideal-gas law, settles the outlet
// pressure against the product line and warms the coolant leaving.
//
// A tick without a feed marks a reset, which the next tick with a feed runs
// first: pure nitrogen at the initial temperature and pressure. Units: m,
// m2, W/(m2 C), Pa, degrees C, mol.

#include "engine/models/reactors/SimuGasHoldupReactor.h"

class CSimuReactorOfMeOH : public CSimuGasHoldupReactor {
    DECLARE_SERIAL(CSimuReactorOfMeOH)

public:
    enum CoolantPort { kCoolantIn = 2, kCoolantOut = 3 };

    CSimuReactorOfMeOH();
    explicit CSimuReactorOfMeOH(DWORD id);

    // The device part, version 2, the settings and state, both lags, the
    // holdup, the properties, the reactions and the catalyst. Version 0
    // lacks the outlet pressure, versions 0 and 1 the catalyst.
    void Serialize(CArchive& ar) override;
    void Create() override;

    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* in) override;
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint*) override { return m_state.temperature; }
    double Pressure(CSimuConnPoint* point) override;
    MixPMaterialSet* GetMixPMaterialSet(CSimuConnPoint*) override { return nullptr; }
    bool isSource(CSimuConnPoint* point) override;
    bool isSink(CSimuConnPoint* point) override;
    bool isHeatExchangeEquipment(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint*) override { return true; }

    void DoSimulationOnce(double dt) override;
    void ResetSystemCoolCondition() override;

    struct Settings {
        double radius = 4.0;
        double height = 6.995;
        double heatTransferCoefficient = 100.0; // W/(m2 C)
        double heatTransferArea = 4328.0;       // m2
        double elevation = 0.0;
        double initialTemperature = 20.0;
        double initialPressure = 101325.0;
    };
    struct State {
        bool resetPending = true;
        double volume = 40.73;
        double gasMoles = 0.0;
        double temperature = 20.0;
        double pressure = 101325.0;
        double enthalpy = 0.0; // J of the holdup in the step
        bool coolantLagStarted = false;
        // W taken by the coolant in the last tick.
        double coolantDuty = 0.0;
    };
    Settings& GetSettings() { return m_settings; }
    State& GetState() { return m_state; }

protected:
    void CreateDefaultProperty() override;
    double GasMoles() const override { return m_state.gasMoles; }
    double GasVolume() const override { return CylinderVolume(); }
    double GasTemperature() const override { return m_state.temperature; }

private:
    // The duty the coolant takes from the holdup; 0 without coolant flow,
    // temperature difference or capacity rate.
    double CalCoolantHeatDuty() const;
    void DoReactionStep(double duty);
    void ExchangeFeedAndProduct();
    void ApplyGasSpeciesChanges();
    void CalCoolantOutTemperature(double duty);
    double CylinderVolume() const;

    Settings m_settings;
    State m_state;
    LagHistory m_temperatureLag{};
    LagHistory m_coolantLag{};
};
