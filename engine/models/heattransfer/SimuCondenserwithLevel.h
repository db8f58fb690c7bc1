#pragma once

// The condenser that holds its condensate "冷凝器（带液位）" (engine type 15).
// Vapour and liquid come in at "进料点", condensate leaves at
// "底部液体出料点", cooling water passes from "冷却水进料点" to "冷却水出料点"
// (feeds and outlets may be several points, each cooling-water role one).
// It keeps a liquid and a gas holdup, each with its amount, composition and
// temperature: every gas component that condenses at the liquid's
// temperature and the gas's pressure (CSimuMaterial::CondensesAt) does, as
// much as the heat the cooling water takes (times the efficiency) allows;
// the gas that stays
// makes the pressure (ideal gas in the cylinder, over the initial
// pressure), the liquid the level. The engine's lines draw on it through
// its points.

#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/heattransfer/SimuHeatExchangerFrame.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/LiquidRange.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/MaterialSet.h"

#include <array>

class CSimuCondenserwithLevel : public CSimuHeatExchangerFrame, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuCondenserwithLevel)

public:
    static constexpr int kLagStages = 5;

    CSimuCondenserwithLevel();
    explicit CSimuCondenserwithLevel(DWORD id);

    // The device part, version 0, the design, the state, the lag, the liquid
    // and gas compositions, the positions and the properties.
    void Serialize(CArchive& ar) override;
    // The holdups take in and give out what the lines carry, the cooling
    // water takes its duty, the gas condenses, the coolant outlet warms.
    void DoSimulationOnce(double dt) override;
    // Empty, at the initial temperature and pressure.
    void ResetSystemCoolCondition() override;
    // The liquid and the gas.
    void AddHeldMoles(MaterialSet& tally) override;
    // The bottom outlets carry off at most the liquid held, and the feeds
    // bring no more gas than the coolant condenses in the step and its
    // space holds at the pressure that drives them.
    void LimitOutflows(double dt) override;
    // Points added on the diagram become feeds (inlets) or bottom outlets.
    void DoAfterModifyConnPoint() override;

    MaterialSet* GetMaterialSet(CSimuConnPoint*) override { return &m_liquid; }
    int PhaseState(CSimuConnPoint*) override { return MATERIAL_PHASE_LIQUID; }
    double Temperature(CSimuConnPoint*) override { return m_state.temperature; }
    // The gas pressure at "进料点", with the liquid head at
    // "底部液体出料点", the standard pressure elsewhere.
    double Pressure(CSimuConnPoint* point) override;
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* point) override;
    bool isHeatExchangeEquipment(CSimuConnPoint* point) override { return GetThroughConnPoint(point) != nullptr; }
    bool isSource(CSimuConnPoint* point) override { return !point || IsNamed(point, kBottom); }
    bool isSink(CSimuConnPoint* point) override { return !point || IsNamed(point, kFeed); }
    bool hasMaterial(CSimuConnPoint* point) override;
    // The feed refuses material above 99 %.
    bool hasStorageSpace(CSimuConnPoint* point) override;

    // Caption "<source's caption>新的复制", the geometry, the initial
    // pressure, the condensed temperature and the largest pressure.
    CSimuCondenserwithLevel& CopyDeviceParameters(CSimuCondenserwithLevel& source);

    struct Design {
        double radius = 1.0;                // m, "半径"
        double height = 2.0;                // m, "高度"
        double elevation = 0.0;             // m, "离地高度"
        double initialTemperature = 20.0;   // C, "初始温度"
        double initialPressure = 101325.0;  // Pa, "初始压强": of the empty condenser
        double maximumPressure = 101325.0;  // Pa, "最大压力"
        double u = 1000.0;                  // "传热系数"
        double area = 100.0;                // "传热面积"
        double condensed = 100.0;           // C, "冷凝后温度": the coolest the duty brings the holdup to
    };
    struct State {
        double liquidMoles = 0.0;
        double gasMoles = 0.0;
        double liquidDensity = 1000.0;  // kg/m3
        double level = 0.0;             // %, "液位"
        double levelHeight = 0.0;       // m
        double pressure = 101325.0;     // Pa, "压力"
        double temperature = 20.0;      // C, "温度": of the liquid
        double gasTemperature = 20.0;   // C
    };
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }
    const MaterialSet& Liquid() const { return m_liquid; }
    const MaterialSet& Gas() const { return m_gas; }

    // The heat (W) the cooling water takes from the holdup this step, never
    // more than brings all of it to liquid at the condensed temperature.
    double CalCoolingDuty();

protected:
    void CreateDefaultProperty() override;

private:
    enum Role { kFeed, kBottom, kCoolantIn, kCoolantOut };
    // The feeds bring no more than leaves the gas, after this step's
    // condensing, at the pressure that drives them.
    void LimitFeedsToTheirPressure();
    // The gas pressure the step would leave with that share (0..1) of what
    // the feeds bring.
    double PressureAfterFeeding(double share) const;
    // The volume (m3) the gas pressure is taken over.
    double GasVolume() const;
    // The pressure of that much gas at that temperature.
    double GasPressure(double gasMoles, double gasTemperature) const;
    void ExchangeMaterial();
    // The phase's moles, composition and temperature after what the points
    // draw and that share of what they feed of it.
    void ExchangePhase(MaterialPhaseState phase, MaterialSet& held, double& moles, double& temperature,
                       double feedShare = 1.0) const;
    // The duty law over any holdups.
    double CoolingDutyOf(const State& s, const MaterialSet& liquid, const MaterialSet& gas) const;
    // The heat (J/mol) the gas gives as it condenses at its temperature.
    static double Latent(const MaterialSet& gas, double gasTemperature);
    // The part of the gas that condenses into the liquid, at the liquid's
    // temperature and the gas's pressure (a light gas never does).
    static PartOfPhase Condensing(const MaterialSet& gas, const State& s);
    // The moles of gas that duty condenses, at most those of that part.
    static double CondensedBy(double duty, const MaterialSet& gas, const State& s);
    void Condense(double duty);
    void UpdateCoolantOutlet(double duty);

    Design m_design;
    State m_state;
    MaterialSet m_liquid;
    MaterialSet m_gas;
    std::array<CompensateStage, kLagStages> m_lag{};
};
