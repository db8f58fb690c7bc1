#pragma once

// The shift converter "变换炉" (engine type 38): a gas holdup without heat
// exchange in a standing cylinder (its gas volume 0.6 of the cylinder's) on
// a copper catalyst, fed at the top (port 0) and drawn at the bottom (port
// 1). Each tick it mixes the gas shares of both ports' flows into the
// holdup, runs its reactions, finds the temperature from the enthalpy
// balance of the whole flows through a lag and the pressure from the
// ideal-gas law, settles the outlet pressure against the product line and
// hands the line the holdup's pressure and temperature (the line keeps the
// gas it took when the tick began, which is what the holdup gave out). A
// start's gas without a composition takes that of the first feed and counts
// as brought by the start. The reactions of a device captioned
// "R2001" rate at 400 degrees C, of "R2002" at 300 degrees C.
//
// The first tick with both ports connected after construction, loading a
// record stored so, a reset or a disconnection starts from the initial
// temperature and pressure. Units: m, Pa, degrees C, mol.

#include "engine/models/reactors/SimuGasHoldupReactor.h"

class CSimuShiftConverter : public CSimuGasHoldupReactor {
    DECLARE_SERIAL(CSimuShiftConverter)

public:
    static constexpr double kGasShareOfVolume = 0.6;

    CSimuShiftConverter();
    explicit CSimuShiftConverter(DWORD id);

    // The device part, version 2, the settings and state, the lag, the
    // holdup, the properties, the reactions and the catalyst. Version 0
    // lacks the outlet pressure, versions 0 and 1 the catalyst.
    void Serialize(CArchive& ar) override;
    void Create() override;

    int PhaseState(CSimuConnPoint*) override { return MATERIAL_PHASE_GAS; }
    double Temperature(CSimuConnPoint*) override { return m_state.temperature; }
    double Pressure(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint* point) override { return !point || DirectionOf(PortOf(point)) == -1; }
    bool isSink(CSimuConnPoint* point) override { return !point || DirectionOf(PortOf(point)) == 1; }
    // The product port while there is gas under pressure.
    bool hasMaterial(CSimuConnPoint* point) override;

    void DoSimulationOnce(double dt) override;
    void ResetSystemCoolCondition() override;

    // Caption "<source's caption>新的复制", the geometry, the maximum
    // pressure and the initial values.
    CSimuShiftConverter& CopyDeviceParameters(CSimuShiftConverter& source);

    struct Settings {
        double elevation = 0.0;
        double radius = 1.0;
        double height = 3.0;
        double maxPressure = 303975.0;
        double initialTemperature = 20.0;
        double initialPressure = 101325.0;
    };
    struct State {
        bool started = false;
        double gasVolume = 0.0;
        double gasMoles = 0.0;
        double temperature = 20.0;
        double pressure = 101325.0;
        double molarEnthalpy = 0.0;
    };
    Settings& GetSettings() { return m_settings; }
    State& GetState() { return m_state; }

protected:
    void CreateDefaultProperty() override;
    double GasMoles() const override { return m_state.gasMoles; }
    // The share of the vessel the gas fills.
    double GasVolume() const override;
    double GasTemperature() const override { return m_state.temperature; }

private:
    void Start();
    // The gas shares of both ports' flows (the product's leaving).
    void MixPortFlows();
    // The rate temperature: fixed for the two named converters.
    double RateTemperature();
    // The whole flows' enthalpy in (feed) and out (product), J.
    double PortFlowEnthalpy() const;
    void SendToProductLine(CSimuStreamLine& line);

    Settings m_settings;
    State m_state;
    LagHistory m_temperatureLag{};
};
