#pragma once

// The bottom pool of one section of an absorption-type column. It holds
// the liquid the section's bottom tray and the section-bottom inlets bring
// (with the gas dissolved in it), gives it to the section-bottom outlets,
// and keeps its level, temperature and the pressure at its bottom. Pure gas
// fed to it is not held: it bubbles through within the step and leaves by
// the gas-up stream, which the column feeds to the section's bottom tray.
// Owned, stepped and pressure-set by its column; the engine never sees it.

#include "engine/models/columns/SimuColumnPool.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>
#include <vector>

class CSimuStream;

class CSimuAbsorptionTowerPool : public CSimuColumnPool {
    DECLARE_SERIAL(CSimuAbsorptionTowerPool)

public:
    CSimuAbsorptionTowerPool();
    ~CSimuAbsorptionTowerPool() override;

    // Device part, int32 version 0, radius, bottom height, initial
    // temperature and pressure, pressure, temperature, amount, density,
    // level, the gas-up stream, the temperature then the pressure lag
    // (5 stages each), the contents.
    void Serialize(CArchive& ar) override;
    void DoSimulationOnce(double dt) override;
    // Empty, at the initial pressure and temperature.
    void ResetSystemCoolCondition() override;

    // base + the pool's drop dP through a two-stage lag of 60 steps, fed 0
    // (fading) while no gas bubbles through liquid.
    void SetPoolPressure(double base, double dP) override;
    // The liquid with its dissolved gas and solids.
    void AddHeldMoles(MaterialSet& tally) override;
    void LimitOutflows(double dt) override;

    double GetAmount() const { return m_amount; }

private:
    struct Held {
        double moles[3] = {0.0, 0.0, 0.0}; // by MaterialPhaseState
        double enthalpy = 0.0;
    };
    // Pure gas bubbling through this step.
    struct PassingGas {
        MaterialSet composition;
        double moles = 0.0;
        double enthalpy = 0.0;
    };
    void TakeInlet(CSimuStream& inlet, double dt, Held& held, PassingGas& passing);
    // What the outlet draws, never more of a component than is held.
    void GiveOutlet(CSimuStream& outlet, double dt, Held& held);
    void UpdateLevel();
    void SendPassingGasUp(PassingGas& passing);

    double m_amount = 0.0;
    std::array<CompensateStage, 5> m_temperatureLag;
    std::array<CompensateStage, 5> m_pressureLag{};
};
