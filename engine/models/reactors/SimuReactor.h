#pragma once

// The general reactor "反应器" (engine type 17): a standing cylinder with a
// liquid holdup, fed at the top (point at x 0.5, z 1) and drained at the
// bottom (x 0.5, z 0). Each tick it mixes the feed in and the discharge out,
// keeps the holdup's mass (clipped to what the vessel holds at the density
// of 20 degrees C and 1 atm), moles and enthalpy, derives the level, runs
// its reactions in the liquid, lags the temperature and pushes the holdup's
// composition, temperature and outlet pressure into the outlet line. The
// pressure is fixed: the initial pressure, or what a writer puts into
// "压力".
//
// The first tick after construction, loading a record stored so, or a reset
// takes the initial temperature and pressure; an unconnected reactor resets
// once. Units: m, Pa, degrees C, mol, kg; the level in % of the height.

#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/SimuEquipment.h"
#include "engine/models/reactors/SimuBaseReactor.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>
#include <numbers>

class CSimuProperty;
class CSimuStream;

class CSimuReactor : public CSimuEquipment, public CSimuBaseReactor, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuReactor)

public:
    static constexpr int kLagStages = 5;

    CSimuReactor();
    explicit CSimuReactor(DWORD id);

    // The device part, version 0, the settings and state, the first-run
    // flag, the lag, the holdup, the properties and the reactions.
    void Serialize(CArchive& ar) override;
    // Properties, points, and the lag filled with the initial temperature.
    void Create() override;
    // Binds the feed and the outlet stream by their points' positions.
    bool DoInitialize() override;
    // The property editor on the reactor and its holdup.
    void DoConfigure() override;
    // The reaction parameter dialog; on OK the species map is rebuilt.
    void DoParameterConfigure() override;

    double Temperature(CSimuConnPoint*) override { return m_state.temperature; }
    // The feed sees the maximum pressure above 99 %, the outlet the
    // hydrostatic pressure at the bottom; 1 atm elsewhere.
    double Pressure(CSimuConnPoint* point) override;
    // The outlet the reactor draws, while it holds liquid.
    bool hasMaterial(CSimuConnPoint* point) override;
    // The feed the reactor takes in; another point at its place, or at no
    // role's place, takes nothing.
    bool hasStorageSpace(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint*) override { return true; }
    bool isSink(CSimuConnPoint*) override { return true; }

    void DoSimulationOnce(double dt) override;
    void ResetSystemCoolCondition() override;
    // The liquid holdup.
    void AddHeldMoles(MaterialSet& tally) override;
    // The outlet carries off at most the holdup.
    void LimitOutflows(double dt) override;

    // Caption "<source's caption>新的复制", the geometry, the maximum
    // pressure and the initial values; the copy keeps 20 degrees C and
    // 1 atm until its next reset.
    CSimuReactor& CopyDeviceParameters(CSimuReactor& source);

    struct Settings {
        double aboveGround = 0.0;
        double radius = 1.0;
        double height = 3.0;
        double maxPressure = 303975.0;
        double initialTemperature = 20.0;
        double initialPressure = 101325.0;
    };
    struct State {
        bool firstRun = true;
        double temperature = 20.0;
        double pressure = 101325.0;
        double level = 0.0;
        double volume = std::numbers::pi * 1.0 * 1.0 * 3.0;
        double molarEnthalpy = 0.0;
        double mass = 0.0;
        double moles = 0.0;
    };
    Settings& GetSettings() { return m_settings; }
    State& GetState() { return m_state; }
    const std::array<CompensateStage, kLagStages>& GetLag() const { return m_lag; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    enum Role { kFeed, kOutlet, kNoRole };
    static Role RoleOf(const CSimuConnPoint* point);

    // Mixes the feed in and the discharge out; an empty holdup takes the
    // feed's fractions.
    void DoMaterialBalance(const MaterialSet& feed, const MaterialSet& discharge, double nIn, double nOut);
    void CalSpeciesConcentrations(double density, double molecularWeight);
    // The changes of the step, all scaled down together so that no species
    // falls below 0, and the step's heat with them.
    void ApplyReactionChanges();
    void SendToOutletLine(double density);
    double HoldupDensity(double t, double p) const;

    Settings m_settings;
    State m_state;
    std::array<CompensateStage, kLagStages> m_lag;
    CSimuStream* m_feed = nullptr;
    CSimuStream* m_outlet = nullptr;
    CSimuProperty* m_compositionProperty = nullptr;
};
