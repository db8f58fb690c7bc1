#pragma once

// The ammonia cooler "氨冷器" (engine type 33): a lying shell of boiling
// liquid ammonia around a tube bundle through which a process stream (the
// heating medium) passes from "加热进料点" to "加热出料点" and is cooled.
// Liquid ammonia comes in at "液氨进料点" and may leave at "液氨出料点"; what
// the heat boils off goes into the shell's gas space and leaves at
// "气氨出料点" (the one role several points may bear). The cooler keeps the ammonia holdup (amount, mass,
// composition, level), its temperature, the gas it holds and the pressure:
// the gas is counted above what the shell holds at the initial pressure; in
// the step the pressure is the one at which that gas, less what the gas line
// draws at it, fills the gas space, and at the end of the step the gas space
// holds just what its pressure says: gas beyond it condenses into the
// liquid, and less gas (or gas without liquid) presses less. So the
// pressure, level and temperature tell the gas held, and a stored record
// need not keep it. The gas line carries off gas held, nothing more;
// liquid beyond the shell's capacity overflows (counted as dropped) with
// its share of the mixed liquid's enthalpy. The heat passes through the
// wetted share of the bundle.
//
// The first step after construction (and after loading a record stored so)
// resets the cooler first; a cooler without an ammonia feed resets on every
// step.

#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/HeldGas.h"
#include "engine/models/heattransfer/SimuHeatExchangerFrame.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <array>
#include <cstddef>

class CSimuProperty;

class CSimuAmmoniaCooler : public CSimuHeatExchangerFrame, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuAmmoniaCooler)

public:
    static constexpr int kLagStages = 5;

    CSimuAmmoniaCooler();
    explicit CSimuAmmoniaCooler(DWORD id);

    // The device part, version 0, the flag, the design and state values, the
    // two lags, the liquid and vapour compositions, the positions and the
    // properties. The gas held is not stored but follows from the pressure
    // as at the end of a step; version 1 records, which stored it after the
    // state values, are read with it.
    void Serialize(CArchive& ar) override;
    void DoSimulationOnce(double dt) override;
    // The liquid ammonia and the gas.
    void AddHeldMoles(MaterialSet& tally) override;
    // The liquid outlets carry off at most the liquid, the gas outlets at
    // most the gas.
    void LimitOutflows(double dt) override;
    // Empty, at the initial temperature and pressure, no vapour, no gas.
    void ResetSystemCoolCondition() override;
    // The position page alone, offering the ammonia side's names first.
    void DoParameterConfigure() override;

    // The gas held at "气氨出料点" (the vapour while none is held), the
    // liquid elsewhere.
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* point) override;
    bool isHeatExchangeEquipment(CSimuConnPoint* point) override { return GetThroughConnPoint(point) != nullptr; }
    bool isSource(CSimuConnPoint* point) override;
    bool isSink(CSimuConnPoint* point) override { return !point || IsNamed(point, kFeed); }
    bool hasMaterial(CSimuConnPoint* point) override;

    // The liquid volume (m3) in the shell at that level (%), and the liquid
    // height (m) of a volume.
    double GetLiquidVolume(double level) const;
    double GetLevelHeight(double volume) const;
    // The shell's volume above the liquid, m3.
    double GasSpace() const;
    // The gas (mol above the initial pressure) the gas space holds at the
    // pressure and temperature.
    double GasHeldAtPressure() const;
    // The pressure of the gas space holding that many moles of gas (above
    // the initial pressure) at the temperature, less what the gas line draws
    // at that pressure, from a first trial pressure by at most that many
    // secant points; the largest pressure when the shell has (almost) no gas
    // space.
    double SolvePressure(int rounds, double gasMoles, double pressure, double temperature, double dt);

    struct Design {
        double shellRadius = 1.4;            // m, "半径(大)"
        double bundleRadius = 1.0;           // m, "半径(小)"
        double length = 4.9;                 // m, "长度"
        double u = 20.0;                     // W/(m2 C), "传热系数"
        double area = 250.0;                 // m2, "传热面积"
        double elevation = 0.0;              // m, "离地高度"
        double maximumPressure = 151987.5;   // Pa, "最大压力": with no gas space
        double initialPressure = 101325.0;   // Pa, "初始压力"
        double initialTemperature = 20.0;    // C, "初始温度"
    };
    struct State {
        double pressure = 101325.0;   // Pa, "压力"
        double temperature = 20.0;    // C, "温度"
        double moles = 0.0;           // mol of liquid ammonia
        double mass = 0.0;            // kg of liquid ammonia
        double levelHeight = 0.0;     // m
        double level = 0.0;           // %, "液位"
        double vapour = 0.0;          // mol boiled off in the last step
        double duty = 0.0;            // W, from the heating medium in the last step
    };
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }
    MaterialSet& Liquid() { return *GetPhaseComposition(MATERIAL_PHASE_LIQUID); }
    MaterialSet& Vapour() { return *GetPhaseComposition(MATERIAL_PHASE_GAS); }
    CHeldGas& Gas() { return m_gas; }

protected:
    void CreateDefaultProperty() override;

private:
    enum Role { kHeatIn, kHeatOut, kFeed, kLiquidOut, kGasOut };

    // What the heating medium brings this step.
    struct Heating {
        double flow = 0.0;
        double temperature = 0.0;
        double pressure = 0.0;
        double cp = 0.0;
        double enthalpy = 0.0;
    };
    Heating ReadHeating() const;
    // The step but for the first reset and the gas drawn; false when it
    // ended early, keeping nothing of what the ammonia lines carried.
    bool BalanceAmmonia(double dt);
    // That vapour, of the vapour's composition, boils off the liquid's n
    // moles into the gas space, no component beyond what the liquid holds of
    // it, and the pressure follows by at most that many secant points. The
    // composition that boiled off.
    MaterialSet BoilOff(double vapour, const MaterialSet& liquid, double n, int rounds, double dt);
    // The amount and level of the liquid its mass gives.
    void SettleLevel();
    // The end of the step: the gas stands in equilibrium with the liquid.
    // The pressure is at most the liquid's vapour pressure at the hottest it
    // reaches (the heating medium's temperature); gas beyond what the gas
    // space holds at the pressure (squeezed by the rising liquid or boiled
    // past that vapour pressure) condenses into the liquid, and the gas left
    // takes the vapour's composition as far as the shell holds each
    // component, the liquid taking the difference.
    // With less gas than the space holds at the pressure, or without
    // liquid, the pressure is the one the gas held presses.
    void SettleGasSpace();
    // The gas held comes down to that many moles (no more than it holds) of
    // the vapour's composition, no component beyond what liquid and gas hold
    // of it (less gas when one runs out), the liquid taking up what it gave;
    // the vapour becomes the gas left. The liquid's amount follows, and its
    // level when asked.
    void CondenseGasDownTo(double held, bool levelFollows);
    // The pressure of the gas held over the gas space; the largest pressure
    // when a shell without liquid has (almost) no room.
    double PressureOfGasHeld() const;
    // The gas held is what the gas space holds at the pressure, of the
    // vapour's composition: the end of every step and loading agree.
    void HoldWhatThePressureSays();
    // The heating outlet takes that temperature, the upstream pressure and
    // the inlet's phases.
    void WriteHeatingOutlet(const Heating& heating, double temperature);
    // No ammonia: the holdup emptied, the temperature drawn towards the
    // medium's.
    void StandEmpty(double heatingTemperature);
    void PublishLiquid();

    Design m_design;
    State m_state;
    CHeldGas m_gas;
    bool m_firstRun = true;
    std::array<CompensateStage, kLagStages> m_temperatureLag{};
    std::array<CompensateStage, kLagStages> m_vapourLag{};
    // The composition property and how many components it shows.
    static constexpr std::size_t kNotPublished = static_cast<std::size_t>(-1);
    CSimuProperty* m_liquidProperty = nullptr;
    std::size_t m_publishedComponents = kNotPublished;
};
