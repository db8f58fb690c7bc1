#pragma once

// The reboiler with its own liquid "再沸器" (engine type 16). Liquid comes in
// at "进料点" and may leave at "底部出料点"; heating steam passes from
// "加热蒸汽进料点" to "加热蒸汽出料点" and gives up the enthalpy between the
// steam as its line carries it and the state of the device the condensate
// line leads to (no heat-transfer surface). The heat warms and
// boils the liquid inventory; the vapour leaves by "顶部出料点", whose line
// the reboiler switches off and drives itself among the forks' passes,
// before any device steps, from what its lines bring in the tick; its step
// takes off what that line carries. Each step n' = n + F - B - V.

#include "engine/core/SimuLineDriver.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/HeatingMedium.h"
#include "engine/models/heattransfer/SimuHeatExchangerFrame.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <array>

class CSimuReboilerwithWater : public CSimuHeatExchangerFrame, public CSimuMaterialHoldup, public CSimuLineDriver {
    DECLARE_SERIAL(CSimuReboilerwithWater)

public:
    static constexpr int kLagStages = 5;

    CSimuReboilerwithWater();
    explicit CSimuReboilerwithWater(DWORD id);

    // The device part, version 0, the values, the positions, the history,
    // the liquid and vapour compositions and the properties.
    void Serialize(CArchive& ar) override;
    // The streams by their roles; the vapour line starts the run switched
    // off, a reopened run's as well, so that the engine's flow pass never
    // moves it.
    bool DoInitialize() override;
    // The vapour line ("顶部出料点").
    bool HandsOnAgainFrom(CSimuConnPoint* point) override;
    // The vapour line carries what boils off in the tick; once limited, a
    // line a fork after it cut keeps the rest in the liquid.
    bool DriveLines(ForkOutflow outflow, double dt) override;
    // The vapour line carries, at the flow it carries, the feed's gas
    // first and then what boils off the liquid now.
    void HandOnDrivenLines(double dt) override;
    // The step its vapour line was driven from, taking off what the line
    // carries.
    void DoSimulationOnce(double dt) override;
    // The liquid inventory.
    void AddHeldMoles(MaterialSet& tally) override;
    // The bottom outlet carries off at most the inventory, and the feed
    // brings no more liquid than the space above it holds.
    void LimitOutflows(double dt) override;
    // Empty at the initial temperature and pressure.
    void ResetSystemCoolCondition() override;

    // The vapour at "顶部出料点", the liquid elsewhere.
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint*) override { return m_state.temperature; }
    // At "底部出料点" the initial pressure with the liquid column's head.
    double Pressure(CSimuConnPoint* point) override;
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* point) override;
    bool isHeatExchangeEquipment(CSimuConnPoint* point) override { return GetThroughConnPoint(point) != nullptr; }
    bool isSource(CSimuConnPoint* point) override;
    bool isSink(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;
    // A full reboiler takes no more feed.
    bool hasStorageSpace(CSimuConnPoint* point) override;

    // Caption "<source's caption>新的复制", the geometry and the initial and
    // largest pressures and initial temperature of the source.
    CSimuReboilerwithWater& CopyDeviceParameters(CSimuReboilerwithWater& source);

    // The heat the steam gives up (W, never below 0); the steam comes as its
    // line carries it and the condensate takes the state of the device its
    // line leads to, but leaves no cooler than the liquid, and as the steam
    // came when the liquid is as hot as the steam. Of it the liquid takes
    // (the efficiency's share) no more than liquidRoom (J).
    double CalSteamHeatDuty(double liquidRoom = equipment::kBoilingContentsRoom);

    struct Design {
        double radius = 1.0;                // m, "半径"
        double height = 3.0;                // m, "高度"
        double elevation = 0.0;             // m, "离地高度"
        double maximumPressure = 151987.5;  // Pa, "最大压力"
        double initialPressure = 101325.0;  // Pa, "初始压强"
        double initialTemperature = 20.0;   // C, "初始温度"
    };
    struct State {
        double liquidHeight = 0.0;  // m
        double level = 0.0;         // %, "液位"
        double pressure = 101325.0; // Pa, "压力": where the vapour goes
        double temperature = 20.0;  // C, "温度"
        double moles = 0.0;         // mol, the inventory
        double vapourFlow = 0.0;    // mol/s
        double density = 1000.0;    // kg/m3 of the last step
    };
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }
    const MaterialSet& Liquid() const { return m_liquid; }
    const MaterialSet& Vapour() const { return m_vapour; }

protected:
    void CreateDefaultProperty() override;

private:
    enum Role { kFeed, kTop, kBottom, kSteamIn, kSteamOut };

    // What a step makes of the liquid held, the feed and bottom flows and
    // the steam's heat of the tick; the device is left as it is.
    struct Boiling {
        enum class Outcome {
            Empty,     // nothing left: the temperature falls back, nothing boils
            Unsettled, // no temperature or no bubble point: nothing boils
            Boiled,    // the vapour flow of the vapour composition boils off
        };
        Outcome outcome = Outcome::Unsettled;
        double pressure = 0.0;
        double moles = 0.0;
        double temperature = 0.0;
        double vapourFlow = 0.0;
        MaterialSet liquid;
        MaterialSet vapour;
        // The feed's gas, which passes to the vapour line.
        MaterialSet passingGas;
        double passingMoles = 0.0;
        std::array<CompensateStage, kLagStages> lag{};

        // What the vapour line carries: the vapour boiled off and the gas
        // passing, and their composition.
        double Leaving() const;
        MaterialSet LeavingVapour() const;
    };
    // Before any vapour leaves: the vapour flow is the one wanted, the
    // vapour the liquid's equilibrium.
    Boiling Boil();
    // What is left when moles of the composition boil off: each component
    // no more than the liquid holds, and once a lighter one has run out the
    // rest in the liquid's own composition, never more than all of it. The
    // vapour flow and composition become what left.
    static Boiling BoilOff(Boiling boiling, MaterialSet composition, double moles);
    // What boils off in the tick, from the lines as they are now.
    Boiling BoilOffNow();
    // What leaves in the tick when the vapour line carries less than that.
    Boiling TakeOffWhatTheLineCarries(const CSimuStreamLine& line);
    // The vapour line, when the top point has one.
    CSimuStreamLine* TopLine() const;

    Design m_design;
    State m_state;
    bool m_stored = false;
    // Stored and kept only.
    double m_spareA = 0.0;
    double m_spareB = 0.0;
    double m_volume = 0.0;        // m3
    double m_volumeLitres = 0.0;
    MaterialSet m_liquid;
    MaterialSet m_vapour;
    std::array<CompensateStage, kLagStages> m_lag{};
};
