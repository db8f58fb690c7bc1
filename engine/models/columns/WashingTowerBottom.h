#pragma once

// The bottom holdup of a washing tower (its "塔釜"), standing where the
// tray-column frame keeps a section's pool. It holds what the tower's feeds
// bring and the liquid falling from the bottom tray, as liquid, gas and
// solid, in its own mass and enthalpy balance, and its outlets take their
// share of each phase, never more than it holds. Of a process-gas feed only
// the liquid and the solid stay: the gas of every process-gas feed goes on
// to the bottom tray through the process-gas stream (the gas-up stream the
// frame feeds to that tray), which carries nothing in a step without
// process gas. Its pressure is the
// bottom tray's; its level refers to the tower's bottom height.

#include "engine/models/columns/SimuColumnPool.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>
#include <vector>

class CSimuConnPoint;

class CWashingTowerBottom : public CSimuColumnPool {
    DECLARE_DYNAMIC(CWashingTowerBottom)

public:
    static constexpr int kLagStages = 5;

    // A point whose stream the holdup takes or gives, inward or outward by
    // the point's direction.
    struct Port {
        CSimuConnPoint* point;
        bool processGas;
    };

    CWashingTowerBottom();
    ~CWashingTowerBottom() override;

    // The tower's points, in its point order; found anew at every run start.
    void SetPorts(std::vector<Port> ports) { m_ports = std::move(ports); }
    // The balance of one step; the streams' mole flows are per second.
    void DoSimulationOnce(double dt) override;
    // Empty, at the initial temperature and pressure.
    void ResetSystemCoolCondition() override;
    // base + dP, at once.
    void SetPoolPressure(double base, double dP) override;
    // Every phase it holds.
    void AddHeldMoles(MaterialSet& tally) override;
    // The lines leaving by its outward points carry off no more than it
    // holds.
    void LimitOutflows(double dt) override;

    // The pressure at a bottom outlet of a tower that stands that high (m)
    // above the ground: the bottom pressure plus the head of the holdup and
    // of the elevation, both at the holdup's density.
    double OutletPressure(double elevation) const;
    double GetLevelHeight() const { return m_levelHeight; }
    double GetLiquidMoles() const { return m_moles[MATERIAL_PHASE_LIQUID]; }
    double GetGasMoles() const { return m_moles[MATERIAL_PHASE_GAS]; }
    double GetSolidMoles() const { return m_moles[MATERIAL_PHASE_SOLID]; }
    CSimuStream* ProcessGasStream() const { return GasUpStream(); }

    // The record pieces: density, level height, level, liquid, gas and solid
    // held, temperature, pressure (float64 each); the temperature lag (5
    // stages).
    void SerializeState(CArchive& ar);
    void SerializeLag(CArchive& ar);

private:
    // One step's amount of a stream (signed: + in, - out), phase by phase.
    void TakeStream(CSimuStream& stream, double amount, bool processGas, double& enthalpy);
    // The gas of every process-gas feed of the step, together.
    void SendProcessGas(const std::vector<CSimuStream*>& feeds, double dt);
    void UpdateLevel(double moles);

    std::vector<Port> m_ports;
    std::array<double, 3> m_moles{}; // by MaterialPhaseState
    double m_levelHeight = 0.0;       // m
    std::array<CompensateStage, kLagStages> m_temperatureLag;
};
