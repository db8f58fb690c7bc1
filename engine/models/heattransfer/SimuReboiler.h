#pragma once

// The steam-heated reboiler "再沸器" (engine type 11). Heating steam passes
// from "加热蒸汽进料点" to "加热蒸汽出料点" and gives up its heat through the
// surface (U x A, down to the condensate temperature, never below the
// liquid's temperature and nothing to a liquid as hot); the share the
// efficiency lets through boils the liquid the reboiler holds, and the
// vapour leaves by "出料点". The reboiler takes in no liquid at "进料点": the
// bottom pool of a distillation column hands it its liquid, pressure and
// height every tick through the pool operations below. It takes over the
// line leaving "出料点": the line is switched off so that the engine leaves
// its flow alone, and the reboiler drives the vapour into it among the
// forks' passes, before any device steps: the vapour flow the last tick
// settled (its own step and the pool's calls), at the temperature, pressure
// and composition it left. The liquid is never used up; its amount follows
// the height the pool hands over.
//
// The device's own activity and vapour-pressure coefficients are lent to
// the component bank for each boiling calculation.

#include "engine/core/SimuLineDriver.h"
#include "engine/models/HeatingMedium.h"
#include "engine/models/heattransfer/SimuHeatExchangerFrame.h"
#include "engine/thermo/CoefficientSetArchive.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <array>

class CSimuStreamLine;

class CSimuReboiler : public CSimuHeatExchangerFrame, public CSimuLineDriver {
    DECLARE_SERIAL(CSimuReboiler)

public:
    static constexpr int kLagStages = 5;
    using LagHistory = std::array<CompensateStage, kLagStages>;

    CSimuReboiler();
    explicit CSimuReboiler(DWORD id);

    // The device part, version 0, the values, the four coefficient maps,
    // the two histories, the liquid and vapour compositions, the positions
    // and the properties.
    void Serialize(CArchive& ar) override;
    // The streams by their roles; the vapour line starts the run switched
    // off, a reopened run's as well, so that the engine's flow pass never
    // moves it.
    bool DoInitialize() override;
    // The outlet line carries the vapour flow settled for the tick; once
    // limited, a line a fork after it cut is what it boils up.
    bool DriveLines(ForkOutflow outflow, double dt) override;
    // The steam side, then the heat it lets through boils the liquid and
    // settles the vapour flow of the next tick.
    void DoSimulationOnce(double dt) override;
    // Back to the initial temperature and pressure without liquid; the
    // condensate temperature, the surface and the coefficients stay.
    void ResetSystemCoolCondition() override;

    // The pressure, at "进料点" with the liquid column's head added.
    double Pressure(CSimuConnPoint* point) override;
    // The two steam points pass the steam through to each other; feed and
    // outlet pass nothing.
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* point) override;
    bool isHeatExchangeEquipment(CSimuConnPoint* point) override { return GetThroughConnPoint(point) != nullptr; }
    bool isSource(CSimuConnPoint* point) override { return !isHeatExchangeEquipment(point); }
    bool isSink(CSimuConnPoint* point) override { return !isHeatExchangeEquipment(point); }
    // The outlet gives what the reboiler drives into it, so a fork after it
    // takes it in.
    bool hasMaterial(CSimuConnPoint* point) override;
    // The line into "进料点" runs only while a pool hands the reboiler its
    // liquid (the pool keeps what that line carries); a reboiler no pool
    // drives takes nothing in there, as it would hold none of it.
    bool hasStorageSpace(CSimuConnPoint* point) override;

    // Caption "<source's caption>新的复制", radius, height, elevation and
    // initial temperature of the source.
    CSimuReboiler& CopyDeviceParameters(CSimuReboiler& source);

    // What the column's bottom pool drives, in its order each tick: the
    // pressure, the liquid (its temperature taken only while the reboiler
    // held none), the height (kept within [0, height]), the bubble point
    // while boiling (a bubble point past the steam stops the boiling and
    // leaves the temperature), the vapour flow from the boiling heat
    // (answered; 0 means no heat, and the pool cools the reboiler down).
    void SetPressure(double pressure) { m_state.pressure = pressure; }
    void SetLiquidMaterialSet(MaterialSet liquid, double temperature);
    void SetLiquidVolume(double liquidHeight);
    void CalBoilingState();
    double CalVaporFlowByHeat();
    void CoolDownWithoutSteam(double temperature);
    // The heat the column can take before its liquid boils at the steam's
    // temperature, which the pool works out each tick it drives the
    // reboiler: the reboiler's next step gives no more than that, less what
    // its vapour line still carries back of heat given before.
    void SetColumnRoom(double heat) { m_columnRoom = heat; }
    // The heating steam's temperature while it flows; infinite otherwise.
    double SteamTemperature() const;

    // The column hands its coefficients over.
    void SetActivitySet(const ActivitySet& set) { m_activity = set; }
    void SetEquilPFacSet(const EquilPFacSet& set) { m_equilPFac = set; }
    void SetOldActivitySet(const ActivitySet& set) { m_oldActivity = set; }
    void SetOldEquilPFacSet(const EquilPFacSet& set) { m_oldEquilPFac = set; }

    struct Design {
        double radius = 1.0;          // m, "半径"
        double height = 3.0;          // m, "高度"
        double elevation = 0.0;       // m, "离地高度"
        double u = 1000.0;            // W/(m2 C), "传热系数"
        double area = 100.0;          // m2, "传热面积"
        double condensate = 20.0;     // C, "冷凝后温度"
        double initialTemperature = 20.0;
        double initialPressure = 101325.0;
    };
    struct State {
        double boilingHeat = 0.0;     // W, into boiling in the last calculation
        double steamDuty = 0.0;       // W, given up by the steam in the last step
        double liquidHeight = 0.0;    // m
        double level = 0.0;           // %, "液位"
        double pressure = 101325.0;   // Pa, "压力"
        double temperature = 20.0;    // C, "温度"
        double liquidEnthalpy = 0.0;  // J/mol
        double vapourFlow = 0.0;      // mol/s
    };
    Design& GetDesign() { return m_design; }
    const State& GetState() const { return m_state; }
    const MaterialSet& Liquid() const { return m_liquid; }
    const MaterialSet& Vapour() const { return m_vapour; }

    // The heat the steam gives up (W): condensing, and cooling down to the
    // condensate temperature as far as the surface passes, but never below
    // the liquid's temperature, nothing to a liquid as hot as the steam, and
    // no more than boils all the liquid it holds.
    double CalSteamHeatDuty();
    // Writes the steam outlet for that duty (W) and answers the heat the
    // steam gives as it leaves: the duty, or less while its condensate
    // cools through the lag, or nothing when it passes as it came.
    double CalSteamOutTemperature(double duty);
    // Heats or boils the liquid with that heat (W) and moves the vapour flow
    // on.
    void CalBoilingByHeat(double heat);

protected:
    void CreateDefaultProperty() override;

private:
    enum Role { kFeed, kOutlet, kSteamIn, kSteamOut };

    // The law of the surface: the condensation heat at the steam's
    // temperature, or what U x A passes of the heat down to the condensate
    // temperature, whichever is larger, never more than the latter.
    double SurfaceSteamDuty(const equipment::HeatingMediumInlet& steam, const MaterialSet& gas) const;
    // The moles of liquid its height holds.
    double HeldMoles() const;
    // The heat (J) that brings its liquid to the bubble point and boils all
    // of it: the most a step's steam can give it.
    double BoilAwayHeat() const;
    // The steam outlet takes that temperature, phase state and the contents
    // made ready for it.
    void LeaveSteam(double temperature, int phase);
    // The heat the vapour line will still bring the column if the steam
    // gave no more.
    double ReturningHeat() const;
    // The line leaving the outlet point; null without one.
    CSimuStreamLine* OutletLine() const;
    // Whether a liquid with this bubble point boils on the steam: not when
    // the steam is cooler than the bubble point.
    bool BoilsBelowTheSteam(double bubble) const;
    // With an outlet line and a vapour, moves the vapour flow a third of the
    // way to what the boiling heat evaporates.
    void RelaxVapourFlow();

    Design m_design;
    State m_state;
    bool m_stored = true;
    bool m_steamLagStarted = false;
    MaterialSet m_liquid;
    MaterialSet m_vapour;
    // Set by the pool that drives the reboiler, used by the next step.
    double m_columnRoom = equipment::kBoilingContentsRoom;
    LagHistory m_liquidLag{};
    LagHistory m_steamLag{};
    // What the steam outlet carries, kept so that its entries stay put.
    CSimuMixPhaseMaterialHolder m_steamOutContents;
    ActivitySet m_activity;
    ActivitySet m_oldActivity;
    EquilPFacSet m_equilPFac;
    EquilPFacSet m_oldEquilPFac;
};
